// A box shown in front over its window, modal to it, takes the window's
// activation (a click on the window, the window manager handing it the
// focus): the latest box standing over the window takes it, the earlier one
// once the latest has gone, the window itself once none stands; a box over
// another window takes nothing of it. The window a box blocks does nothing
// of its own with the activation the box takes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include "EventLoopIdle.h"
#include "Patience.h"
#include "controls/BoxInFront.h"

namespace {

// A window that counts the activations it handles as its own, by either of
// the events that tell it.
class CountingWindow final : public QWidget {
public:
    int activated = 0, changedToActive = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) ++activated;
        return QWidget::event(event);
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow()) ++changedToActive;
    }
};

QDialog* boxOver(QWidget& window) {
    auto* box = new QDialog(&window);
    box->setWindowModality(Qt::WindowModal);
    return box;
}

}  // namespace

TEST(BoxInFront, AWindowsActivationGoesToTheLatestBoxStandingOverIt) {
    CountingWindow window, other;
    window.setWindowTitle(QStringLiteral("window"));
    other.setWindowTitle(QStringLiteral("other"));
    window.show();
    other.show();
    const QPointer<QDialog> earlier = boxOver(window), later = boxOver(window), elsewhere = boxOver(other);
    earlier->setWindowTitle(QStringLiteral("earlier"));
    later->setWindowTitle(QStringLiteral("later"));
    elsewhere->setWindowTitle(QStringLiteral("elsewhere"));
    for (QDialog* box : {earlier.data(), later.data(), elsewhere.data()}) BoxInFront::Show(*box);

    struct Step {
        const char* what;
        QDialog* gone;  // hidden before the activation (none: nothing)
        CountingWindow* activated;
        QWidget* active;  // then
        bool itsOwn;      // the window activated handled the activation
    };
    const Step steps[] = {
        {"two boxes over the window", nullptr, &window, later, false},
        {"the other window", nullptr, &other, elsewhere, false},
        {"the latest box gone", later, &window, earlier, false},
        {"no box left over the window", earlier, &window, &window, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.gone) s.gone->hide();
        const int activated = s.activated->activated, changed = s.activated->changedToActive;
        s.activated->activateWindow();
        const auto active = [] {
            return QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none";
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == s.active; }, Patient(5000)))
            << "active: " << active();
        ASSERT_TRUE(EventLoopIdle());
        EXPECT_EQ(active(), s.active->windowTitle().toStdString()) << "the activation went on";
        EXPECT_EQ(s.activated->activated - activated, s.itsOwn ? 1 : 0) << "activations the window handled";
        EXPECT_EQ(s.activated->changedToActive - changed, s.itsOwn ? 1 : 0) << "activations the window handled";
    }
}
