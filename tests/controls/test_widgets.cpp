// The drawn canvases offscreen: the single-parameter canvas, the display, the
// command button, the LED boxes, the scroll bars, the program list, the wood
// panels and the morph screen.
#include <gtest/gtest.h>
#include "SeamScope.h"
#include "model/ModelState.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "controls/LedToggle.h"
#include "controls/StoreListView.h"
#include "controls/InstrumentDisplay.h"
#include "controls/CommandButton.h"
#include "controls/KnobFilm.h"
#include "controls/ScrollBars.h"
#include "controls/SingleControlCanvas.h"
#include "controls/DrawnControl.h"
#include "controls/WheelDirection.h"
#include "controls/PictureCanvases.h"
#include "model/ModelAccess.h"
#include "model/PopupMenus.h"
#include "model/ModelSenders.h"
#include "model/R12Module.h"
#include "TestSeams.h"
#include "core/Preferences.h"
#include "model/ProgramFields.h"

namespace {

// Renders the widget into an image without the test having to show it first. The fixed ARGB32
// format gives the pixel reads of two grabs the same layout, so they can be compared.
QImage grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// A program whose bytes say category c, arpeggiator and unison as given.
ProgramImage program(int category, bool arp, bool unison) {
    ProgramImage image;
    // ProgramFields works on the image it is given, so the category set through it is in the image
    // returned below.
    ProgramFields p(image);
    p.SetCat(category);
    // Written as raw bytes: Populate_Arp selects by byte 296 and Populate_Unison by byte 257, as
    // the selection test further down relies on.
    image.SetByte(296, arp ? 1 : 0);
    image.SetByte(257, unison ? 1 : 0);
    return image;
}

// Model::Current() and the preferences outlive a single test, so the fixture resets the model
// before and after and puts the preferences back at the end.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        Model::Current().Reset();
        KnobFilm::Load_Knob_PH();
    }
    // A member and not a local, because tests put its address into Model::Current().Edits and hand
    // it to canvases.
    ScriptedEdits edits;
    void TearDown() override {
        // Detached before anything else: the scripted edits die with the fixture while the model
        // lives on, and a pointer left behind would dangle in the next test.
        Model::Current().Edits = nullptr;
        Model::Current().Reset();
        Preferences::Reset();
    }
};

}  // namespace

// The patch maker's knob: a drag reaches the table's descriptor through the
// parameter path, and the canvas then shows what the table holds.
TEST_F(Widgets, SingleCanvasMirrorsTheTablesDescriptor) {
    R12Module::Load_R12_Parameters();
    // Plays the receiving end of an edit by writing the value straight into the table at the
    // edit's position. Without it a drag would leave ParV unchanged.
    edits.edit = [](const Model::ParameterEdits::Edit& e) { R12Module::ParV[e.position].setValue(e.value); };
    Model::Current().Edits = &edits;
    Preferences::Pref_Control[Preferences::DragMode] = 1;
    SingleControlCanvas canvas(edits, Model::Current().Params(), Core::Current().Prefs);
    canvas.resize(68, 88);
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(30, 30));  // no control yet: nothing
    canvas.InitializeMe(93, 5, "Voice Volume", 0, 20, 68, 68, 0, 127, ParameterControl::Knob, 0, 93);
    // The table is set before the canvas is told. The call then passes 123 although the canvas was
    // set up with 93, and the canvas still has to show the 60 held at 93.
    R12Module::ParV[93].setValue(60);
    canvas.Par_SetValue(123, 60);
    EXPECT_EQ(canvas.Control()->xValue, 60);

    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseMove(&canvas, QPoint(30, 30));
    // One unit per pixel in this drag mode, upwards being more: from y 40 to y 30 is 10 pixels, so
    // 60 becomes 70, in the table first and in the canvas as its mirror.
    EXPECT_EQ(R12Module::ParV[93].xValue, 70);
    EXPECT_EQ(canvas.Control()->xValue, 70);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(30, 30));

    // The wheel turned down, towards the user: "Scroll Down to Increase values".
    QWheelEvent wheel(QPointF(30, 30), QPointF(30, 30), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // WheelStep is not set in this test, so the result rests on the default preference: one notch
    // of -120 takes 70 to 71.
    QApplication::sendEvent(&canvas, &wheel);
    EXPECT_EQ(canvas.Control()->xValue, 71);
    EXPECT_TRUE(wheel.isAccepted());  // used up: nothing under the knob scrolls by it
    // ParV is static and keeps its values from test to test; loading it again discards the edited
    // value of 93.
    R12Module::Load_R12_Parameters();
}

