// The drawn controls of the set-up window: the tab button's click area, looks
// and caption place, the channel chooser's texts and menu, the lamp check box,
// and the port list's rows.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "setupwin/PortListView.h"
#include "setupwin/SetupControls.h"
#include "setupwin/SetupLook.h"

namespace {

// The button is handed to the parent, which deletes it, so a test only keeps the owner alive.
// Style and Caption are set before Prepare, which has its own say over the caption colour and
// offset.
TabButton* tab(QWidget* parent, int style = 16) {
    auto* b = new TabButton(parent);
    b->Style = style;
    b->Caption = QStringLiteral("MIDI PORTS");
    b->setGeometry(0, 0, 198, 16);
    b->Prepare();
    return b;
}

// Averages the 0 to 255 lightness over the whole picture. A picture without pixels would divide
// zero by zero and give NaN, so it is meant for grabbed buttons of real size.
double meanLightness(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += image.pixelColor(x, y).lightness();
    return sum / (image.width() * image.height());
}

// --- TabButton ----------------------------------------------------------------------

struct Release {
    // The release point in the button's own coordinates; it may lie outside the button.
    int x, y;
    // Whether Changed is expected for a release at that point.
    bool click;
};

// GoogleTest finds this by its name and argument types and prints the point in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const Release& r, std::ostream* os) {
    *os << "at " << r.x << "," << r.y << (r.click ? " clicks" : " no click");
}

class TabRelease : public ::testing::TestWithParam<Release> {};

// The press is the same each time, at a point well inside, so only the place of the release
// decides. Down must fall in both cases, or a release outside would leave the button drawn as
// pressed.
TEST_P(TabRelease, OnlyAReleaseOverTheButtonClicks) {
    QWidget owner;
    TabButton* b = tab(&owner);
    QSignalSpy changed(b, &TabButton::Changed);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_TRUE(b->Down);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(GetParam().x, GetParam().y));
    EXPECT_FALSE(b->Down);
    EXPECT_EQ(changed.count(), GetParam().click ? 1 : 0);
}

// The accepted area runs from 1 to 198 across and from 0 to 16 down, both ends included. It is not
// the widget's own rectangle, whose pixels run from 0 to 197 and 0 to 15: column 0 is refused,
// while 198 and row 16, one pixel past the edge, still click.
INSTANTIATE_TEST_SUITE_P(Edges, TabRelease,
                         ::testing::Values(Release{0, 8, false}, Release{1, 8, true}, Release{198, 8, true},
                                           Release{199, 8, false}, Release{100, 0, true}, Release{100, 16, true},
                                           Release{100, 17, false}, Release{-4, -4, false}));

TEST(TabButtonLook, AnUnknownStyleDrawsNothingButStillClicks) {
    QWidget owner;
    TabButton* b = tab(&owner, 0);
    auto* plain = new QWidget(&owner);  // what the owner shows where nothing is drawn
    // The plain widget takes the same place and size, because two images are equal only when their
    // sizes match as well as their pixels.
    plain->setGeometry(b->geometry());
    EXPECT_EQ(b->grab().toImage(), plain->grab().toImage());
    QSignalSpy changed(b, &TabButton::Changed);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(changed.count(), 1);
}

TEST(TabButtonLook, StylesDrawTheirPicturesAndPressingDarkens) {
    for (int style : {16, 18}) {
        QWidget owner;
        TabButton* b = tab(&owner, style);
        // Without text the sampled pixel shows the body picture alone, and the mean lightness
        // compares pictures rather than letters.
        b->Caption.clear();
        const QImage released = b->grab().toImage();
        const QImage body = style == 16 ? SetupLook::msButtSlvL() : SetupLook::msButtSlvL18();
        // A missing picture ends the test here, since reading pixels from a null image would prove
        // nothing.
        ASSERT_FALSE(body.isNull());
        EXPECT_EQ(released.pixelColor(60, 8), body.pixelColor(60, 8)) << style;
        // The state is set directly, without a mouse event; grab paints the button anew, so the
        // next picture shows it.
        b->Down = true;
        const QImage pressed = b->grab().toImage();
        EXPECT_LT(meanLightness(pressed), meanLightness(released) - 20) << style;
    }
}

// The left edge is half of the space left over: (198 - 101) / 2 is 48.5 and becomes 48. A caption
// wider than the button starts left of it, and there cutting towards zero gives -3 where rounding
// down would give -4.
TEST(TabButtonLook, TheCaptionIsCentredCutTowardsZero) {
    EXPECT_EQ(TabButton::CaptionLeft(198, 100), 49);
    EXPECT_EQ(TabButton::CaptionLeft(198, 101), 48);
    EXPECT_EQ(TabButton::CaptionLeft(198, 205), -3);  // -3.5
    EXPECT_EQ(TabButton::CaptionLeft(198, 198), 0);
}

