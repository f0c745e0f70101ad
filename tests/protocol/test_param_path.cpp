// The one path of a parameter change (edit buffer, NRPN, layer sync, LoadingNow,
// value menu, clamping) and the command dispatcher.
#include "protocol/ParameterPath.h"

#include <optional>

#include "core/MidiOut.h"
#include "model/LayerSync.h"
#include "core/Seams.h"
#include "proto_fixture.h"

namespace {

// The four controller messages of one NRPN change on channel 0.
QList<QByteArray> nrpnWire(int param, int value) {
    auto cc = [](int c, int v) { return QByteArray{} + char(0xB0) + char(c) + char(v); };
    return {cc(99, param / 128), cc(98, param % 128), cc(6, value / 128), cc(38, value % 128)};
}

class ParamPath : public ProtoTest {
protected:
    void SetUp() override {
        ProtoTest::SetUp();
        Model::Current().Edit().Load(ProgramImage());
    }
    int byte(int pos) const { return ModelAccess::EditedProgram()->Byte(pos); }
};

TEST_F(ParamPath, WireFormOfOneChange) {
    // NRPN 301 is byte 306 (the first arpeggiator step note: its position less 5).
    changeParameter(306, 200);
    EXPECT_EQ(wire.sent(), (QList<QByteArray>{hex("B06302"), hex("B0622D"), hex("B00601"), hex("B02648")}));
    EXPECT_EQ(byte(306), 200);
}

// The number sent is the position's own (an edit carries none): no value
// can reach the instrument under another parameter's number, and a position
// without a number is stored but not sent.
TEST_F(ParamPath, NumberComesFromThePosition) {
    struct Case {
        const char* what;
        bool sync;
        int index, value;
        QList<std::pair<int, int>> sent;  // (NRPN, value) in order
    } cases[] = {
        {"FM", false, 32, 99, {{7, 99}}},
        {"layer-B FM", false, 544, 97, {{519, 97}}},
        {"A B Mode", false, 425, 1, {{288, 1}}},
        {"step note", false, 306, 64, {{301, 64}}},
        {"last layer-B step velocity", false, 881, 5, {{876, 5}}},
        {"synced FM", true, 32, 96, {{7, 96}, {519, 96}}},
        {"synced from B", true, 544, 95, {{519, 95}, {7, 95}}},
        {"name byte", false, 402, 65, {}},
        {"category", false, 426, 3, {}},
        {"byte between the settings and the steps", false, 305, 200, {}},
        {"non-parameter byte of the synced range", true, 24, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model::Current().Edit().Load(ProgramImage());
        R12Module::PAR_SYNC() = c.sync;
        wire.clear();
        changeParameter(c.index, c.value);
        EXPECT_EQ(byte(c.index), c.value);
        QList<QByteArray> expected;
        for (auto [n, v] : c.sent) expected += nrpnWire(n, v);
        EXPECT_EQ(wire.sent(), expected);
    }
    R12Module::PAR_SYNC() = false;
}

struct SyncCase {
    const char* what;
    bool parSync, padSync;
    int index, value;
    QList<int> changed;              // positions set to value
    QList<std::pair<int, int>> sent; // (NRPN, value) in order
};

TEST_F(ParamPath, LayerSyncTable) {
    const SyncCase cases[] = {
        {"no sync", false, false, 32, 200, {32}, {{7, 200}}},
        {"sync A", true, false, 32, 200, {32, 544}, {{7, 200}, {519, 200}}},
        {"sync B", true, false, 544, 201, {544, 32}, {{519, 201}, {7, 201}}},
        {"sync from B's first byte", true, false, 512, 60, {512, 0}, {{512, 60}, {0, 60}}},
        {"last synced A", true, false, 299, 2, {299, 811}, {{293, 2}, {805, 2}}},
        {"A 300 not synced", true, false, 300, 1, {300}, {{295, 1}}},
        {"B 812 not synced", true, false, 812, 1, {812}, {{807, 1}}},
        {"pad sync alone", false, true, 32, 150, {32, 544}, {{7, 150}, {519, 150}}},
        {"pad sync from B", false, true, 544, 149, {544, 32}, {{519, 149}, {7, 149}}},
        {"name bytes never synced, nor sent", true, false, 402, 65, {402}, {}},
    };
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.what);
        Model::Current().Edit().Load(ProgramImage());
        R12Module::PAR_SYNC() = c.parSync;
        R12Module::PadLayer_SYNC() = c.padSync;
        wire.clear();
        changeParameter(c.index, c.value);
        for (int pos = 0; pos < 1024; ++pos)
            EXPECT_EQ(byte(pos), c.changed.contains(pos) ? c.value : 0) << "byte " << pos;
        QList<QByteArray> expected;
        for (auto [n, v] : c.sent) expected += nrpnWire(n, v);
        EXPECT_EQ(wire.sent(), expected);
    }
}

