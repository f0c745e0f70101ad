// The Rodazed 12 editor.
#include "app/R12Application.h"
#include "midi/MidiLayer.h"
#include "app/Startup.h"
#include "app/TerminalSignals.h"
#include "model/Declaration_Module.h"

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

    // The main window is the editor's window; "MIDI Setup" opens on demand.
    App::OpenMainWindow();
    return app.exec();
}