TEST(TabButtonLook, OpeningSetsTheCaptionColourAndOffset) {
    TabButton b;
    b.ForeColor = QColor(200, 10, 10);
    EXPECT_EQ(b.topOffset, 2);
    // Prepare overwrites whatever colour and offset were set before it, so a caller who wants
    // others has to set them afterwards.
    b.Prepare();
    EXPECT_EQ(b.ForeColor, QColor(0, 0, 0));
    EXPECT_EQ(b.topOffset, 0);
}

TEST(PictureBrightness, ChangesColoursAndKeepsClearPixelsClear) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(100, 150, 250, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    // The amount acts as a percentage of 255 with the fraction cut: 15 gives 38, so 100 becomes
    // 138, and 250 + 38 stops at 255. In the same way -30 gives -76, so 100 becomes 24.
    const QImage lighter = SetupLook::Brightness(image, 15);
    EXPECT_EQ(lighter.pixel(0, 0), qRgba(138, 188, 255, 255));
    // Only the alpha is compared, as the colour of a fully clear pixel is not seen.
    EXPECT_EQ(qAlpha(lighter.pixel(1, 0)), 0);
    const QImage darker = SetupLook::Brightness(image, -30);
    EXPECT_EQ(darker.pixel(0, 0), qRgba(24, 74, 174, 255));
}

// --- ChannelChooser -------------------------------------------------------------------

TEST(ChannelChooser, ShowsTheChannelWithoutARangeCheck) {
    ChannelChooser c;
    // Channel 0 stands for all channels. 17 is beyond the menu's last entry and is still written
    // out as it comes.
    const std::pair<qint64, const char*> cases[] = {{0, "All Channels"}, {1, "Channel 1"}, {16, "Channel 16"},
                                                    {17, "Channel 17"}};
    for (const auto& [channel, text] : cases) {
        c.SetChannel(channel);
        EXPECT_EQ(c.Cap, text);
    }
}

// An item's index is its channel, and its tag is 100 plus the channel, so "Channel 16" is item 16
// with tag 116.
TEST(ChannelChooser, TheMenuHoldsAllChannelsAndTheSixteen) {
    const auto items = ChannelChooser::MenuItems();
    ASSERT_EQ(items.size(), 17);
    EXPECT_EQ(items[0], qMakePair(QStringLiteral("All Channels"), 100));
    EXPECT_EQ(items[16], qMakePair(QStringLiteral("Channel 16"), 116));
}

TEST(ChannelChooser, AChosenTagRaisesTheChannelAndOthersAreIgnored) {
    ChannelChooser c;
    c.SetChannel(3);
    QSignalSpy changed(&c, &ChannelChooser::Changed);
    c.ChooseTag(100);
    c.ChooseTag(116);
    // 99 and 117 lie just outside the tags 100 to 116. They raise nothing and leave the caption at
    // the last accepted choice.
    c.ChooseTag(99);
    c.ChooseTag(117);
    ASSERT_EQ(changed.count(), 2);
    // The signal carries the channel, not the tag: 100 arrives as 0 and 116 as 16.
    EXPECT_EQ(changed[0][0].toLongLong(), 0);
    EXPECT_EQ(changed[1][0].toLongLong(), 16);
    EXPECT_EQ(c.Cap, "Channel 16");
}

TEST(ChannelChooser, OpensAt110By18AndDrawsItsFieldAndArrow) {
    QWidget owner;
    auto* c = new ChannelChooser(&owner);
    // Deliberately another size than the final one, to show that Prepare sets 110 by 18 whatever
    // the geometry was.
    c->setGeometry(139, 131, 100, 16);
    c->Prepare();
    EXPECT_EQ(c->size(), QSize(110, 18));
    c->SetChannel(0);
    const QImage image = c->grab().toImage();
    // Two opposite corners stand for the border, and (90, 3) for the black field inside it.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0xB6, 0xB6, 0xB6));
    EXPECT_EQ(image.pixelColor(109, 17), QColor(0xB6, 0xB6, 0xB6));
    EXPECT_EQ(image.pixelColor(90, 3), QColor(0, 0, 0));
    // The arrow narrows downwards: at column 96 it is there in row 7 but gone in row 8, while
    // column 100 is still filled in row 11.
    EXPECT_EQ(image.pixelColor(96, 7), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixelColor(100, 11), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixelColor(96, 8), QColor(0, 0, 0));
}

// --- LampCheckBox ---------------------------------------------------------------------

