// The Rodazed 12 editor.
#include <QEvent>

#include "setupwin/MIDI_IO.h"
#include "app/R12Application.h"
#include "app/Startup.h"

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
    R12Application::Guard([] { App::Event_Open(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { App::QuitApp(); });

    QuitWhenHidden quitter;
    MIDI_IO* window = MIDI_IO::Instance();
    window->ShowWindow();
    window->installEventFilter(&quitter);
    return app.exec();
}
