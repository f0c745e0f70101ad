// The envelope graph: where its points lie for given values, which point a
// press picks, what a drag of each point changes and sends, and the graph
// itself offscreen, its drag going out as NRPN through the one parameter
// path.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <tuple>

#include "MidiFixture.h"
#include "panels/EnvelopeView.h"
#include "panels/EnvGraph.h"
#include "model/ModelState.h"
#include "panels/ParameterGroupPanel.h"
#include "TestSeams.h"

namespace {

using Change = EnvGraph::Change;

// The graph as the voice editor opens it: a 200 x 58 picture at (10, 10),
// the low-pass filter envelope's positions and NRPN numbers.
EnvGraph opened() {
    EnvGraph e;
    e.Initialize(10, 10, 200, 58, true, true);
    e.InitializePar(180, 184, 188, 192);
    e.InitializeNR(117, 118, 119, 120);
    return e;
}

EnvGraph shown(qint64 a, qint64 d, qint64 s, qint64 r) {
    EnvGraph e = opened();
    e.SetValue(0, a);
    e.SetValue(1, d);
    e.SetValue(2, s);
    e.SetValue(3, r);
    return e;
}

std::vector<std::pair<qint64, qint64>> points(const EnvGraph& e) {
    std::vector<std::pair<qint64, qint64>> out;
    for (size_t i = 0; i <= 4; ++i) out.emplace_back(e.XX[i], e.YY[i]);
    return out;
}

// The control coordinates of a point's dot.
QPoint dot(const EnvGraph& e, int i) { return {int(e.XX[size_t(i)] + e.Eleft), int(e.YY[size_t(i)] + e.ETop)}; }

}  // namespace

TEST(EnvelopeGraph, PointsLieWhereTheValuesPutThem) {
    struct Case {
        const char* what;
        qint64 a, d, s, r;
        std::vector<std::pair<qint64, qint64>> xy;
    };
    const Case cases[] = {
        {"all at 0", 0, 0, 0, 0, {{0, 55}, {0, 2}, {0, 55}, {32, 55}, {32, 55}}},
        {"all at 127", 127, 127, 127, 127, {{0, 55}, {52, 2}, {104, 2}, {136, 2}, {188, 55}}},
        {"middle values", 64, 32, 100, 10, {{0, 55}, {26, 2}, {39, 14}, {71, 14}, {75, 55}}},
        // Bytes beyond the range from the edit buffer are drawn at its end,
        // where the knobs show them: no point pushed off the picture.
        {"time beyond the range", 255, 0, 0, 0, {{0, 55}, {52, 2}, {52, 55}, {84, 55}, {84, 55}}},
        {"every value beyond the range", 200, 128, 238, 141, {{0, 55}, {52, 2}, {104, 2}, {136, 2}, {188, 55}}},
    };
    for (const Case& c : cases) EXPECT_EQ(points(shown(c.a, c.d, c.s, c.r)), c.xy) << c.what;

    const EnvGraph fresh = opened();
    EXPECT_EQ(points(fresh), (std::vector<std::pair<qint64, qint64>>{{0, 55}, {0, 2}, {0, 55}, {32, 55}, {32, 55}}));
    EXPECT_FLOAT_EQ(fresh.Scale, float(52.0 / 127.0));
}

TEST(EnvelopeGraph, LevelsOutsideTheRangeStopAtItsEndsAndUnknownKindsChangeNothing) {
    EnvGraph e = shown(10, 20, 90, 30);
    const auto before = points(e);
    e.SetValue(7, 0);
    e.SetValueX(0, 50);  // point 0 always starts the graph
    EXPECT_EQ(points(e), before);
    // A sustain the knob shows at 127 (or 0) is drawn there, not left behind.
    struct Case {
        qint64 level, stored, y;
    } const cases[] = {{128, 127, 2}, {255, 127, 2}, {-1, 0, 55}};
    for (const Case& c : cases) {
        e.SetValue(2, 90);
        e.SetValue(2, c.level);
        EXPECT_EQ(e.ValueY[2], c.stored) << c.level;
        EXPECT_EQ(e.ValueY[3], c.stored) << c.level;  // the sustain stretch stays flat
        EXPECT_EQ(e.YY[2], c.y) << c.level;
    }
}

