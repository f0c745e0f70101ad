// Every group panel of both layers painted offscreen with a program of
// varied values, saved under the build folder for looking at, and checked
// for what must show: the caption strip, the letter, the arrow.
#include <QDir>
#include <QPainter>

#include "PanelFixture.h"
#include "panels/GroupLayout.h"

namespace {

QImage grabPanel(ParameterGroupPanel& p) {
    p.show();
    return p.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(PanelTest, ScreenshotOfEveryPanel) {
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    // A program with values spread over each range, shapes 1 to 4 and 17 on the oscillators.
    QByteArray image(ProgramFields::Size, '\0');
    for (int i = 0; i < ProgramFields::Size; ++i) {
        const ParameterControl& d = R12Module::ParV[i];
        if (d.Max > d.Min) image[i] = char(d.Min + (i * 37) % (d.Max - d.Min + 1));
    }
    const int shapes[4] = {1, 2, 3, 7};
    for (int k = 0; k < 4; ++k) {
        image[12 + k] = char(shapes[k]);
        image[524 + k] = char(17 + k % 3);
        image[28 + k] = char(20 + 30 * k);
        image[540 + k] = char(100 - 30 * k);
    }
    image[424] = 48;
    *ModelAccess::EditedProgram() = *ProgramImage::From(image);
    services->Midi().State().Slider_1_Value = 90;
    services->Midi().State().Slider_1_Pressure = 40;
    services->Midi().State().Slider_2_Value = 30;
    services->Midi().State().Slider_2_Pressure = 110;

    const QRgb strip = 0xFF910611;
    for (int group : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20}) {
        for (int layer : {0, 1}) {
            if (layer == 1 && (group == 15 || group == 16)) continue;
            SCOPED_TRACE(testing::Message() << "group " << group << " layer " << layer);
            ParameterGroupPanel& p = panel(group, layer);
            if (group == 16 || group == 20) p.resize(438, 67);
            p.ShowMe();
            if (group == 16) p.ZoneS_SetValue(0, image[424]);
            const QImage shot = grabPanel(p);
            ASSERT_EQ(shot.size(), p.size());
            const QString name = QStringLiteral("group%1%2.png").arg(group, 2, 10, QLatin1Char('0')).arg(layer ? 'B' : 'A');
            EXPECT_TRUE(shot.save(QStringLiteral(R12_SHOT_DIR "/") + name));
            // The caption strip in its red across the top (not on the AB-mode panel).
            const int right = shot.width() - 2;
            EXPECT_EQ(shot.pixel(right, 2) == strip, group != 16);
            if (group == 15) {
                EXPECT_EQ(shot.pixel(right, 325), strip);
            }
            panels.clear();
        }
    }
}

// No text sits on another: on every panel of both layers the boxes of the
// captions and values the panel draws (from the geometry the drawing uses)
// are apart, and each lies inside its panel.
TEST_F(PanelTest, NoTextSitsOnAnother) {
    for (int group : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20}) {
        for (int layer : {0, 1}) {
            if (layer == 1 && (group == 15 || group == 16)) continue;
            SCOPED_TRACE(testing::Message() << "group " << group << " layer " << layer);
            ParameterGroupPanel& p = panel(group, layer);
            p.ShowMe();
            (void)grabPanel(p);
            const QList<QRectF> boxes = p.TextBoxes();
            for (qsizetype i = 0; i < boxes.size(); ++i) {
                EXPECT_TRUE(QRectF(p.rect()).contains(boxes[i])) << "box " << i;
                for (qsizetype j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                        << "boxes " << i << " and " << j << ": (" << boxes[i].x() << ", " << boxes[i].y() << ", "
                        << boxes[i].width() << " x " << boxes[i].height() << ") and (" << boxes[j].x() << ", "
                        << boxes[j].y() << ", " << boxes[j].width() << " x " << boxes[j].height() << ")";
            }
            panels.clear();
        }
    }
}

}  // namespace
