// Applying one parameter to the edit buffer and showing a whole program: which
// controls move, the group recorded for the "CHANGED" button, GONOT.
#include <gtest/gtest.h>
#include "app/R12Services.h"
#include "TestSeams.h"

#include <QSet>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "model/Declaration_Module.h"
#include "core/Declarations.h"
#include "model/EditorView.h"
#include "model/ModuleNew.h"
#include "model/Program_Module.h"
#include "model/R12Module.h"

namespace DM = Declaration_Module;

namespace {

// Writes down every call the model makes on the editor's controls.
class RecordingView : public EditorView {
public:
    QStringList calls;
    QSet<int> visibleA;  // groups whose layer-A panel is on screen
    int arpLayer = 0;
    QList<bool> gonotAtCalls;
    int byteAtEnvCall = -1;

    void note(const QString& s) {
        calls << s;
        gonotAtCalls << Declarations::GONOT;
    }
    void SetLCD(const QByteArray& name, const QString& category, const QString& label) override {
        note(QStringLiteral("LCD %1|%2|%3").arg(QString::fromLatin1(name.trimmed()), category, label));
    }
    bool PanelVisible(int layer, int group) const override { return layer == 0 && visibleA.contains(group); }
    void Panel_Par_SetValue(int layer, int group, int index, int value) override {
        note(QStringLiteral("Par %1 %2 %3 %4").arg(layer).arg(group).arg(index).arg(value));
    }
    void Panel_ParamS_SetValueS(int layer, int group) override {
        note(QStringLiteral("Reload %1 %2").arg(layer).arg(group));
    }
    void ABMOD_Par_SetValue(int index, int value) override { note(QStringLiteral("ABMOD %1 %2").arg(index).arg(value)); }
    void ABMOD_ParamS_SetValueS() override { note(QStringLiteral("ABMOD reload")); }
    void ABMOD_ZoneS_SetValue(int l, int r) override { note(QStringLiteral("Zone %1 %2").arg(l).arg(r)); }
    void Env_SetValue(int layer, int graph, int kind, int value) override {
        byteAtEnvCall = DM::EVL_EDIT->Byte(envIndex);
        note(QStringLiteral("Env %1 %2 %3 %4").arg(layer).arg(graph).arg(kind).arg(value));
    }
    void SetEnvelopesAVL() override { note(QStringLiteral("EnvAVL")); }
    void SetEnvelopesBVL() override { note(QStringLiteral("EnvBVL")); }
    void SetEnvelopesAEV() override { note(QStringLiteral("EnvAEV")); }
    void SetEnvelopesBEV() override { note(QStringLiteral("EnvBEV")); }
    void SetArpeggioA() override { note(QStringLiteral("StepsA")); }
    void SetArpeggioB() override { note(QStringLiteral("StepsB")); }
    int ArpEdit_LayerType() const override { return arpLayer; }
    void ArpEdit_Par_SetValue(int index, int value) override {
        note(QStringLiteral("ArpWin %1 %2").arg(index).arg(value));
    }
    void ArpEdit_SetArpeggioA() override { note(QStringLiteral("ArpWinA")); }
    void ArpEdit_SetArpeggioB() override { note(QStringLiteral("ArpWinB")); }

    int envIndex = 0;
};

class Apply : public ::testing::Test {
protected:
    void SetUp() override {
        R12Services::ResetForTests();
        R12Module::Load_R12_Parameters();
        Declarations::GONOT = false;
        DM::EVL_EDIT = std::make_shared<QOR_PROGRAM>();
        QByteArray img(QOR_PROGRAM::Size, '\0');
        for (int i = 0; i < QOR_PROGRAM::Size; ++i) img[i] = char((i * 7 + 3) & 0xFF);
        DM::EVL_EDIT->SetData(img);
        DM::EVL_EDIT->SetNameA("Warm Pad");
        DM::EVL_EDIT->SetCat(3);
        EditorView::Install(&view);
    }
    void TearDown() override {
        EditorView::Install(nullptr);
        R12Services::ResetForTests();
    }
    QOR_PROGRAM& edit() { return *DM::EVL_EDIT; }

    RecordingView view;
};

}  // namespace

