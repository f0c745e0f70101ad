// The Rodazed 12 editor.
#include "app/R12Application.h"
#include "midi/MidiLayer.h"
#include "app/Startup.h"
#include "app/TerminalSignals.h"
#include "model/ModelAccess.h"

int main(int argc, char** argv) {
    R12Application app(argc, argv);

    // SIGTERM and SIGINT save without asking, then end the run, whatever is
    // open then: every modal box (a message of the start, the quit question,
    // a file dialog) and every event loop ends first, and the saves run once
    // the stack is back here, so that nothing they shut down (the MIDI layer)
    // is still in use below them.
    TerminalSignals terminal;
    bool signalled = false;
    QObject::connect(&terminal, &TerminalSignals::quitRequested, [&] {
        signalled = true;
        App::EndModalLoops();
    });
    App::Start();
    if (!signalled) {
        // The main window is the editor's window; "MIDI Setup" opens on demand.
        App::OpenMainWindow();
        app.exec();
    }
    // Every way out passes here (the window, the session's end, a signal);
    // the saves run once whichever came first. A signal tells no box.
    App::QuitApp({}, signalled ? std::function<void(const QString&)>()
                               : [](const QString& text) { ModelAccess::ShowMessage(text); });
    App::Shutdown();
    return 0;
}