// The wheel follows its setting: both settings, both directions of the
// wheel, as the desktop reports them plain and inverted, through the canvas's
// wheel handler and through the mapping every wheel handler shares.
TEST_F(Widgets, TheWheelFollowsItsSetting) {
    if (!R12Module::IsLoaded()) R12Module::Load_R12_Parameters();
    edits.edit = [](const Model::ParameterEdits::Edit& e) { R12Module::ParV[e.position].setValue(e.value); };
    Model::Current().Edits = &edits;
    SingleControlCanvas canvas(edits, Model::Current().Params(), Core::Current().Prefs);
    canvas.resize(68, 88);
    canvas.InitializeMe(93, 5, "Voice Volume", 0, 20, 68, 68, 0, 127, ParameterControl::Knob, 0, 93);
    struct Case {
        int pref;        // 1 "Scroll Down to Increase values", -1 "Scroll Up ..."
        int angleY;      // Qt's angle delta: > 0 the wheel turned up, away from the user
        bool inverted;   // the desktop inverts the delta ("natural" scrolling)
        int change;      // of the value
    };
    // Inverting flips the sign of the reported delta but not the hand's movement. With setting 1,
    // an angle of 120 marked inverted is a wheel really turned down, so it gives +1 just as a
    // plain -120 does. An angle of 0 has no direction and changes nothing.
    const Case cases[] = {
        {1, -120, false, +1}, {1, 120, false, -1},  {-1, -120, false, -1}, {-1, 120, false, +1},
        {1, 120, true, +1},   {1, -120, true, -1},  {-1, 120, true, -1},   {-1, -120, true, +1},
        {1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.pref << ", angle " << c.angleY << ", inverted " << c.inverted);
        Preferences::Pref_Control[Preferences::WheelStep] = c.pref;
        // Table and canvas both go back to 60 for each case, so a change can't carry over into the
        // next expectation.
        R12Module::ParV[93].setValue(60);
        canvas.Par_SetValue(93, 60);
        QWheelEvent wheel(QPointF(30, 30), QPointF(30, 30), QPoint(), QPoint(0, c.angleY), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, c.inverted);
        QApplication::sendEvent(&canvas, &wheel);
        EXPECT_EQ(canvas.Control()->xValue, 60 + c.change);
        const qint64 towards = WheelDirection::Towards(wheel);
        // Only the sign of Towards counts here: positive means towards the user, with the
        // inversion already undone. For setting -1 and a plain angle of 120 it is negative, which
        // gives -(-1) = +1, the change the canvas made.
        EXPECT_EQ(towards > 0 ? c.pref : towards < 0 ? -c.pref : 0, c.change);
    }
    R12Module::Load_R12_Parameters();
}

TEST_F(Widgets, DisplayScalesAndKeepsItsTexts) {
    QWidget host;
    InstrumentDisplay* lcd = new InstrumentDisplay(&host);
    lcd->Prepare();
    EXPECT_EQ(lcd->geometry(), QRect(60, 10, 240, 62));
    lcd->ScaleMe(1.5f);
    // Position and size both scale from the unscaled placement: 60, 10, 240, 62 times 1.5 is 90,
    // 15, 360, 93.
    EXPECT_EQ(lcd->geometry(), QRect(90, 15, 360, 93));
    lcd->setLCD(QStringLiteral("  Warm Pad  "), QStringLiteral("Pads"), QStringLiteral("U1 P 1"));
    // setLCD trims the name, while setProg below keeps the blanks around it as given.
    EXPECT_EQ(lcd->CurSndT, "Warm Pad");
    lcd->setProg(QStringLiteral("  Warm Pad  "));
    EXPECT_EQ(lcd->CurSndT, "  Warm Pad  ");
    QSignalSpy rename(lcd, &InstrumentDisplay::RenameRequested);
    QTest::mousePress(lcd, Qt::LeftButton, {}, QPoint(5, 5));
    // The release lies far outside the 360 by 93 display and the request still comes, exactly
    // once: where the mouse is let go doesn't matter here, unlike for the command button.
    QTest::mouseRelease(lcd, Qt::LeftButton, {}, QPoint(500, 500));
    EXPECT_EQ(rename.count(), 1);
}

