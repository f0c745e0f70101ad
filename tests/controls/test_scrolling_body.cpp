// A window's body in a scrolling area (here a body that needs 500 x 400 and
// takes at most 900 x 700): a window that gives it as much or more shows no
// bar and the body fills it; a smaller one shows the bars it needs while the
// body keeps its size, the vertical bar standing over the body's free strip
// where it has one; keys go on to the window, as without the area; the wheel
// scrolls it only where no list of the body takes it, and the notches of
// one turn go where its first went.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <ostream>

#include "HandWheel.h"
#include "controls/ScrollingBody.h"
#include "core/ServiceTimer.h"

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
    // A list of the body there, of so many rows.
    QListWidget* list(const QRect& place, int rows) {
        auto* l = new QListWidget(body);
        l->setGeometry(place);
        for (int i = 0; i < rows; ++i) l->addItem(QString::number(i));
        return l;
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
    QListWidget* rows = b.list({20, 40, 200, 100}, 40);
    QListWidget* few = b.list({240, 40, 200, 100}, 2);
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

// One turn of the wheel over a body whose page, scrolled a notch, brings a
// list under the still pointer: its notches go where its first went, to the
// page or to a control (at the end of its range too, where the control gives
// the wheel up), until the wheel rests, the pointer moves further than a drag
// starts, the control is hidden, or a touchpad ends or starts its scrolling;
// the next turn goes by the pointer's place. The rest is the hand's, by the
// times the window system gave the notches, however late the editor reads
// them; notches without such a time, or with one earlier than the notch
// before, rest by the editor's clock.
TEST(ScrollingBody, TheNotchesOfOneTurnGoWhereItsFirstWent) {
    const struct SteppedClock {
        SteppedClock() { ManualClock::Enable(true); }
        ~SteppedClock() { ManualClock::Enable(false); }
    } clock;
    Body b(0);
    QListWidget* rows = b.list({20, 100, 200, 150}, 40);
    auto* spin = new QSpinBox(b.body);
    spin->setGeometry(260, 20, 80, 24);
    spin->setRange(0, 10);
    ASSERT_TRUE(b.shownAt({600, 200}));
    QScrollBar* page = b.area->verticalScrollBar();
    QScrollBar* list = rows->verticalScrollBar();
    const int step = QApplication::wheelScrollLines() * page->singleStep();
    ASSERT_GE(page->maximum(), 3 * step);
    // Above the list; the list's place once the page moved a notch; the
    // spin box.
    const QPoint ground = rows->mapTo(&b.window, QPoint(10, -40));
    ASSERT_EQ(b.window.childAt(ground), b.body);
    const QPoint listOnceMoved = rows->mapTo(&b.window, QPoint(10, 20 + step));
    const QPoint onSpin = spin->mapTo(&b.window, spin->rect().center());
    // The window system's clock, whose time each notch carries (as the X
    // server's, which runs from its start), and the editor's. The hand rests
    // on both; a busy editor reads the notches late, on its own clock alone;
    // notches that waited for a stopped editor are read at once, however far
    // apart the hand gave them.
    qint64 handTime = 100000;
    const auto notch = [&](QPoint at, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        WheelAt(b.window, at, QPoint(0, phase == Qt::ScrollEnd ? 0 : -120), phase, quint64(handTime));
    };
    const auto madeUp = [&](QPoint at) { WheelAt(b.window, at, QPoint(0, -120), Qt::NoScrollPhase, 0); };
    const auto rest = [&](int ms) {
        handTime += ms;
        ManualClock::Advance(ms);
    };
    const auto readLate = [](int ms) { ManualClock::Advance(ms); };
    const auto handGave = [&](qint64 ms) { handTime += ms; };
    const int drag = QApplication::startDragDistance();
    struct Case {
        const char* what;
        std::function<void()> hand;
        int pageNotches;  // the page moved by so many
        bool listMoves;
        int spin;  // from 1
    };
    const Case cases[] = {
        {"begun on the page, a list under the pointer after its first notch",
         [&] {
             for (int i = 0; i < 3; ++i) {
                 notch(ground);
                 rest(120);
             }
         },
         3, false, 1},
        {"begun on a control, to the end of its range and past it",
         [&] {
             for (int i = 0; i < 3; ++i) {
                 notch(onSpin);
                 rest(120);
             }
         },
         0, false, 0},
        {"a rest of the wheel between two notches",
         [&] {
             notch(ground);
             rest(ScrollingBody::WheelRestMs);
             notch(ground);
         },
         1, true, 1},
        {"a rest a moment short of that",
         [&] {
             notch(ground);
             rest(ScrollingBody::WheelRestMs - 1);
             notch(ground);
         },
         2, false, 1},
        {"notches 120 ms apart by the hand, each read after the editor's clock passed a rest",
         [&] {
             for (int i = 0; i < 3; ++i) {
                 readLate(ScrollingBody::WheelRestMs + 400);
                 notch(ground);
                 handGave(120);
             }
         },
         3, false, 1},
        {"notches a rest apart by the hand, read at once",
         [&] {
             notch(ground);
             handGave(ScrollingBody::WheelRestMs);
             notch(ground);
         },
         1, true, 1},
        {"notches 600 ms apart by the hand, read 120 ms apart",
         [&] {
             notch(ground);
             handGave(600);
             readLate(120);
             notch(ground);
         },
         1, true, 1},
        {"notches without the hand's time, the editor's rest apart",
         [&] {
             madeUp(ground);
             readLate(ScrollingBody::WheelRestMs);
             madeUp(ground);
         },
         1, true, 1},
        {"notches without the hand's time, a moment short of that, then one with it",
         [&] {
             madeUp(ground);
             readLate(ScrollingBody::WheelRestMs - 1);
             madeUp(ground);
             notch(ground);
         },
         3, false, 1},
        {"the hand's time gone back (its clock wrapped), the editor's rest apart",
         [&] {
             notch(ground);
             handGave(-1000);
             readLate(ScrollingBody::WheelRestMs);
             notch(ground);
         },
         1, true, 1},
        {"the hand's time gone back, read at once",
         [&] {
             notch(ground);
             handGave(-1000);
             notch(ground);
         },
         2, false, 1},
        {"the pointer moved onto the list",
         [&] {
             notch(ground);
             notch(listOnceMoved);
         },
         1, true, 1},
        {"the pointer moved no further than a drag starts",
         [&] {
             notch(ground);
             notch(ground + QPoint(drag, 0));
         },
         2, false, 1},
        {"the control hidden after the first notch",
         [&] {
             notch(onSpin);
             spin->hide();
             notch(onSpin);
         },
         1, false, 0},
        {"a touchpad's end of scrolling",
         [&] {
             notch(ground, Qt::ScrollBegin);
             notch(ground, Qt::ScrollUpdate);
             notch(ground, Qt::ScrollEnd);
             notch(ground);
         },
         2, true, 1},
        {"a touchpad's start of scrolling",
         [&] {
             notch(ground);
             notch(ground, Qt::ScrollBegin);
             notch(ground, Qt::ScrollEnd);
         },
         1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page->setValue(0);
        list->setValue(0);
        spin->setValue(1);
        spin->show();
        c.hand();
        EXPECT_EQ(page->value(), c.pageNotches * step) << "the page";
        EXPECT_EQ(list->value() != 0, c.listMoves) << "the list";
        EXPECT_EQ(spin->value(), c.spin) << "the spin box";
        rest(ScrollingBody::WheelRestMs);
    }
}

// A widget of the body brought into view, in a window smaller than the body
// whose vertical bar stands over the body's free strip: it lies whole, with
// the margin round it, in what the bars leave in sight (not under the bar),
// the area scrolled from where it stood by the least that does it; one wider
// than what is in sight shows its left edge.
TEST(ScrollingBody, BringsAWidgetWholeIntoWhatTheBarsLeaveInSight) {
    Body b(33);
    auto* part = new QWidget(b.body);
    ASSERT_TRUE(b.shownAt({300, 200}));
    QScrollBar* across = b.area->horizontalScrollBar();
    QScrollBar* down = b.area->verticalScrollBar();
    const int margin = 3;
    struct Case {
        const char* what;
        QRect place;   // of the widget in the body
        QPoint from;   // the bars' values first
        QPoint shown;  // where its corner (less the margin) then stands in the area, -1 when anywhere in sight
    };
    const Case cases[] = {
        {"beside the bar, below", {400, 340, 60, 20}, {0, 0}, {-1, -1}},
        {"above and left", {10, 10, 60, 20}, {200, 200}, {0, 0}},
        {"in sight already", {100, 60, 60, 20}, {50, 20}, {47, 37}},
        {"wider than the sight", {20, 150, 400, 20}, {150, 0}, {0, -1}},
    };
    const int sightWidth = b.area->viewport()->width() - b.barWidth();
    ASSERT_EQ(down->mapTo(b.area, QPoint()).x() - b.area->viewport()->x(), sightWidth) << "the bar stands over the strip";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        part->setGeometry(c.place);
        across->setValue(c.from.x());
        down->setValue(c.from.y());
        b.area->BringIntoView(*part, margin);
        const QRect seen = QRect(part->mapTo(b.area->viewport(), QPoint()), part->size())
                               .adjusted(-margin, -margin, margin, margin);
        if (c.shown.x() >= 0) {
            EXPECT_EQ(seen.left(), c.shown.x());
        }
        if (c.shown.y() >= 0) {
            EXPECT_EQ(seen.top(), c.shown.y());
        }
        if (c.place.width() + 2 * margin <= sightWidth) {
            EXPECT_GE(seen.left(), 0);
            EXPECT_LE(seen.right(), sightWidth - 1) << "under the bar";
        }
        EXPECT_GE(seen.top(), 0);
        EXPECT_LE(seen.bottom(), b.area->viewport()->height() - 1);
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
