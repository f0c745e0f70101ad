// Linked into a program to time its start: when the first main window
// (a QMainWindow) has been painted and put on the screen, the program writes
// "first frame: cpu <seconds>" (the CPU time of the whole process so far,
// every thread) on its standard output and ends at once, without its own
// end (no saves, no clean-up). Installed when the application object is
// made, so the program's own main runs unchanged.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double processSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

class FirstFrame final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window's paint event comes first in the painting of the whole
        // window; the frame is on the screen once that pass has ended, which
        // a call posted now sees.
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && qobject_cast<QMainWindow*>(watched)) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                std::printf("first frame: cpu %.6f\n", processSeconds());
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

void install() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrame(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