TEST_F(Widgets, ButtonClicksRaiseTheirCommandOrChanged) {
    CommandButton button;
    button.resize(80, 16);
    button.Prepare();
    button.Index = 3;
    QSignalSpy changed(&button, &CommandButton::Changed);
    QSignalSpy command(&button, &CommandButton::Command);
    button.SetMe(QStringLiteral("Send"), 70, 201);
    struct Case { QPoint release; bool clicks; };
    // The accepted area is shifted by one from Qt's usual pixel range: on a button 80 by 16, x 0
    // is refused while x 80 with y 16 still counts. The other two releases lie just beyond the
    // right and upper edges.
    const Case cases[] = {{{40, 8}, true}, {{0, 8}, false}, {{80, 16}, true}, {{81, 8}, false}, {{40, -1}, false}};
    for (const Case& c : cases) {
        command.clear();
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(40, 8));
        EXPECT_TRUE(button.Down);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, c.release);
        EXPECT_FALSE(button.Down);
        // Asserted rather than expected, because command.first() below must not be called on an
        // empty list.
        ASSERT_EQ(command.count(), c.clicks ? 1 : 0) << c.release.x() << "," << c.release.y();
        if (c.clicks) {
            // The signal carries the button's Index, 3, and then the number given to SetMe, 70.
            EXPECT_EQ(command.first(), (QVariantList{qint64(3), qint64(70)}));
        }
    }
    EXPECT_EQ(changed.count(), 0);
    // The flag decides which signal a click raises: until here it was Command alone, from now on
    // it is Changed alone.
    button.CommandFlag = CommandButton::RaiseChanged;
    command.clear();
    button.Clicked();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(command.count(), 0);
}

// The menu opens on the press, runs through the popup interface and reports the choice as a
// position among the items. The scripted popup answers at once, so no real menu blocks the test.
TEST_F(Widgets, ButtonMenuReportsThePositionOfTheChosenItem) {
    CommandButton button;
    button.resize(80, 16);
    button.AddMenuItem(QStringLiteral("First"), true);
    // A caption of a single dash becomes a separator. It still takes a position, which is why the
    // third item is reported as 2 and not 1.
    button.AddMenuItem(QStringLiteral("-"), false);
    button.AddMenuItem(QStringLiteral("Third"), false);
    const Popup::MenuItem menu = button.BuildMenu();
    ASSERT_EQ(menu.Children.size(), 3);
    EXPECT_TRUE(menu.Children[0].Checked);
    EXPECT_TRUE(menu.Children[1].Separator);
    EXPECT_FALSE(menu.Children[2].Checked);

    std::optional<QPoint> shownAt;
    ScriptedPopup popup([&shownAt](const Popup::MenuItem& root,
                                   const Popup::PopupPlace& where) -> std::optional<qint64> {
        shownAt = where.Screen;
        return root.Children[2].Tag;
    });
    Popup::PopupMenu* popups = &popup;
    button.UsePopups(popups);
    QSignalSpy chosen(&button, &CommandButton::PopMenu);
    QSignalSpy status(&button, &CommandButton::MenuStatus);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(30, 5));
    // The press was used up by the menu, so the button must not stay drawn as held down.
    EXPECT_FALSE(button.Down);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(30, 5));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toLongLong(), 2);
    EXPECT_EQ(status.count(), 1);
    ASSERT_TRUE(shownAt);
    // The menu hangs from the lower left corner, at the button's height of 16, and not from the
    // point pressed at 30, 5.
    EXPECT_EQ(*shownAt, button.mapToGlobal(QPoint(0, 16)));

    popup.fn = [](const auto&, const auto&) -> std::optional<qint64> { return std::nullopt; };
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(30, 5));
    EXPECT_EQ(chosen.count(), 1);  // dismissed: nothing
}

TEST_F(Widgets, ButtonStylesPaint) {
    CommandButton button;
    button.resize(90, 16);
    button.SetMe(QStringLiteral("BANKS"), 99, 201);
    const QImage released = grab(button);
    EXPECT_GT(qGray(released.pixel(45, 3)), 150);  // silver
    button.Down = true;
    const QImage pressed = grab(button);
    // The same pixel near the upper edge is compared in both states, so the check holds for the
    // shading without fixing exact greys.
    EXPECT_LT(qGray(pressed.pixel(45, 3)), qGray(released.pixel(45, 3)));

    CommandButton plain;
    plain.resize(60, 16);
    plain.SetMe(QStringLiteral("x"), 1, 0);
    plain.SetValue(true, QColor(200, 10, 10), Qt::white);
    // With the value set, the first colour passed fills the face, so the red part is exactly 200.
    EXPECT_EQ(grab(plain).pixelColor(30, 8).red(), 200);
}

