// The bank manager's drawn controls: which releases of the arrow button raise
// Action and where its picture goes; which clicks, hovers and drags of the
// category box reach its window, and how it lays out its texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "controls/ArrowButton.h"
#include "controls/CategoryBox.h"
#include "core/ResourcePictures.h"

namespace {

// The press always lands inside, at (10, 10), so the place of the release alone decides whether
// Action is raised. Arbdowm has to clear on a release outside too, since the same button serves
// the next case.
TEST(ArrowButtonControl, ReleasesInsideRaiseOneAction) {
    ArrowButton button(0);
    button.resize(34, 141);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    struct Case {
        QPoint release;
        int actions;
    };
    // On a button of 34 by 141 the inside runs from 1 to 33 across and from 1 to 140 down. Column
    // and row 0 belong to the widget but count as outside, so (0, 5) and (5, 0) raise nothing,
    // while (33, 140), the last pixel, still does.
    const Case cases[] = {{{1, 1}, 1}, {{0, 5}, 0}, {{5, 0}, 0}, {{33, 140}, 1}, {{34, 5}, 0}, {{5, 141}, 0},
                          {{-20, 40}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.release.x()).arg(c.release.y()).toStdString());
        QSignalSpy actions(&button, &ArrowButton::Action);
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_TRUE(button.Arbdowm);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(actions.count(), c.actions);
        EXPECT_FALSE(button.Arbdowm);
    }
}

// The picture of 28 by 31 is centred and the half pixel is kept: in 34 by 141 its corner is (34 -
// 28) / 2 = 3 and (141 - 31) / 2 = 55, in 28 by 84 the height gives 53 / 2 = 26.5. Another picture
// size would move these corners.
TEST(ArrowButtonControl, PictureCornerAndFacing) {
    EXPECT_EQ(ArrowButton::ArrowAt({34, 141}), QPointF(3, 55));
    EXPECT_EQ(ArrowButton::ArrowAt({28, 84}), QPointF(0, 26.5));
    EXPECT_EQ(ArrowButton::ArrowAt({35, 31}), QPointF(3.5, 0));
    EXPECT_EQ(ResourcePictures::Arrowleft().size(), QSize(28, 31));
    EXPECT_EQ(ResourcePictures::Arrowright().size(), QSize(28, 31));
    // Left and right differ, and a button facing neither way draws no arrow.
    auto draw = [](int facing, bool pressed) {
        ArrowButton b(facing);
        b.resize(34, 141);
        b.Arbdowm = pressed;
        return b.grab().toImage();
    };
    // The facings 2 and -1 have no arrow, which leaves the middle of the face bare: (17, 70) lies
    // within the rectangle an arrow takes from (3, 55), so the face colour is read from a button
    // without one.
    const QImage left = draw(0, false), right = draw(1, false), none = draw(2, false), other = draw(-1, false);
    EXPECT_NE(left, right);
    EXPECT_NE(left, none);
    EXPECT_EQ(none, other);
    EXPECT_EQ(none.pixelColor(17, 70), QColor(0x38, 0x38, 0x38));
    EXPECT_EQ(none.pixelColor(0, 0), QColor(0x6A, 0x6A, 0x6A));
    const QImage pressed = draw(2, true);
    EXPECT_EQ(pressed.pixelColor(17, 70), QColor(0x49, 0x49, 0x49));
    EXPECT_EQ(pressed.pixelColor(33, 140), QColor(0x88, 0x88, 0x88));
    QDir().mkpath(R12_SHOT_DIR);
    // Two buttons of 34 with a gap of 4, so the second is drawn at 38.
    QImage sheet(34 * 2 + 4, 141, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        p.drawImage(0, 0, left);
        p.drawImage(38, 0, draw(1, true));
    }
    EXPECT_TRUE(sheet.save(QStringLiteral(R12_SHOT_DIR "/arrow_buttons.png")));
}

class CategoryBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        box.setGeometry(0, 0, 100, 20);
        // The functions for the count and the current category read the fixture's members when
        // they are called, so a test changes what the box shows by assigning to a member, without
        // setting the questions again.
        box.SetQuestions({[] { return QStringLiteral("Bright Pads"); }, [this] { return count; },
                          [this] { return current; }, [] { return QColor(0x30, 0x30, 0x30); }});
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }
    CategoryBox box{4};
    QString count = QStringLiteral("(12)");
    qint64 current = 0;
};

