// A box that waits in an event loop of its own over a window: the window
// closed under it (and under a second box opened from the first one's loop)
// outlives every handler that opened a box, then goes; the boxes end
// unanswered with it. A window hidden and shown again keeps its box.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "controls/WaitingBox.h"

namespace {

// A handler that opens a box over the window and waits for it; meanwhile
// (from the box's loop) it runs `meanwhile`. Notes what it saw once the box
// ended.
struct Handler {
    QPointer<QWidget> window;
    std::function<void()> meanwhile;
    int result = -1;
    bool windowThereAfter = false;

    void operator()() {
        QDialog box(window);
        WaitingBox waiting(box, window);
        QTimer::singleShot(0, &box, [this] { meanwhile(); });
        result = box.exec();
        windowThereAfter = !window.isNull();
    }
};

std::unique_ptr<QWidget> shownWindow() {
    auto window = std::make_unique<QWidget>();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

}  // namespace

TEST(WaitingBox, AWindowClosedUnderNestedBoxesGoesOnceTheOuterHandlerHasReturned) {
    QPointer<QWidget> window = shownWindow().release();
    Handler inner{window, [&] { window->close(); }};
    Handler outer{window, [&] { inner(); }};
    // The outer handler runs from an event loop, as a click's does.
    QTimer::singleShot(0, [&] { outer(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000)) << "the window never went";
    EXPECT_TRUE(inner.windowThereAfter) << "deleted under the inner box";
    EXPECT_TRUE(outer.windowThereAfter) << "deleted under the outer box";
    EXPECT_EQ(inner.result, QDialog::Rejected);
    EXPECT_EQ(outer.result, QDialog::Rejected);
}

TEST(WaitingBox, AWindowShownAgainKeepsItsBox) {
    QPointer<QWidget> window = shownWindow().release();
    QPointer<QDialog> box;
    Handler handler{window, [&] {
                        window->hide();
                        window->show();
                        box = window->findChild<QDialog*>();
                        // A turn of the event loop later the box still waits: answered here.
                        QTimer::singleShot(0, [&] {
                            if (box && box->isVisible()) box->accept();
                        });
                    }};
    QTimer::singleShot(0, [&] { handler(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return handler.result != -1; }, 5000));
    EXPECT_EQ(handler.result, QDialog::Accepted) << "the box ended with the window hidden for a moment";
    delete window.data();
}
