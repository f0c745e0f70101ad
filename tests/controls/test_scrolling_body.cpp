// A window's body in a scrolling area (here a body that needs 500 x 400 and
// takes at most 900 x 700): a window that gives it as much or more shows no
// bar and the body fills it; a smaller one shows the bars it needs while the
// body keeps its size, the vertical bar standing over the body's free strip
// where it has one; keys go on to the window, as without the area.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>
#include <ostream>

#include "controls/ScrollingBody.h"

// Readable failures.
inline void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << "x" << s.height(); }

namespace {

struct Case {
    const char* name;
    QSize window;
    int freeRight;
    bool vertical, horizontal;  // the bars shown
    // The body's size: a width of 0 is the window's less the vertical bar,
    // a height of 0 the window's less the horizontal bar.
    QSize body;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Window : public QMainWindow {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

struct Body {
    Window window;
    QWidget* body = new QWidget;
    QLineEdit* field = new QLineEdit(body);
    ScrollingBody* area = nullptr;

    explicit Body(int freeRight) {
        body->setMinimumSize(500, 400);
        body->setMaximumSize(900, 700);
        area = new ScrollingBody(body, &window, freeRight);
        area->setMinimumSize(100, 100);
        window.setCentralWidget(area);
    }
    // Shown at that size, once the area shows the bars it needs.
    bool shownAt(const QSize& size) {
        window.resize(size);
        window.show();
        return QTest::qWaitForWindowExposed(&window) && QTest::qWaitFor([this] {
                   for (const QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
                       if (bar->isVisible() != (bar->maximum() > 0)) return false;
                   return true;
               });
    }
    int barWidth() const { return area->verticalScrollBar()->sizeHint().width(); }
    int barHeight() const { return area->horizontalScrollBar()->sizeHint().height(); }
};

class ScrollingBodies : public ::testing::TestWithParam<Case> {};

TEST_P(ScrollingBodies, ShowTheBarsTheWindowsSizeNeeds) {
    const Case& c = GetParam();
    Body b(c.freeRight);
    ASSERT_TRUE(b.shownAt(c.window));
    EXPECT_EQ(b.area->verticalScrollBar()->isVisible(), c.vertical);
    EXPECT_EQ(b.area->horizontalScrollBar()->isVisible(), c.horizontal);
    const QSize shown = b.window.size();
    const QSize body(c.body.width() ? c.body.width() : shown.width() - b.barWidth(),
                     c.body.height() ? c.body.height() : shown.height() - b.barHeight());
    EXPECT_EQ(b.body->size(), body);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScrollingBodies,
    ::testing::Values(Case{"AtTheBodysSize", {500, 400}, 0, false, false, {500, 400}},
                      Case{"Larger", {800, 600}, 0, false, false, {800, 600}},
                      Case{"LargerThanTheBodyTakes", {1000, 800}, 0, false, false, {900, 700}},
                      Case{"Shorter", {600, 300}, 0, true, false, {0, 400}},
                      Case{"ShorterWithAFreeStrip", {600, 300}, 33, true, false, {600, 400}},
                      Case{"Narrower", {400, 500}, 0, false, true, {500, 0}},
                      Case{"Smaller", {300, 200}, 0, true, true, {500, 400}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Page Down in the body's field, in a window that scrolls: the window takes
// it, and the body stays where it was.
TEST(ScrollingBody, KeysGoOnToTheWindow) {
    Body b(0);
    ASSERT_TRUE(b.shownAt({600, 300}));
    b.field->setFocus();
    QTest::keyClick(b.field, Qt::Key_PageDown);
    EXPECT_EQ(b.window.keys, QList<int>{Qt::Key_PageDown});
    EXPECT_EQ(b.area->verticalScrollBar()->value(), 0);
}

}  // namespace
