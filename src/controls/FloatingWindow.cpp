#include "controls/FloatingWindow.h"

#include <QEvent>
#include <QWidget>

#include "controls/BoxInFront.h"
#include "controls/WindowGroup.h"

namespace {

// Keeps the window it watches floating: a transient of the editor's group at
// each showing (its window made anew keeps it so), and under the boxes in
// front whenever it is made active; goes with the window.
class Floats final : public QObject {
public:
    explicit Floats(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            WindowGroup::StandOver(*static_cast<QWidget*>(watched));
        else if (event->type() == QEvent::WindowActivate)
            BoxInFront::Raise();
        return false;
    }
};

}  // namespace

void FloatingWindow::Make(QWidget& window, Qt::WindowFlags buttons) {
    window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | buttons);
    new Floats(window);
}
