// A window's body in a scrolling area (here a body that needs 500 x 400 and
// takes at most 900 x 700): a window that gives it as much or more shows no
// bar and the body fills it; a smaller one shows the bars it needs while the
// body keeps its size, the vertical bar standing over the body's free strip
// where it has one; keys go on to the window, as without the area; the wheel
// scrolls it only where no list of the body takes it.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>
#include <ostream>

#include "HandWheel.h"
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

// The wheel in a window that scrolls, over a list of the body that scrolls
// (its rows more than it shows), one whose rows all fit, and a place of the
// body that holds no control: the list takes the wheel, at its end too, and
// the page stays where the hand has it; elsewhere the page scrolls.
TEST(ScrollingBody, TheWheelScrollsThePageWhereNoListTakesIt) {
    Body b(0);
    auto* rows = new QListWidget(b.body);
    rows->setGeometry(20, 40, 200, 100);
    for (int i = 0; i < 40; ++i) rows->addItem(QString::number(i));
    auto* few = new QListWidget(b.body);
    few->setGeometry(240, 40, 200, 100);
    few->addItems({QStringLiteral("one"), QStringLiteral("two")});
    ASSERT_TRUE(b.shownAt({600, 300}));
    struct Case {
        const char* what;
        QWidget* over;
        int row;  // the list's scroll position first (-1: at its end)
        bool listMoves, pageMoves;
    };
    const Case cases[] = {
        {"a list that scrolls", rows->viewport(), 0, true, false},
        {"a list at its end", rows->viewport(), -1, false, false},
        {"a list whose rows all fit", few->viewport(), 0, false, true},
        {"no control", b.body, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QScrollBar* page = b.area->verticalScrollBar();
        page->setValue(0);
        QScrollBar* list = rows->verticalScrollBar();
        list->setValue(c.row < 0 ? list->maximum() : c.row);
        const int row = list->value();
        const QPoint at = c.over == b.body ? QPoint(5, 200) : c.over->mapTo(&b.window, QPoint(10, 10));
        WheelAt(b.window, at);
        EXPECT_EQ(list->value() != row, c.listMoves) << "the list from " << row;
        EXPECT_EQ(page->value() != 0, c.pageMoves) << "the page";
    }
}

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