TEST_F(Apply, ControlsThatShowAPosition) {
    struct Case {
        int index, value, group;
        QStringList calls;
    };
    const Case cases[] = {
        {12, 5, 1, {"Par 0 1 12 5"}},
        {524, 5, 1, {"Par 1 1 524 5"}},
        {85, 100, 3, {"Par 0 3 85 100"}},
        {424, 60, 16, {"ABMOD 424 60", "Zone 0 60"}},
        {425, 2, 16, {"ABMOD 425 2"}},
        {936, 60, 16, {}},  // no layer-B AB-mode panel
        {422, 1, 15, {"Par 0 15 422 1"}},
        {934, 1, 15, {}},   // no layer-B sliders panel
        {405, 65, 0, {}},   // name byte
        {426, 4, 0, {}},    // category
        {310, 60, 0, {}},   // arpeggiator step
        {294, 2, 14, {"Par 0 14 294 2"}},  // arpeggiator window closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        view.calls.clear();
        ModuleNew::CurParNo = 99;
        edit().SetParamChange(c.index, c.value);
        EXPECT_EQ(edit().Byte(c.index), c.value);
        EXPECT_EQ(ModuleNew::CurParNo, c.group);
        EXPECT_EQ(view.calls, c.calls);
        EXPECT_FALSE(Declarations::GONOT);
    }
}

TEST_F(Apply, DescriptorIsSetClampedWithoutSending) {
    int sent = 0;
    ScriptedSenders senders;
    senders.param = [&](int, int, int, int, int, bool) { ++sent; };
    ModuleNew::SetSenders(&senders);
    edit().SetParamChange(256, 20);  // tempo, range 30-250
    EXPECT_EQ(edit().Byte(256), 20);
    EXPECT_EQ(R12Module::ParV[256].xValue, 30);
    edit().SetParamChange(12, 5);
    EXPECT_EQ(R12Module::ParV[12].xValue, 5);
    EXPECT_EQ(sent, 0);
}

TEST_F(Apply, EnvelopeGraphIsSetBeforeTheByte) {
    struct Case {
        int index, value;
        QString env, panel;
    };
    const Case cases[] = {
        {182, 77, "Env 0 9 0 77", "Par 0 9 182 77"},    // attack of envelope 3, layer A
        {706, 11, "Env 1 9 3 11", "Par 1 9 706 11"},    // release of envelope 3, layer B
        {181, 12, "Env 0 5 0 12", "Par 0 5 181 12"},    // VCA attack
        {191, 13, "Env 0 10 2 13", "Par 0 10 191 13"},  // envelope 4 sustain
        {696, 14, "Env 1 3 1 14", "Par 1 3 696 14"},    // filter decay, layer B
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        view.calls.clear();
        view.envIndex = c.index;
        const int old = edit().Byte(c.index);
        edit().SetParamChange(c.index, c.value);
        EXPECT_EQ(view.calls, QStringList({c.env, c.panel}));
        EXPECT_EQ(view.byteAtEnvCall, old);
        EXPECT_EQ(edit().Byte(c.index), c.value);
    }
}

TEST_F(Apply, ArpeggiatorWindowFollowsOnlyItsLayer) {
    DM::ArpEdit_ON = true;
    view.arpLayer = 1;
    edit().SetParamChange(294, 3);
    EXPECT_EQ(view.calls, QStringList({"Par 0 14 294 3"}));
    view.calls.clear();
    edit().SetParamChange(806, 3);
    EXPECT_EQ(view.calls, QStringList({"Par 1 14 806 3", "ArpWin 806 3"}));
    view.calls.clear();
    view.arpLayer = 0;
    edit().SetParamChange(294, 1);
    EXPECT_EQ(view.calls, QStringList({"Par 0 14 294 1", "ArpWin 294 1"}));
}

TEST_F(Apply, PositionsOutsideTheImageAreIgnored) {
    const QByteArray before = edit().GetData();
    edit().SetParamChange(-1, 5);
    edit().SetParamChange(1024, 5);
    EXPECT_EQ(edit().GetData(), before);
    EXPECT_TRUE(view.calls.isEmpty());
    QOR_PROGRAM empty;
    EXPECT_THROW(empty.SetParamChange(12, 5), InvalidProgramError);
    EXPECT_TRUE(view.calls.isEmpty());
}