TEST_F(CategoryBoxTest, ClicksReachTheWindow) {
    EXPECT_EQ(box.width(), 210) << "always 210 wide";
    struct Case {
        Qt::MouseButton button;
        int x;
        QStringList events;
    };
    // The name ends at 169 and the count begins at 170. A left click on the name raises both
    // signals, the name's first. A right click raises the popup on the name alone, with the place
    // of the click in the box.
    const Case cases[] = {
        {Qt::LeftButton, 169, {"name", "num"}},
        {Qt::LeftButton, 170, {"num"}},
        {Qt::RightButton, 169, {"popup 169,7"}},
        {Qt::RightButton, 170, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        QStringList events;
        // The lambdas hold this turn's list by reference, so they are disconnected before it goes
        // out of scope; left connected, they would write to a dead list in the next case.
        auto a = QObject::connect(&box, &CategoryBox::MouseDown_Name, [&] { events << "name"; });
        auto b = QObject::connect(&box, &CategoryBox::MouseDown_NUM, [&] { events << "num"; });
        auto d = QObject::connect(&box, &CategoryBox::PopUp_Name,
                         [&](int x, int y) { events << QStringLiteral("popup %1,%2").arg(x).arg(y); });
        QTest::mousePress(&box, c.button, {}, QPoint(c.x, 7));
        QTest::mouseRelease(&box, c.button, {}, QPoint(c.x, 7));
        EXPECT_EQ(events, c.events);
        QObject::disconnect(a);
        QObject::disconnect(b);
        QObject::disconnect(d);
    }
}

TEST_F(CategoryBoxTest, HoverDragsAndDrawing) {
    QSignalSpy notes(&box, &CategoryBox::Notify);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&box, &enter);
    EXPECT_EQ(box.textcolor, QColor(CategoryBox::Hover));
    EXPECT_EQ(notes.count(), 0) << "entering without a drag says nothing";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&box, &leave);
    EXPECT_EQ(box.textcolor, QColor(Qt::white));
    ASSERT_EQ(notes.count(), 1);
    // takeFirst also empties the spy, so the next check can expect a count of 1 again.
    EXPECT_EQ(notes.takeFirst().at(0).toString(), QString());

    QMimeData text;
    text.setText("x");
    QDragEnterEvent drag(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&box, &drag);
    EXPECT_TRUE(drag.isAccepted());
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes.takeFirst().at(0).toString(), "Drag to ");
    int drops = 0;
    QObject::connect(&box, &CategoryBox::DropObject, [&](const QMimeData* data, Qt::DropAction) {
        EXPECT_EQ(data, &text);
        ++drops;
    });
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&box, &drop);
    EXPECT_EQ(drops, 1);

    // The count is centred in the count area, the half pixel dropped.
    EXPECT_EQ(CategoryBox::CountLeft(40), 170);
    // The count area is 40 wide from 170. A text of 41 overhangs by 1, whose half is dropped, so
    // it stays at 170; one of 42 starts at 169. Rounding down instead would put 41 at 169 too.
    EXPECT_EQ(CategoryBox::CountLeft(41), 170);
    EXPECT_EQ(CategoryBox::CountLeft(42), 169);
    EXPECT_EQ(CategoryBox::CountLeft(10), 185);
    // Only the current category's box is drawn selected.
    EXPECT_EQ(box.DrawLab().pixelColor(100, 1), QColor(Qt::black));
    // The box is category 4, so this assignment alone turns it into the current one for the next
    // drawing. The selected colour covers the name; the count area keeps the colour the last
    // question answers.
    current = 4;
    EXPECT_EQ(box.DrawLab().pixelColor(100, 1), QColor(CategoryBox::Selected));
    EXPECT_EQ(box.DrawLab().pixelColor(205, 1), QColor(0x30, 0x30, 0x30));
    QDir().mkpath(R12_SHOT_DIR);
    EXPECT_TRUE(box.DrawLab().save(QStringLiteral(R12_SHOT_DIR "/category_box.png")));
    // Without answers: category 0 is current, empty texts.
    CategoryBox zero(0), one(1);
    zero.resize(210, 20);
    one.resize(210, 20);
    EXPECT_EQ(zero.DrawLab().pixelColor(100, 1), QColor(CategoryBox::Selected));
    EXPECT_EQ(one.DrawLab().pixelColor(100, 1), QColor(Qt::black));
}

}  // namespace
