// The Rodazed 12 editor.
#include <QEvent>

#include "setupwin/MIDI_IO.h"
#include "app/R12Application.h"
#include "app/Startup.h"
#include "app/TerminalSignals.h"
#include "model/Declaration_Module.h"

namespace {
// Until the main window stands, the "MIDI Setup" window is the editor's
// window: hiding it ends the run.
class QuitWhenHidden : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) QCoreApplication::quit();
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

int main(int argc, char** argv) {
    R12Application app(argc, argv);
    App::Event_Open();

    // SIGTERM and SIGINT save without asking, then end the run.
    TerminalSignals terminal;
    QObject::connect(&terminal, &TerminalSignals::quitRequested, [] {
        App::QuitApp();
        QCoreApplication::quit();
    });
    // Every other way out (the window, the session's end) passes here; the
    // saves run once whichever came first.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {
        App::QuitApp({}, [](const QString& text) { Declaration_Module::ShowMessage(text); });
        App::Shutdown();
    });

    QuitWhenHidden quitter;
    MIDI_IO* window = MIDI_IO::Instance();
    window->ShowWindow();
    window->installEventFilter(&quitter);
    return app.exec();
}