TEST(LampCheckBox, EachClickFlipsOnceAndSetValueRaisesNothing) {
    QWidget owner;
    auto* box = new LampCheckBox(&owner);
    box->setGeometry(0, 0, 22, 16);
    box->Prepare();
    EXPECT_EQ(box->size(), QSize(20, 20));
    QList<bool> seen;
    // The handler reads mValue while the signal is being raised, so the list also proves that the
    // value flips before Clicked is sent.
    QObject::connect(box, &LampCheckBox::Clicked, [&] { seen << box->mValue; });
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(seen, (QList<bool>{true, false}));
    // One call that changes the value and one that repeats it; neither may reach the handler, or
    // setting the lamp from code would look like a user's click.
    box->SetValue(true);
    box->SetValue(true);
    EXPECT_EQ(seen.size(), 2);
}

TEST(LampCheckBox, DrawsTheLampOfItsStateCentred) {
    QWidget owner;
    auto* box = new LampCheckBox(&owner);
    box->Prepare();
    for (bool on : {false, true}) {
        box->SetValue(on);
        const QImage lamp = on ? SetupLook::LED_Ch1() : SetupLook::LED_Ch0();
        ASSERT_FALSE(lamp.isNull());
        const QImage image = box->grab().toImage();
        // The place is worked out from the picture's size: one of 16 by 16 would stand at 2, 2,
        // and its middle pixel (8, 8) would be found at (10, 10).
        const int dx = (20 - lamp.width()) / 2, dy = (20 - lamp.height()) / 2;
        EXPECT_EQ(image.pixelColor(dx + lamp.width() / 2, dy + lamp.height() / 2),
                  lamp.pixelColor(lamp.width() / 2, lamp.height() / 2));
    }
    // If the two pictures looked alike, the loop above would pass even for a box that ignored its
    // state.
    EXPECT_NE(SetupLook::LED_Ch0().pixelColor(8, 8), SetupLook::LED_Ch1().pixelColor(8, 8));
}

// --- PortListView ----------------------------------------------------------------------

class PortList : public ::testing::Test {
protected:
    QWidget owner;
    PortListView* list = nullptr;
    void SetUp() override {
        owner.resize(400, 200);
        list = new PortListView(&owner);
        list->setGeometry(10, 10, 270, 100);
        list->Prepare();
        owner.show();
    }
    // Grabs the viewport rather than the list, so row 0 starts at the top of the picture and the
    // coordinates match those of visualRect.
    QImage shot() { return list->viewport()->grab().toImage(); }
};

TEST_F(PortList, AnEmptyListIsBlack) {
    list->SetRows({});
    const QImage image = shot();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(image.width() - 5, image.height() - 5), QColor(0, 0, 0));
}

TEST_F(PortList, RowsShowTheirPortsAndTheChosenRowIsRed) {
    list->SetRows({"A:One", "B:Two", "C:Three"});
    ASSERT_EQ(list->count(), 3);
    // The pixel positions below all rest on this row height of 22.
    EXPECT_EQ(list->visualRect(list->model()->index(1, 0)).height(), 22);
    list->SetSelectedRow(1);
    EXPECT_EQ(list->SelectedRow(), 1);
    const QImage image = shot();
    // The chosen row's background, the panel picture under the others, the
    // line on every row's last pixel row, black below the last row.
    EXPECT_EQ(image.pixelColor(200, 22 + 3), QColor::fromRgb(PortListView::ChosenBack));
    // Neither the chosen colour nor black is left, so something is drawn behind the unchosen row.
    EXPECT_NE(image.pixelColor(200, 3), QColor::fromRgb(PortListView::ChosenBack));
    EXPECT_NE(image.pixelColor(200, 3), QColor(0, 0, 0));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(image.pixelColor(200, row * 22 + 21), QColor::fromRgb(PortListView::RowLine)) << row;
    // Three rows of 22 end at 66, so 80 is below the last one.
    EXPECT_EQ(image.pixelColor(200, 80), QColor(0, 0, 0));
}

TEST_F(PortList, AShorterFillRemovesRowsAndKeepsTheOldNames) {
    list->SetRows({"A:One", "B:Two", "C:Three"});
    list->SetSelectedRow(2);
    list->SetRows({"D:Four"});
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->SelectedRow(), -1);
    // PortName keeps entries beyond the rows in use. Code that reads it must stop at count(), or
    // it will take "B:Two" for a port still listed.
    EXPECT_EQ(list->PortName.mid(0, 3), (QStringList{"D:Four", "B:Two", "C:Three"}));
}

TEST_F(PortList, APortWithoutANameCannotBeChosen) {
    list->SetRows({QString(), "B:Two"});
    const QRect row0 = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row0.center());
    EXPECT_EQ(list->SelectedRow(), -1);
    const QRect row1 = list->visualRect(list->model()->index(1, 0));
    // The second click shows that the clicks do reach the list, so the first one was refused for
    // the empty name alone.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1.center());
    EXPECT_EQ(list->SelectedRow(), 1);
}

}  // namespace