TEST_F(Apply, DisplaySoundHoldsGonotAndPutsItBack) {
    for (bool before : {false, true}) {
        SCOPED_TRACE(before);
        Declarations::GONOT = before;
        view.calls.clear();
        view.gonotAtCalls.clear();
        edit().Display_Sound();
        EXPECT_EQ(Declarations::GONOT, before);
        ASSERT_FALSE(view.gonotAtCalls.isEmpty());
        for (bool held : view.gonotAtCalls) EXPECT_TRUE(held);
    }
}

// A hold inside another (showing a program while a received message is being
// handled) must not end the outer one: GONOT stays true until the outermost
// hold ends, also when an exception unwinds both.
TEST_F(Apply, NestedGonotHoldsEndWithTheOutermost) {
    {
        const Declarations::GonotHold outer;
        edit().Display_Sound();  // holds GONOT itself
        EXPECT_TRUE(Declarations::GONOT);
        {
            const Declarations::GonotHold inner;
            Declarations::GONOT = false;  // a stray write inside is overruled when the inner hold ends
        }
        EXPECT_TRUE(Declarations::GONOT);
        EXPECT_EQ(Declarations::GonotHold::Depth(), 1);
    }
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_EQ(Declarations::GonotHold::Depth(), 0);

    bool duringInner = false, afterInner = false;
    try {
        const Declarations::GonotHold outer;
        try {
            const Declarations::GonotHold inner;
            duringInner = Declarations::GONOT;
            throw std::runtime_error("inner failed");
        } catch (const std::runtime_error&) {
            afterInner = Declarations::GONOT;
        }
        throw std::runtime_error("outer failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(duringInner);
    EXPECT_TRUE(afterInner);
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_EQ(Declarations::GonotHold::Depth(), 0);
}

TEST_F(Apply, DisplaySoundCopiesEveryByteIntoTheDescriptors) {
    edit().SetByte(256, 5);  // below the tempo's range: copied as it is
    edit().Display_Sound();
    for (int i = 0; i < QOR_PROGRAM::Size; ++i) ASSERT_EQ(R12Module::ParV[i].xValue, edit().Byte(i)) << i;
}

TEST_F(Apply, DisplaySoundWithNothingOnScreen) {
    Program_Module::Cur_SBn = 1;
    Program_Module::Cur_SPr = 4;
    edit().SetByte(424, 48);
    edit().Display_Sound();
    const QString lcd = QStringLiteral("LCD Warm Pad|%1|U2 P 5").arg(edit().Category());
    EXPECT_EQ(view.calls, QStringList({lcd, "ABMOD reload", "Zone 0 48"}));
}

TEST_F(Apply, ShowingAProgramLeavesItsCategoryByteAsStored) {
    edit().SetByte(426, 77);  // no category of the library
    const QByteArray before = edit().GetData();
    edit().Display_Sound();
    EXPECT_TRUE(view.calls.value(0).contains("|- Not Assigned -|")) << view.calls.value(0).toStdString();
    EXPECT_EQ(edit().GetData(), before);
}

TEST_F(Apply, DisplaySoundRefreshesTheVisiblePage) {
    view.visibleA = {3, 4, 5, 14};
    DM::ArpEdit_ON = true;
    view.arpLayer = 1;
    edit().Display_Sound();
    const QStringList expected = {
        "Reload 0 3", "Reload 1 3", "Reload 0 4", "Reload 1 4", "Reload 0 5", "Reload 1 5",
        "Reload 0 14", "Reload 1 14", "EnvAVL", "EnvBVL", "StepsA", "StepsB", "ArpWinB",
    };
    EXPECT_EQ(view.calls.mid(3), expected);

    view.calls.clear();
    view.visibleA = {9, 10, 15};
    DM::ArpEdit_ON = false;
    edit().Display_Sound();
    EXPECT_EQ(view.calls.mid(3), QStringList({"Reload 0 9", "Reload 1 9", "Reload 0 10", "Reload 1 10",
                                              "Reload 0 15", "EnvAEV", "EnvBEV"}));
}

TEST_F(Apply, DisplaySoundDoesNotChangeTheLastGroup) {
    edit().SetParamChange(85, 1);
    edit().Display_Sound();
    EXPECT_EQ(ModuleNew::CurParNo, 3);
}