TEST(EnvelopeGraph, APressPicksTheNearestPickableDot) {
    const EnvGraph e = shown(64, 32, 100, 10);
    struct Case {
        const char* what;
        QPoint at;
        qint64 point;
    };
    const QPoint p1 = dot(e, 1), p2 = dot(e, 2), p4 = dot(e, 4);
    const Case cases[] = {
        {"on point 1", p1, 1},
        {"5 pixels off on both axes", p2 + QPoint(5, 5), 2},
        {"5 pixels the other way", p2 - QPoint(5, 5), 2},
        {"6 pixels off sideways", p2 + QPoint(6, 0), -1},
        {"6 pixels off upwards", p2 - QPoint(0, 6), -1},
        {"on the release end", p4, 4},
        {"on point 0, which can't be held", dot(e, 0), -1},
        {"on point 3, which can't be held", dot(e, 3), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(e.PointAt(c.at.x(), c.at.y()), c.point) << c.what;

    // Decay 0 and sustain 127: points 1 and 2 coincide and the attack wins.
    const EnvGraph joined = shown(40, 0, 127, 40);
    EXPECT_EQ(joined.PointAt(dot(joined, 2).x(), dot(joined, 2).y()), 1);

    // Zoomed, the dots and their reach scale with the graph.
    EnvGraph zoomed = e;
    zoomed.ScaleWN = 2;
    EXPECT_EQ(zoomed.PointAt(2 * p2.x(), 2 * p2.y()), 2);
    EXPECT_EQ(zoomed.PointAt(p2.x(), p2.y()), -1);
}

TEST(EnvelopeGraph, ADragChangesAndSendsOnlyWhatThePointCarries) {
    struct Case {
        const char* what;
        int point;
        int dx, dy;
        std::vector<Change> sent;
    };
    // Start: attack 64, decay 32, sustain 100, release 10.
    const Case cases[] = {
        {"attack to the right", 1, 20, 0, {{180, 117, 84}}},
        {"attack up and down: its level is fixed", 1, 0, -30, {}},
        {"decay to the left", 2, -12, 0, {{184, 118, 20}}},
        {"sustain up", 2, 0, -7, {{188, 119, 107}}},
        {"decay and sustain in one step", 2, 3, 10, {{184, 118, 35}, {188, 119, 90}}},
        {"release to the right", 4, 50, 0, {{192, 120, 60}}},
        {"release up and down: its level is fixed", 4, 0, 20, {}},
        {"past the right end: held at 127", 1, 500, 0, {{180, 117, 127}}},
        {"past the left end: held at 0", 4, -500, 0, {{192, 120, 0}}},
        {"sustain past the top: held at 127", 2, 0, -300, {{188, 119, 127}}},
        {"sustain past the base line: held at 0", 2, 0, 300, {{188, 119, 0}}},
        {"back to the press point: nothing", 2, 0, 0, {}},
    };
    for (const Case& c : cases) {
        EnvGraph e = shown(64, 32, 100, 10);
        const QPoint p = dot(e, c.point);
        ASSERT_TRUE(e.Press(p.x(), p.y())) << c.what;
        EXPECT_EQ(e.DownIndex, c.point) << c.what;
        EXPECT_EQ(e.Drag(p.x() + c.dx, p.y() + c.dy), c.sent) << c.what;
    }
}

TEST(EnvelopeGraph, DraggingTheSustainMovesItsStretchAndTheDecayMovesWhatFollows) {
    EnvGraph e = shown(64, 32, 100, 10);
    const auto before = points(e);
    QPoint p = dot(e, 2);
    ASSERT_TRUE(e.Press(p.x(), p.y()));
    e.Drag(p.x(), p.y() - 20);
    EXPECT_EQ(e.YY[3], e.YY[2]);
    EXPECT_LT(e.YY[2], before[2].second);
    e.Drag(p.x() + 40, p.y() - 20);
    for (size_t i = 2; i <= 4; ++i) EXPECT_EQ(e.XX[i] - before[i].first, e.XX[2] - before[2].first) << i;
    EXPECT_EQ(e.XX[1], before[1].first);

    // Held at the right end, the level still follows the pointer.
    e.Drag(p.x() + 400, p.y() - 20);
    const std::vector<Change> held = e.Drag(p.x() + 401, p.y() - 25);
    EXPECT_EQ(held, (std::vector<Change>{{188, 119, 125}}));
}

TEST(EnvelopeGraph, EveryDragStartsFromItsOwnPress) {
    // The last pointer position of one drag must not swallow the first step
    // of the next, even when the next point's step lands on the same x.
    EnvGraph e = shown(64, 32, 100, 10);
    QPoint p1 = dot(e, 1);
    ASSERT_TRUE(e.Press(p1.x(), p1.y()));
    e.Drag(p1.x() + 100, p1.y());
    e.Release();
    const QPoint p4 = dot(e, 4);
    ASSERT_TRUE(e.Press(p4.x(), p4.y()));
    const qint64 lastX = p1.x() + 100;
    const std::vector<Change> sent = e.Drag(lastX, p4.y());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].index, 192);
    EXPECT_EQ(sent[0].value, 10 + (lastX - p4.x()));
}