TEST_F(Widgets, LedBoxesToggleAndLight) {
    LedToggle a, b;
    a.resize(129, 13);
    a.Prepare();
    EXPECT_EQ(a.size(), QSize(30, 12));
    // Sharing a GroupType doesn't link the boxes by itself: clicking a must leave b as it was.
    a.GroupType = b.GroupType = 3;
    QSignalSpy clicked(&a, &LedToggle::Clicked);
    const QImage off = grab(a);
    QTest::mouseClick(&a, Qt::LeftButton, {}, QPoint(25, 6));
    EXPECT_TRUE(a.Value);
    EXPECT_FALSE(b.Value);
    EXPECT_EQ(clicked.count(), 1);
    const QImage on = grab(a);
    // Compared with the unlit picture and by a margin, so the test asks for a clear lighting up
    // and not for one exact red.
    EXPECT_GT(qRed(on.pixel(6, 6)), qRed(off.pixel(6, 6)) + 80);
    QTest::mouseClick(&a, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(a.Value);
    EXPECT_EQ(clicked.count(), 2);
    a.SetValue(true);
    // Setting the value from code raises no Clicked, so the count stays at the two mouse clicks.
    EXPECT_EQ(clicked.count(), 2);

    CaptionedLedToggle labelled;
    labelled.resize(130, 16);
    labelled.Prepare();
    // Unlike the plain box, which Prepare shrinks from 129 by 13 to 30 by 12, the captioned one
    // keeps the size it was given.
    EXPECT_EQ(labelled.size(), QSize(130, 16));
    labelled.Caption = QStringLiteral("Auto Audition");
    EXPECT_EQ(CaptionedLedToggle::LedTop(true, 16), 2);
    EXPECT_EQ(CaptionedLedToggle::LedTop(true, 13), 0);
    EXPECT_EQ(CaptionedLedToggle::LedTop(false, 16), 0);
    const QImage image = grab(labelled);
    EXPECT_EQ(image.pixelColor(120, 1), QColor(0x28, 0x28, 0x28));
}

// Changed follows the clamped value, not the request: -5 becomes 0, which the bar already had, so
// nothing is raised. 107 becomes 100 and raises it once, and asking for 100 again is silent.
TEST_F(Widgets, ScrollBarPositionsClampAndReportOnce) {
    ScrollBar bar;
    bar.Orient = 1;
    bar.resize(280, 16);
    QSignalSpy changed(&bar, &ScrollBarBase::Changed);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Value, 0);
    EXPECT_EQ(changed.count(), 0);
    bar.SetPosition(107);
    EXPECT_EQ(bar.Value, 100);
    EXPECT_EQ(changed.count(), 1);
    bar.SetPosition(100);
    EXPECT_EQ(changed.count(), 1);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(5, 8));  // horizontal arrow: one step
    EXPECT_EQ(bar.Value, 99);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(30, 8));  // before the thumb: a page
    EXPECT_EQ(bar.Value, 89);

    QWheelEvent down(QPointF(50, 8), QPointF(50, 8), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    bar.SetPosition(50);
    QApplication::sendEvent(&bar, &down);
    // The delta of -360 is three notches in one event, yet the bar moves a single step.
    EXPECT_EQ(bar.Value, 51);

    ScrollBar vertical;
    vertical.resize(16, 400);
    QTest::mouseClick(&vertical, Qt::LeftButton, {}, QPoint(8, 395));
    EXPECT_EQ(vertical.Value, 10);  // vertical arrow: LargeChange

    ScrollBar empty;
    empty.resize(16, 400);
    empty.Max = 0;
    QTest::mouseClick(&empty, Qt::LeftButton, {}, QPoint(8, 200));
    QTest::mousePress(&empty, Qt::LeftButton, {}, QPoint(8, 100));
    QTest::mouseMove(&empty, QPoint(8, 300));
    EXPECT_EQ(empty.Value, 0);
    // A negative Max is a normal state, since SetMax yields one for a list shorter than its view.
    // The lower bound has to win: limiting -3 to a Max of -4 alone would leave a negative
    // position.
    empty.Max = -4;
    empty.SetPosition(-3);
    EXPECT_EQ(empty.Value, 0);  // never negative
}

