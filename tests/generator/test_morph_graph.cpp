// The morph graph as painted: marks at their columns and rows in their
// group's colour over "morphpic.png", stale marks covered, and nothing drawn
// when there is nothing to show. Saves a picture of a morph's graph.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <cmath>

#include "generator/GeneratorRoot.h"
#include "generator/MorphGraph.h"
#include "controls/PictureCanvases.h"
#include "core/ResourcePictures.h"
#include "generator/ProgramGenerator.h"
#include "model/ProgramFields.h"
#include "model/ModelState.h"

namespace {

constexpr int kWidth = 607, kHeight = 130;
constexpr QRgb kStale = 0xFFFF0000;

class MorphGraphPaint : public ::testing::Test {
protected:
    Model::StateScope scope;
    Model::State& state = scope.state();
    GeneratorRoot generators{state.Store(), state.Params(), Core::Current().LoadFlag};
    ProgramGenerator& gen = generators.MorpherGenerator();
    MorphGraph graph{gen};
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    QImage background;

    void SetUp() override {
        background = ResourcePictures::morphpic().convertToFormat(QImage::Format_RGB32);
        ASSERT_GE(background.width(), kWidth);
        ASSERT_GE(background.height(), 170);
        gen.set_LayerFilter(0, true);
        gen.set_LayerFilter(1, true);
        // Every value 110 (55 where it is halved), so a mark of another value
        // stands alone in its rows.
        QByteArray bytes(ProgramFields::Size, char(110));
        gen.MOM_R12 = ProgramImage::From(bytes);
        gen.DAD_R12 = ProgramImage::From(bytes);
        target.fill(kStale);
    }
    bool paint(int step) {
        EXPECT_TRUE(gen.Morph_Function());
        QPainter g(&target);
        return graph.mh_SetGraph(g, step);
    }
    QRgb colour(int panelGroup) const { return 0xFF000000u | gen.mh_Kolory(panelGroup); }
    QRgb at(int x, int y) const { return target.pixel(x, y); }
    QRgb back(int x, int y) const { return background.pixel(x, y); }
    int panelGroup(int pos) const { return int(state.Params().Descriptors[size_t(pos)].Group); }
    void onlyRows(std::initializer_list<int> rows) {
        for (int r = 0; r <= ProgramGenerator::GenPar_Count; ++r) gen.set_ParFilter(r, true);
        for (int r : rows) gen.set_ParFilter(r, false);
    }
};

TEST_F(MorphGraphPaint, MarksSitAtTheirColumnAndValue) {
    graph.mh_InitializeMe(10, 10, kWidth, kHeight);
    // Column 100 ("Env 4 Attack", byte 183) starts at x 227 with a mark at 20.
    gen.MOM_R12->SetByte(183, 20);
    gen.DAD_R12->SetByte(183, 20);
    // Column 266 ("Name Char. 20") from x 604, in white, to the right edge.
    gen.MOM_R12->SetByte(421, 'A');
    gen.DAD_R12->SetByte(421, 'A');
    // "BPM" (range up to 250) is drawn at half: 200 at row 100.
    gen.MOM_R12->SetByte(256, 200);
    gen.DAD_R12->SetByte(256, 200);
    ASSERT_TRUE(paint(0));

    const QRgb env = colour(panelGroup(183));
    EXPECT_EQ(at(227, 20), env);
    EXPECT_EQ(at(227, 23), env);  // 4 rows high
    EXPECT_EQ(at(227, 19), back(227, 19));
    EXPECT_EQ(at(227, 24), back(227, 24));
    EXPECT_EQ(at(226, 20), back(226, 20));  // column 99 has no mark there

    const QRgb white = colour(0);
    EXPECT_EQ(white, 0xFFFFFFFFu);
    for (int x : {604, 605, 606}) EXPECT_EQ(at(x, 'A'), white) << x;
    EXPECT_EQ(at(603, 'A'), back(603, 'A'));

    const int bpmColumn = 233;
    const int bpmLeft = gen.mh_ColumnLeft(bpmColumn);
    EXPECT_EQ(at(bpmLeft, 100), colour(panelGroup(256)));
    EXPECT_EQ(at(bpmLeft, 99), back(bpmLeft, 99));

    // Away from the marks the picture shows through, and no stale pixel stays.
    EXPECT_EQ(at(300, 5), back(300, 5));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) ASSERT_NE(at(x, y), kStale) << x << "," << y;
}