TEST_F(ParamPath, BothBytesAreStoredBeforeEitherMessageLeaves) {
    R12Module::PAR_SYNC() = true;
    QList<int> wireAtStore;
    QList<std::pair<int, int>> stores;
    QObject::connect(&services->State().Edit(), &EditBuffer::parameterApplied, services,
                     [&](int index, int) { stores << std::pair{index, int(wire.sent().size())}; });
    changeParameter(32, 99);
    EXPECT_EQ(stores, (QList<std::pair<int, int>>{{32, 0}, {544, 0}}));
    EXPECT_EQ(wire.sent().size(), 8);
}

TEST_F(ParamPath, GonotStoresButSendsNothing) {
    for (bool sync : {false, true}) {
        SCOPED_TRACE(sync);
        R12Module::PAR_SYNC() = sync;
        Declarations::LoadingNow = true;
        changeParameter(32, 77);
        EXPECT_EQ(byte(32), 77);
        EXPECT_EQ(byte(544), sync ? 77 : 0);
        EXPECT_TRUE(wire.sent().isEmpty());
        EXPECT_TRUE(Declarations::LoadingNow);  // the path does not touch the flag
        Declarations::LoadingNow = false;
    }
    R12Module::PAR_SYNC() = false;
    changeParameter(32, 78);
    EXPECT_EQ(wire.sent(), nrpnWire(7, 78));  // clear: exactly one NRPN
}

TEST_F(ParamPath, ValuesAreClampedToTheDescriptorsRange) {
    struct Case {
        int index, nrpn, value, stored;
    } cases[] = {
        {0, 0, 200, 120},    // Pitch 0-120
        {0, 0, -5, 0},
        {425, 288, 3, 2},    // A B Mode 0-2
        {300, 295, 9, 1},    // Lock Notes 0-1
        {32, 7, 255, 255},   // FM 0-255: in range
        {306, 301, 300, 255} // an arpeggiator step: a byte at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        wire.clear();
        changeParameter(c.index, c.value);
        EXPECT_EQ(byte(c.index), c.stored);
        EXPECT_EQ(wire.sent(), nrpnWire(c.nrpn, c.stored));
    }
}

TEST_F(ParamPath, PositionsOutsideTheImageDoNothing) {
    for (int index : {-1, 1024, 5000}) {
        changeParameter(index, 1);
        chooseParameter(index);
    }
    EXPECT_TRUE(wire.sent().isEmpty());
    EXPECT_EQ(ModelAccess::EditedProgram()->ToByteArray(), QByteArray(1024, '\0'));
}

TEST_F(ParamPath, ValueMenuChoiceIsAppliedAndADismissedMenuChangesNothing) {
    ModelSenders::CurParNo() = 9;
    Popup::Popups() = &popup;
    popup.fn = [](const Popup::MenuItem&, const Popup::PopupPlace&) {
        return std::optional<qint64>{};
    };
    chooseParameter(425);
    EXPECT_EQ(byte(425), 0);
    EXPECT_TRUE(wire.sent().isEmpty());
    EXPECT_EQ(ModelSenders::CurParNo(), 9);

    Popup::Popups() = &popup;
    popup.fn = [](const Popup::MenuItem&, const Popup::PopupPlace&) {
        return std::optional<qint64>{2};
    };
    chooseParameter(425);
    EXPECT_EQ(byte(425), 2);
    EXPECT_EQ(wire.sent(), nrpnWire(288, 2));
    EXPECT_EQ(ModelSenders::CurParNo(), 16);
}

// The value menu offers the values outside the parameter's range disabled:
// such a choice is no choice (nothing written, nothing sent), never clamped
// silently into another value.
TEST_F(ParamPath, ChoiceOutsideTheParametersRangeIsNoChoice) {
    // "P. B. Range Up" takes 0-12; its menu (the pitch-bend texts) offers 0-24.
    qint64 answer = 20;
    bool disabledShown = false;
    Popup::Popups() = &popup;
    popup.fn = [&](const Popup::MenuItem& root, const Popup::PopupPlace&) {
        disabledShown = root.Children.size() == 25 && !root.Children[20].Enabled && root.Children[1].Enabled;
        return std::optional<qint64>{answer};
    };
    const int before = byte(74);
    chooseParameter(74);
    EXPECT_TRUE(disabledShown);
    EXPECT_EQ(byte(74), before);
    EXPECT_TRUE(wire.sent().isEmpty());

    answer = 1;
    chooseParameter(74);
    EXPECT_EQ(byte(74), 1);
    EXPECT_EQ(wire.sent(), nrpnWire(75, 1));
}

