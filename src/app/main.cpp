// The Rodazed 12 editor.
#include "setupwin/MIDI_IO.h"
#include "app/R12Application.h"
#include "app/RunEnd.h"
#include "app/Startup.h"

int main(int argc, char** argv) {
    R12Application app(argc, argv);
    R12Application::Guard([] { App::Event_Open(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { App::QuitApp(); });

    RunEnd runEnd;
    QObject::connect(&runEnd, &RunEnd::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    MIDI_IO* window = MIDI_IO::Instance();
    window->ShowWindow();
    runEnd.watch(window);
    return app.exec();
}
