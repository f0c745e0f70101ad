// The Rodazed 12 editor.
#include "setupwin/MIDI_IO.h"
#include "app/R12Application.h"
#include "app/RunEnd.h"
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

    RunEnd runEnd;
    QObject::connect(&runEnd, &RunEnd::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    MIDI_IO* window = MIDI_IO::Instance();
    window->ShowWindow();
    runEnd.watch(window);
    return app.exec();
}