// A change the instrument did not get marks the edit buffer as holding
// changes it has not received: a message the port refused (the other
// layer's too), the instrument off line, a position without a number. One
// that left while it is on line, and the editor's own loading, mark nothing.
TEST_F(ParamPath, AChangeTheInstrumentDidNotGetMarksTheEditBuffer) {
    enum Waits { No, ThenLeaves, ThenGivenUp };  // the MIDI layer's queue holds what was sent
    struct Case {
        const char* what;
        int sendsLeft;  // -1: every send leaves
        bool onLine, loading, sync;
        int index;
        bool unsent;
        Waits waits = No;
    } cases[] = {
        {"left while on line", -1, true, false, false, 32, false},
        {"both layers left while on line", -1, true, false, true, 32, false},
        {"refused by the port", 0, true, false, false, 32, true},
        {"the other layer's refused", 4, true, false, true, 32, true},
        {"left while off line", -1, false, false, false, 32, true},
        {"a position without a number", -1, true, false, false, 402, true},
        {"the editor's own loading, off line", 0, false, true, false, 32, false},
        {"waited, then left while on line", -1, true, false, false, 32, false, ThenLeaves},
        {"waited, then given up", -1, true, false, false, 32, true, ThenGivenUp},
    };
    EditBuffer& edit = Model::Current().Edit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit.Load(ProgramImage());
        edit.MarkReceived();
        wire.setOnLine(c.onLine);
        wire.layer().sendsLeft = c.sendsLeft;
        R12Module::PAR_SYNC() = c.sync;
        wire.layer().holdSends = c.waits != No;
        {
            std::optional<Declarations::LoadingHold> loading;
            if (c.loading) loading.emplace();
            changeParameter(c.index, 99);
        }
        if (c.waits == ThenLeaves) wire.layer().Release();
        if (c.waits == ThenGivenUp) wire.layer().GiveUpWaiting(QStringLiteral("the MIDI server has gone away"));
        wire.layer().holdSends = false;
        EXPECT_EQ(byte(c.index), 99);
        EXPECT_EQ(edit.Unsent(), c.unsent);
    }
    R12Module::PAR_SYNC() = false;
    wire.layer().sendsLeft = -1;
}

}  // namespace

// A path over objects of its own: the edit goes into the buffer it was given
// and out through the output it was given (not the root's MIDI), with the
// layer sync and the loading flag it was given.
TEST_F(ParamPath, GoesThroughTheObjectsItIsGiven) {
    struct Recording final : MidiOut {
        QList<std::pair<int, int>> nrpn;
        bool SendSysex(const QByteArray&) override { return false; }
        bool SendNRPN(int parameter, int value) override {
            nrpn.append({parameter, value});
            return true;
        }
        bool SendCC(int, int) override { return false; }
        bool SendProgramChange(int) override { return false; }
    };
    struct Case {
        const char* what;
        bool parSync, padSync, loading;
        QList<std::pair<int, int>> sent;
    } cases[] = {
        {"plain", false, false, false, {{7, 99}}},
        {"top panel's sync", true, false, false, {{7, 99}, {519, 99}}},
        {"a pad's sync", false, true, false, {{7, 99}, {519, 99}}},
        {"loading", true, false, true, {}},
    };
    Model::State& state = services->State();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model::Current().Edit().Load(ProgramImage());
        Model::LayerSync sync;
        sync.ParSync = c.parSync;
        sync.PadSync = c.padSync;
        Core::State::Loading loading;
        loading.On = c.loading;
        Recording out;
        ParameterPaths::ParameterPath path(state.Edit(), state.Params(), sync, loading, out, services->Midi().OnLine(),
                                          state.Popups);
        wire.clear();
        path.Change(Model::ParameterEdits::Edit{32, 99});
        EXPECT_EQ(out.nrpn, c.sent);
        EXPECT_EQ(byte(32), 99);
        EXPECT_EQ(byte(544), c.parSync || c.padSync ? 99 : 0);
        EXPECT_TRUE(wire.sent().isEmpty());
    }
}
