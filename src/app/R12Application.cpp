#include "app/R12Application.h"

#include <QDebug>
#include <QThreadPool>
#include <exception>

#include "controls/AppLook.h"
#include "model/ProgramErrors.h"

namespace {
void swallowed(const char* what) {
    qWarning("event handler failed: %s", what);
    if (auto* app = qobject_cast<R12Application*>(QCoreApplication::instance()))
        emit app->errorSwallowed(QString::fromUtf8(what));
}
}  // namespace

R12Application::R12Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Rodazed 12 Editor"));
    setApplicationVersion(QStringLiteral("4.0.0"));
    setOrganizationName(QStringLiteral("Marrowgate Inc."));
    // One look for every window, set before the first one is made.
    AppLook::Apply(*this);
    // Qt's painter shares the drawing of every large picture out over the
    // shared thread pool, a thread for each core, started at the first
    // frame and woken for each picture. On pictures the size of the editor's
    // windows that costs more time than it saves; one thread of the pool
    // does that work (the editor puts nothing else there).
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

bool R12Application::Guard(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const ProgramError& e) {
        swallowed(e.what());
    } catch (const std::exception& e) {
        swallowed(e.what());
    } catch (...) {
        swallowed("unknown error");
    }
    return false;
}

bool R12Application::notify(QObject* receiver, QEvent* event) {
    bool result = false;
    Guard([&] { result = QApplication::notify(receiver, event); });
    return result;
}
