// The Rodazed 12 editor.
#include "app/R12Application.h"
#include "midi/MidiLayer.h"
#include "app/Startup.h"
#include "app/TerminalSignals.h"
#include "model/Declaration_Module.h"

int main(int argc, char** argv) {
    R12Application app(argc, argv);

    // SIGTERM and SIGINT save without asking, then end the run. One that
    // comes while the start still runs (a message box of the start may be
    // waiting for the user) ends that box and every later one, and the saves
    // follow once the start is through.
    TerminalSignals terminal;
    bool starting = true, quitDuringStart = false;
    QObject::connect(&terminal, &TerminalSignals::quitRequested, [&] {
        if (starting) {
            quitDuringStart = true;
            QCoreApplication::exit();
            return;
        }
        App::QuitApp();
        QCoreApplication::quit();
    });
    App::Event_Open();
    starting = false;
    if (quitDuringStart) {
        App::QuitApp();
        App::Shutdown();
        return 0;
    }
    // Every other way out (the window, the session's end) passes here; the
    // saves run once whichever came first.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {
        App::QuitApp({}, [](const QString& text) { Declaration_Module::ShowMessage(text); });
        App::Shutdown();
    });

    // The main window is the editor's window; "MIDI Setup" opens on demand.
    App::OpenMainWindow();
    return app.exec();
}