TEST_F(Widgets, TrackPicturesAndCaption) {
    ScrollBar shortBar;
    shortBar.resize(16, 20);
    // A bar 20 high leaves little room for the track. The two kinds differ in what remains, but
    // neither height may reach 0, for which Qt would make a null image.
    EXPECT_EQ(shortBar.f_Scroll_Ver().size(), QSize(16, 10));
    WideScrollBar shortTwin;
    shortTwin.resize(16, 20);
    EXPECT_EQ(shortTwin.f_Scroll_Ver().size(), QSize(16, 1));

    ScrollBar morph;
    morph.Orient = 1;
    morph.resize(280, 16);
    // The bar asks for its caption by passing a string to fill in. That works because a direct
    // connection runs the lambda before the emit returns.
    QObject::connect(&morph, &ScrollBarBase::GetCaption,
                     [&morph](QString* text) { *text = QString::number(morph.Value) + QStringLiteral(" %"); });
    morph.SetPosition(50);
    const QImage track = morph.f_Scroll_Hor();
    int white = 0;
    // Counts bright pixels in the middle of the track instead of comparing letters, so the check
    // doesn't depend on the font installed.
    for (int x = 102; x < 144; ++x)
        for (int y = 2; y < 14; ++y) white += qGray(track.pixel(x, y)) > 200;
    EXPECT_GT(white, 5);
}

TEST_F(Widgets, LinkedBarFollowsItsList) {
    QWidget host;
    StoreListView* list = new StoreListView(Model::Current().Store(), Model::Current().View(),
                                            Model::Current().CategoryLabels(), &host);
    list->resize(200, 400);
    list->SetRowHeight(20);
    ScrollBar* bar = new ScrollBar(&host);
    bar->resize(16, 100);
    bar->LSB = list;
    // Needed for the visibility checks: isVisible() is false for a child as long as its window is
    // hidden.
    host.show();
    struct Case { int rows; bool visible; qint64 max; };
    // 400 pixels at 20 per row show 20 rows, and Max is rows - 20 + 1: 30 rows give 11, 20 give 1
    // and none give -19. The bar shows only in the first case, where rows are left over.
    for (const Case& c : {Case{30, true, 11}, Case{20, false, 1}, Case{0, false, -19}}) {
        list->clear();
        for (int i = 0; i < c.rows; ++i) list->Add_Row(0, i);
        bar->SetMax(true);
        EXPECT_EQ(bar->isVisible(), c.visible) << c.rows;
        EXPECT_EQ(bar->Max, c.max) << c.rows;
        // The bar was made 100 high; SetMax also takes over the list's height.
        EXPECT_EQ(bar->height(), 400);
        bar->SetPosition(5);
        EXPECT_GE(bar->Value, 0) << c.rows;
        // Back to the top, so the next case doesn't start from a scrolled position.
        bar->SetPosition(0);
    }
}

TEST_F(Widgets, ListSelectionRaisesActionOnlyWhenNotBlocked) {
    QWidget host;
    StoreListView* list = new StoreListView(Model::Current().Store(), Model::Current().View(),
                                            Model::Current().CategoryLabels(), &host);
    list->resize(300, 400);
    list->Prepare();
    list->Change_View(1);
    EXPECT_EQ(list->RowHeight(), 20);
    list->Populate_Bank(2);
    ASSERT_EQ(list->count(), 99);
    host.show();
    QSignalSpy action(list, &StoreListView::ACTION);
    list->setListindex(5);
    EXPECT_EQ(list->currentRow(), 5);
    // Selecting from code moves the current row but raises no ACTION, and clicking the row that is
    // already current raises none either. A click on another row does, with bank and program.
    EXPECT_EQ(action.count(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(5, 0)).center());
    EXPECT_EQ(action.count(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(6, 0)).center());
    ASSERT_EQ(action.count(), 1);
    EXPECT_EQ(action[0][0].toLongLong(), 2);
    EXPECT_EQ(action[0][1].toLongLong(), 6);
    // Mode 7 stands for a value outside the named ones: it gets the same height as mode 2.
    for (qint64 mode : {0, 1, 2, 7}) {
        list->Change_View(mode);
        EXPECT_EQ(list->RowHeight(), mode == 0 ? 48 : mode == 1 ? 20 : 32) << mode;
    }
}