TEST(EnvelopeGraph, TheHeldPointsTextNeverRisesAboveTheTop) {
    EnvGraph e = shown(64, 32, 100, 10);
    QPoint p = dot(e, 1);
    ASSERT_TRUE(e.Press(p.x(), p.y()));
    EXPECT_EQ(e.HeldText(), "64 , 127");
    EXPECT_EQ(e.HeldTextY(), 15);
    EXPECT_EQ(e.HeldTextX(), e.XX[1] + 5);
    p = dot(e, 4);
    e.Release();
    ASSERT_TRUE(e.Press(p.x(), p.y()));
    EXPECT_EQ(e.HeldText(), "10 , 0");
    EXPECT_EQ(e.HeldTextY(), 55);
    e.Release();
    EXPECT_FALSE(e.Down);
    EXPECT_FALSE(e.DragOn);
}

// --- the graph offscreen --------------------------------------------------------

namespace {
class EnvelopeWidget : public MidiTest {
protected:
    void SetUp() override {
        MidiTest::SetUp();
        programStore();
        connected();
    }
    // What went out as NRPN: (number, value) per four controllers.
    std::vector<std::pair<int, int>> nrpns() const {
        std::vector<std::pair<int, int>> out;
        const QList<QByteArray> s = sent();
        for (qsizetype i = 0; i + 3 < s.size(); i += 4)
            out.emplace_back(quint8(s[i][2]) * 128 + quint8(s[i + 1][2]), quint8(s[i + 2][2]) * 128 + quint8(s[i + 3][2]));
        return out;
    }
    void TearDown() override {
        host.reset();
        MidiTest::TearDown();
    }
    // One envelope (bytes 181-193) shown in a host window; nullptr when the
    // window never showed.
    EnvelopeView* showGraph() {
        host = std::make_unique<QWidget>();
        host->resize(240, 100);
        auto* env = new EnvelopeView(*services->State().Edits, host.get());
        env->setBounds(0, 0, 218, 80);
        env->InitializePar(181, 185, 189, 193);
        env->InitializeNR(106, 107, 108, 109);
        env->SetValueS(20, 40, 90, 30);
        host->show();
        return QTest::qWaitForWindowExposed(host.get()) ? env : nullptr;
    }
    std::unique_ptr<QWidget> host;
};
}  // namespace

TEST_F(EnvelopeWidget, ADragGoesOutAsOneNrpnPerStepAndIntoTheEditBuffer) {
    EnvelopeView* graph = showGraph();
    ASSERT_NE(graph, nullptr);
    EnvelopeView& env = *graph;

    const QPoint p2 = dot(env.Graph(), 2);
    QTest::mousePress(&env, Qt::LeftButton, {}, p2);
    QTest::mouseMove(&env, p2 + QPoint(0, -5));
    QTest::mouseMove(&env, p2 + QPoint(4, -5));
    QTest::mouseRelease(&env, Qt::LeftButton, {}, p2 + QPoint(4, -5));
    EXPECT_EQ(nrpns(), (std::vector<std::pair<int, int>>{{108, 95}, {107, 44}}));
    EXPECT_EQ(editByte(189), 95);
    EXPECT_EQ(editByte(185), 44);
    EXPECT_FALSE(env.Graph().Down);

    // A press beside every dot is left to the panel below.
    layer->sent.clear();
    QTest::mousePress(&env, Qt::LeftButton, {}, QPoint(200, 20));
    QTest::mouseMove(&env, QPoint(150, 40));
    QTest::mouseRelease(&env, Qt::LeftButton, {}, QPoint(150, 40));
    EXPECT_TRUE(sent().isEmpty());
}

