// How the main window follows the edit buffer: which panel, graph and view
// each applied parameter reaches, and what a shown program fills again.
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "app/R12Services.h"
#include "core/Declarations.h"
#include "mainwin/EditBufferView.h"
#include "model/CategoryNames.h"
#include "model/ModelState.h"
#include "model/ProgramFields.h"

namespace {

// Writes down every call the view makes on the window.
class RecordingTargets : public EditBufferView::Targets {
public:
    QStringList calls;
    QSet<int> visibleA;  // groups whose layer-A panel is on screen
    // Grows in step with calls, so entry n tells whether the loading flag was set when call n
    // arrived.
    QList<bool> gonotAtCalls;

    // Every recording override goes through here, and the flag is read at the moment of the call
    // because it may have changed again by the time a test looks.
    void note(const QString& s) {
        calls << s;
        gonotAtCalls << Declarations::LoadingNow;
    }
    void SetLCD(const QByteArray& name, const QString& category, const QString& label) override {
        note(QStringLiteral("LCD %1|%2|%3").arg(QString::fromLatin1(name.trimmed()), category, label));
    }
    // A query, so it is not written down. Layer B always answers no, therefore a "Reload 1 n" in
    // the tests can only come from the layer-A panel being visible.
    bool PanelVisible(int layer, int group) const override { return layer == 0 && visibleA.contains(group); }
    void Panel_Par_SetValue(int layer, int group, int index, int value) override {
        note(QStringLiteral("Par %1 %2 %3 %4").arg(layer).arg(group).arg(index).arg(value));
    }
    void Panel_ParamS_SetValueS(int layer, int group) override { note(QStringLiteral("Reload %1 %2").arg(layer).arg(group)); }
    void ABMOD_Par_SetValue(int index, int value) override { note(QStringLiteral("ABMOD %1 %2").arg(index).arg(value)); }
    void ABMOD_ParamS_SetValueS() override { note(QStringLiteral("ABMOD reload")); }
    void ABMOD_ZoneS_SetValue(int l, int r) override { note(QStringLiteral("Zone %1 %2").arg(l).arg(r)); }
    void Env_SetValue(int layer, int graph, int kind, int value) override {
        note(QStringLiteral("Env %1 %2 %3 %4").arg(layer).arg(graph).arg(kind).arg(value));
    }
    void SetEnvelopesAVL() override { note(QStringLiteral("EnvAVL")); }
    void SetEnvelopesBVL() override { note(QStringLiteral("EnvBVL")); }
    void SetEnvelopesAEV() override { note(QStringLiteral("EnvAEV")); }
    void SetEnvelopesBEV() override { note(QStringLiteral("EnvBEV")); }
    void SetArpeggioA() override { note(QStringLiteral("StepsA")); }
    void SetArpeggioB() override { note(QStringLiteral("StepsB")); }
};

class FollowEditBuffer : public ::testing::Test {
protected:
    void SetUp() override {
        QByteArray img(ProgramFields::Size, '\0');
        // A pattern in which neighbouring bytes differ: byte 0 is 3, byte 1 is 10, byte 36 is 255
        // and byte 37 wraps round to 6.
        for (int i = 0; i < ProgramFields::Size; ++i) img[i] = char((i * 7 + 3) & 0xFF);
        ProgramImage warmImage = ProgramImage::From(img).value();
        ProgramFields warm(warmImage);
        // Written over the pattern so that the name is readable text the LCD test can spell out.
        warm.SetNameA("Warm Pad");
        warm.SetCat(3);
        state().Edit().Load(warm.Image());
        // Each test sees only what it did itself.
        targets.calls.clear();
        targets.gonotAtCalls.clear();
    }
    Model::State& state() { return root.State(); }
    ProgramImage& edit() { return state().Edit().Program(); }

    R12Services root;
    RecordingTargets targets;
    // Must stay the last member: it takes references into root and targets, which have to be built
    // before it and outlive it.
    EditBufferView view{state().Edit(), state().Current(), state().CategoryLabels(), targets};
};

}  // namespace