TEST_F(Widgets, ClickZones) {
    using C = StoreListView::Click;
    struct Case { bool context; int x, y; C kind; };
    // In a list 300 wide the category zone starts at x 231 and y 21; one pixel less either way is
    // a plain click. A context click wins even inside that zone.
    const Case cases[] = {{true, 280, 30, C::Context}, {false, 280, 21, C::Category}, {false, 280, 20, C::Plain},
                          {false, 230, 30, C::Plain},  {false, 231, 30, C::Category}, {false, 280, 19, C::Plain}};
    for (const Case& c : cases) EXPECT_EQ(StoreListView::ClickKind(c.context, c.x, c.y, 300), c.kind) << c.x << "," << c.y;
}

// The selection rules skip slots without a program and go on listing; the
// rows grow with their content.
TEST_F(Widgets, PopulateSkipsEmptySlotsAndGrows) {
    ModelAccess::SetSlot(0, 3, program(4, true, false));
    ModelAccess::SetSlot(1, 7, program(4, false, true));
    ModelAccess::SetSlot(5, 0, program(30, true, true));  // category above 25 reads as 0
    ModelAccess::SetSlot(7, 98, program(4, false, false));
    StoreListView list(Model::Current().Store(), Model::Current().View(), Model::Current().CategoryLabels());
    // Reads the list back as bank and program pairs in row order, so the expectations below check
    // the order as well as the selection.
    auto rows = [&list] {
        std::vector<std::pair<qint64, qint64>> r;
        for (int i = 0; i < list.count(); ++i) r.emplace_back(list.get_BankNo(i), list.get_ProgNo(i));
        return r;
    };
    using R = std::vector<std::pair<qint64, qint64>>;
    list.Populate_Cat(4);
    EXPECT_EQ(rows(), (R{{0, 3}, {1, 7}, {7, 98}}));
    list.Populate_Cat(0);
    // Just the one program whose category was out of range: slots without a program must not turn
    // up under category 0.
    EXPECT_EQ(rows(), (R{{5, 0}}));
    list.Populate_Arp();
    EXPECT_EQ(rows(), (R{{0, 3}, {5, 0}}));
    list.Populate_Unison();
    EXPECT_EQ(rows(), (R{{1, 7}, {5, 0}}));
    list.Populate_Cat(17);
    EXPECT_EQ(list.count(), 0);

    // The list is empty at this point, so row number and program number agree and the last row
    // added can be checked by its index.
    for (int i = 0; i < 10005; ++i) list.Add_Row(9, i);
    EXPECT_EQ(list.get_BankNo(10004), 9);
    EXPECT_EQ(list.get_ProgNo(10004), 10004);
}

TEST_F(Widgets, WoodPanelsAndMorphScreen) {
    EXPECT_EQ(WoodPanel::Placement(0, 1000, 740, 33), QRect(0, 0, 33, 740));
    EXPECT_EQ(WoodPanel::Placement(1, 1000, 740, 33), QRect(967, 0, 33, 740));
    // Any side but 0 is placed at the right in these cases: 1000 - 33 = 967, for 5 just as for 1.
    // The height is the window's.
    EXPECT_EQ(WoodPanel::Placement(5, 1000, 900, 33), QRect(967, 0, 33, 900));
    QWidget window;
    window.resize(1000, 800);
    WoodPanel* right = new WoodPanel(&window);
    right->woodType = 1;
    right->ScaleMe(1000, 800);
    EXPECT_EQ(right->geometry(), QRect(967, 0, 33, 800));
    window.show();
    const QImage wood = grab(*right);
    EXPECT_GT(qRed(wood.pixel(16, 400)), qBlue(wood.pixel(16, 400)) + 20);  // warm brown

    MorphScreen screen;
    screen.setBounds(10, 10, 607, 130);
    EXPECT_EQ(screen.PPP.size(), QSize(607, 130));
    screen.PPP.fill(Qt::red);
    // Setting the same bounds again still starts a fresh picture: the red is gone and the pixel is
    // fully transparent.
    screen.setBounds(10, 10, 607, 130);
    EXPECT_EQ(qAlpha(screen.PPP.pixel(5, 5)), 0);
}