// A drag reaches the root's parameter path as the envelope's edits, one per
// changed value; the graph sends nothing itself.
TEST_F(EnvelopeWidget, ADragReachesTheParameterPathAsTheEnvelopes) {
    using Edit = Model::ParameterEdits::Edit;
    std::vector<std::tuple<qint64, qint64, Model::ParameterEdits::Source>> edits;
    ScriptedEdits path;
    path.edit = [&](const Edit& e) { edits.emplace_back(e.position, e.value, e.source); };
    services->State().Edits = &path;
    EnvelopeView* env = showGraph();
    ASSERT_NE(env, nullptr);
    const QPoint p2 = dot(env->Graph(), 2);
    QTest::mousePress(env, Qt::LeftButton, {}, p2);
    QTest::mouseMove(env, p2 + QPoint(4, -5));
    QTest::mouseRelease(env, Qt::LeftButton, {}, p2 + QPoint(4, -5));
    constexpr auto envelope = Model::ParameterEdits::Source::Envelope;
    EXPECT_EQ(edits, (std::vector<std::tuple<qint64, qint64, Model::ParameterEdits::Source>>{
                         {185, 44, envelope}, {189, 95, envelope}}));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(EnvelopeWidget, Screenshot) {
    QWidget host;
    host.resize(4 * 228, 90);
    host.setStyleSheet(QStringLiteral("background: #202020;"));
    host.setAutoFillBackground(true);
    struct Env {
        qint64 a, d, s, r;
    };
    const Env envs[] = {{0, 40, 100, 30}, {127, 127, 127, 127}, {64, 32, 60, 90}, {10, 0, 127, 5}};
    std::vector<std::unique_ptr<EnvelopeView>> graphs;
    for (int i = 0; i < 4; ++i) {
        auto g = std::make_unique<EnvelopeView>(*services->State().Edits, &host);
        g->setBounds(5 + 228 * i, 5, 218, 80);
        g->SetValueS(envs[i].a, envs[i].d, envs[i].s, envs[i].r);
        graphs.push_back(std::move(g));
    }
    // The third one with its decay point held: the values written beside it.
    EnvelopeView& held = *graphs[2];
    const QPoint p2 = dot(held.Graph(), 2);
    QTest::mousePress(&held, Qt::LeftButton, {}, p2);
    held.PaintMeP();
    const QImage shot = host.grab().toImage();
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(R12_SHOT_DIR "/envelopes.png")));
    // The area under the curve is filled, the picture is not left blank.
    EXPECT_NE(held.Face().pixelColor(dot(held.Graph(), 2).x() - 10, 50), held.Face().pixelColor(205, 5));
    QTest::mouseRelease(&held, Qt::LeftButton, {}, p2);
}

TEST_F(EnvelopeWidget, ScreenshotOverItsGroupPanel) {
    // As the voice editor places it: 426, 46 in the filter panel, 218 x 80,
    // over the panel's envelope backdrop.
    Model::State& state = services->State();
    ParameterGroupPanel panel(3, 0, {*state.Edits, Core::Current().Prefs, state.Params(), state.Edit(), state.Clips(),
                             services->Midi(), *state.Sliders, state.Popups});
    EnvelopeView env(*state.Edits, &panel);
    env.setBounds(426, 46, 218, 80);
    env.SetValueS(30, 50, 80, 60);
    panel.ShowMe();
    env.show();
    const QImage shot = panel.grab().toImage();
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(R12_SHOT_DIR "/envelope_in_group03A.png")));
}