TEST_F(FollowEditBuffer, EachPositionReachesTheControlsThatShowIt) {
    struct Case {
        int index, value;
        QStringList calls;
    };
    // Positions from 512 up belong to layer B: 524 is position 12 of that layer, yet the call
    // carries the full 524. Envelope bytes start at 180 with four graphs (3, 5, 9, 10)
    // interleaved: 191 is 11 further, 11 / 4 = 2 gives kind 2 (sustain) and 11 % 4 = 3 gives graph
    // 10.
    const Case cases[] = {
        {12, 5, {"Par 0 1 12 5"}},
        {524, 5, {"Par 1 1 524 5"}},
        {85, 100, {"Par 0 3 85 100"}},
        {424, 60, {"ABMOD 424 60", "Zone 0 60"}},
        {425, 2, {"ABMOD 425 2"}},
        {936, 60, {}},  // no layer-B AB-mode panel
        {422, 1, {"Par 0 15 422 1"}},
        {934, 1, {}},   // no layer-B sliders panel
        {405, 65, {}},  // name byte
        {426, 4, {}},   // category
        {310, 60, {}},  // arpeggiator step
        {294, 2, {"Par 0 14 294 2"}},
        // envelopes: the graph first, then the panel
        {182, 77, {"Env 0 9 0 77", "Par 0 9 182 77"}},    // attack of envelope 3, layer A
        {706, 11, {"Env 1 9 3 11", "Par 1 9 706 11"}},    // release of envelope 3, layer B
        {181, 12, {"Env 0 5 0 12", "Par 0 5 181 12"}},    // VCA attack
        {191, 13, {"Env 0 10 2 13", "Par 0 10 191 13"}},  // envelope 4 sustain
        {696, 14, {"Env 1 3 1 14", "Par 1 3 696 14"}},    // filter decay, layer B
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        targets.calls.clear();
        state().Edit().Apply(c.index, c.value);
        EXPECT_EQ(targets.calls, c.calls);
    }
}

TEST_F(FollowEditBuffer, AShownProgramWithNothingOnScreen) {
    // Bank and program count from zero, while the label counts from one: 1 and 4 read "U2 P 5".
    state().Current().Bank = 1;
    state().Current().Program = 4;
    // Set directly in the image, not through Apply, so the zone of 48 expected below can only come
    // from Show.
    edit().SetByte(424, 48);
    state().Edit().Show();
    const QString lcd = QStringLiteral("LCD Warm Pad|%1|U2 P 5").arg(CategoryNames::Label(state().CategoryLabels(), edit().Cat()));
    EXPECT_EQ(targets.calls, QStringList({lcd, "ABMOD reload", "Zone 0 48"}));
    // The flag has to be up during the whole refill, not just at its start.
    for (bool held : targets.gonotAtCalls) EXPECT_TRUE(held);
}

TEST_F(FollowEditBuffer, AShownProgramRefreshesTheVisiblePage) {
    targets.visibleA = {3, 4, 5, 14};
    state().Edit().Show();
    const QStringList expected = {
        "Reload 0 3", "Reload 1 3", "Reload 0 4", "Reload 1 4", "Reload 0 5", "Reload 1 5",
        "Reload 0 14", "Reload 1 14", "EnvAVL", "EnvBVL", "StepsA", "StepsB",
    };
    // The first three calls are the LCD, the AB-mode reload and the zone, checked in the test
    // before; only what follows depends on the visible groups.
    EXPECT_EQ(targets.calls.mid(3), expected);

    targets.calls.clear();
    // Group 15 has no layer-B panel, so it gets a single reload, and groups 9 and 10 together
    // cause one envelope call per layer.
    targets.visibleA = {9, 10, 15};
    state().Edit().Show();
    EXPECT_EQ(targets.calls.mid(3), QStringList({"Reload 0 9", "Reload 1 9", "Reload 0 10", "Reload 1 10",
                                                 "Reload 0 15", "EnvAEV", "EnvBEV"}));
}
