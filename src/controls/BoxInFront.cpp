#include "controls/BoxInFront.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "controls/WindowGroup.h"

namespace {

// Hands the activation of the window it watches on to the latest box shown
// over it that still shows, and keeps it from the window's own handlers;
// goes with the window.
class ActivationToTheBox final : public QObject {
public:
    static constexpr QLatin1StringView Name{"BoxInFront activation"};

    // The box, shown over the window, takes the window's activation.
    static void Take(QWidget& box, QWidget& window) {
        auto* relay = window.findChild<ActivationToTheBox*>(Name, Qt::FindDirectChildrenOnly);
        if (!relay) relay = new ActivationToTheBox(window);
        relay->m_boxes.removeIf([&box](const QPointer<QWidget>& b) { return !b || b == &box; });
        relay->m_boxes.append(&box);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate && event->type() != QEvent::ActivationChange) return false;
        QWidget* box = latestShown();
        if (!box || !static_cast<QWidget*>(watched)->isActiveWindow()) return false;
        if (event->type() == QEvent::WindowActivate) box->activateWindow();
        // The activation is the box's: the window it blocks does nothing of
        // its own with it (the main window would ask for the edit buffer,
        // "Write Program" fill itself anew over the name typed).
        return true;
    }

private:
    explicit ActivationToTheBox(QWidget& window) : QObject(&window) {
        setObjectName(Name);
        window.installEventFilter(this);
    }

    QWidget* latestShown() const {
        for (auto latest = m_boxes.crbegin(); latest != m_boxes.crend(); ++latest)
            if (*latest && (*latest)->isVisible()) return *latest;
        return nullptr;
    }

    // In the order shown, the latest last.
    QList<QPointer<QWidget>> m_boxes;
};

// Marks a box shown in front.
constexpr char InFront[] = "r12BoxInFront";

}  // namespace

void BoxInFront::Show(QWidget& box) {
    if (box.isVisible()) return;
    box.setProperty(InFront, true);
    QWidget* over = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    if (over) ActivationToTheBox::Take(box, *over);
    // Over the group of the editor's windows, and through it over its own
    // window, which the editor keeps from taking input.
    QWindow* group = over && over->windowHandle() ? WindowGroup::StandOver(box) : nullptr;
    if (group) group->setTransientParent(over->windowHandle());
    box.show();
    if (group) WindowGroup::ModalToNothing(box);
}

void BoxInFront::Raise() {
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->property(InFront).toBool()) shown << w;
    if (!shown.isEmpty()) WindowGroup::Raise(shown);
}