TEST_F(MorphGraphPaint, FewColumnsShareTheWholeWidth) {
    graph.mh_InitializeMe(10, 10, kWidth, kHeight);
    gen.MOM_R12->SetByte(93, 10);   // row 0, "Voice Volume"
    gen.DAD_R12->SetByte(93, 10);
    gen.MOM_R12->SetByte(11, 90);   // row 5, "Osc 4 Level"
    gen.DAD_R12->SetByte(11, 90);

    onlyRows({0, 5});
    ASSERT_TRUE(paint(50));
    const QRgb first = colour(panelGroup(93)), second = colour(panelGroup(11));
    EXPECT_EQ(at(0, 10), first);
    EXPECT_EQ(at(302, 10), first);
    EXPECT_EQ(at(303, 10), back(303, 10));
    EXPECT_EQ(at(303, 90), second);
    EXPECT_EQ(at(606, 90), second);
    // An outline: the middle rows of a wide mark are open.
    EXPECT_EQ(at(150, 11), back(150, 11));
    EXPECT_EQ(at(0, 11), first);
    EXPECT_EQ(at(302, 12), first);

    onlyRows({0});
    ASSERT_TRUE(paint(50));
    EXPECT_EQ(at(0, 10), first);
    EXPECT_EQ(at(606, 13), first);
    EXPECT_EQ(at(303, 90), back(303, 90));
}

TEST_F(MorphGraphPaint, NoColumnDrawsTheBackgroundAlone) {
    graph.mh_InitializeMe(10, 10, kWidth, kHeight);
    onlyRows({});
    ASSERT_TRUE(paint(10));
    EXPECT_EQ(target.convertToFormat(QImage::Format_RGB32), background.copy(0, 0, kWidth, kHeight));
}

TEST_F(MorphGraphPaint, NothingToShowDrawsNothing) {
    // Before mh_InitializeMe.
    EXPECT_FALSE(paint(10));
    graph.mh_InitializeMe(10, 10, kWidth, kHeight);
    for (int step : {-1, 101}) EXPECT_FALSE(paint(step)) << step;
    // Before any morph.
    generators.Morphers().Clear();
    {
        QPainter g(&target);
        EXPECT_FALSE(graph.mh_SetGraph(g, 10));
    }
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; x += 7) ASSERT_EQ(at(x, y), kStale);
}

// A morph between two programs of rising and falling values, at step 40, on
// the morpher panel's screen.
TEST_F(MorphGraphPaint, PictureOfAMorph) {
    QByteArray start(ProgramFields::Size, '\0'), end(ProgramFields::Size, '\0');
    for (int p = 0; p < ProgramFields::Size; ++p) {
        const ParameterControl& d = state.Params().Descriptors[size_t(p)];
        const double span = double(d.Max - d.Min);
        start[p] = char(d.Min + qint64(span * (0.5 + 0.45 * std::sin(p * 0.11))));
        end[p] = char(d.Min + qint64(span * (0.5 + 0.45 * std::cos(p * 0.07 + 1.0))));
    }
    for (int k = 0; k < 20; ++k) {
        start[402 + k] = "Glass Harmonica     "[k];
        end[402 + k] = "Brass Section       "[k];
    }
    gen.MOM_R12 = ProgramImage::From(start);
    gen.DAD_R12 = ProgramImage::From(end);
    gen.set_ParFilter(60, true);  // a few rows left out
    gen.set_ParFilter(61, true);

    MorphScreen screen;
    screen.setBounds(10, 10, kWidth, kHeight);
    graph.mh_InitializeMe(10, 10, kWidth, kHeight);
    ASSERT_TRUE(gen.Morph_Function());
    {
        QPainter g(&screen.PPP);
        ASSERT_TRUE(graph.mh_SetGraph(g, 40));
    }
    screen.show();
    const QImage shot = screen.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(kWidth, kHeight));
    const QString dir = QStringLiteral(R12_SHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/morph_graph.png")));
}

}  // namespace
