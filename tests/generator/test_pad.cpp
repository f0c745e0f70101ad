// The X/Y pad: the pad record and the presets, the value of a pad position
// for each parameter, what a drag sends (and when), the assignments by menu
// and wheel, and the "X-Y Pad" window's file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QStringPrinter.h"
#include "TestSeams.h"
#include "app/R12Services.h"
#include "controls/LedToggle.h"
#include "generator/PadControl.h"
#include "controls/CommandButton.h"
#include "core/KeptFiles.h"
#include "core/ServiceTimer.h"
#include "model/ProgramFields.h"
#include "model/ModelState.h"
#include "model/ParamMenus.h"
#include "generator/PadPresets.h"
#include "generator/XYPadWindow.h"
#include "toolwin/ToolWindows.h"

namespace {

// Builds a 100-byte pad record: the name from byte 0, then four 16-bit numbers, high byte first,
// at 60, 70, 80 and 90. For example 10000 is 0x2710, so byte 60 holds 0x27 and byte 61 holds 0x10.
// A name longer than 60 bytes would be partly overwritten by the numbers.
QByteArray record(const QByteArray& name, qint64 xa, qint64 ya, qint64 xb, qint64 yb) {
    QByteArray r(100, '\0');
    r.replace(0, name.size(), name);
    auto put = [&](int at, qint64 v) {
        r[at] = char((v >> 8) & 0xFF);
        r[at + 1] = char(v & 0xFF);
    };
    put(60, xa);
    put(70, ya);
    put(80, xb);
    put(90, yb);
    return r;
}

TEST(PadPresets, FactoryRecordGolden) {
    PadPresets presets;
    EXPECT_EQ(presets.Size(), 10);
    EXPECT_EQ(presets.PST_Factory_Size, 10);
    EXPECT_EQ(presets.get_Pad_Name(), "Oscillator Mix A1 B2 A3 B4 ");
    // get_Pad_XA and its like give a row of the generator's list, while Par_Pad_XA gives the
    // parameter that GenPar_Inx finds at that row, here row 2.
    EXPECT_EQ(presets.Par_Pad_XA(), presets.GPC().GenPar_Inx(2));
    presets.set_CurPad(6);
    const QByteArray r = presets.Pad_Collect();
    ASSERT_EQ(r.size(), 100);
    QByteArray expected(100, '\0');
    expected.replace(0, 24, "LP HP Cutoff / Resonance");
    // Rows 26, 30 and 27 fit in the low byte, so their high bytes stay zero. The fourth number is
    // 0xFFFF, which is -1: no parameter assigned.
    expected[61] = 0x1A;
    expected[71] = 0x1E;
    expected[81] = 0x1B;
    expected[90] = char(0xFF);
    expected[91] = char(0xFF);
    // Compared as hex so that a failure prints readable bytes.
    EXPECT_EQ(r.toHex(), expected.toHex());
}

TEST(PadPresets, RecordsAreReadWithTheirLimits) {
    PadPresets presets;
    // One byte short of a record: it is ignored, and both the count and the current preset stay as
    // they were.
    presets.Pad_Add(QByteArray(99, 'x'));
    EXPECT_EQ(presets.Size(), 10);
    EXPECT_EQ(presets.Cur_Pad, 0);
    presets.Pad_Add(QByteArray(100, '\0'));
    // A record that is taken becomes the current preset. Presets are numbered from 0 and the
    // newest has the number Size() returns, which the calls of set_CurPad below rely on.
    EXPECT_EQ(presets.Cur_Pad, 11);
    EXPECT_EQ(presets.get_Pad_Name(), "");
    EXPECT_EQ(presets.get_Pad_XA(), 0);
    // The four numbers sit on the limits: 10000 is still accepted, 10001 reads as -1, 0xFFFF is -1
    // already, and 300 is kept.
    QByteArray r = record("Edge", 10000, 10001, 0xFFFF, 300);
    r[95] = 'j';  // bytes nobody reads
    // Bytes after the hundredth are cut off without rejecting the record.
    presets.Pad_Add(r + QByteArray("tail"));
    EXPECT_EQ(presets.get_Pad_Name(), "Edge");
    EXPECT_EQ(presets.get_Pad_XA(), 10000);
    EXPECT_EQ(presets.get_Pad_YA(), -1);
    EXPECT_EQ(presets.get_Pad_XB(), -1);
    EXPECT_EQ(presets.get_Pad_YB(), 300);
    // Rows beyond the generator's list drive nothing and are kept.
    EXPECT_EQ(presets.Par_Pad_XA(), -1);
    EXPECT_EQ(presets.Par_Pad_YB(), -1);
    EXPECT_EQ(presets.Pad_Collect().mid(60, 2).toHex(), "2710");
}

TEST(PadPresets, NamesAreCutAtACharacterWithin60Bytes) {
    PadPresets presets;
    // 59 ASCII bytes and a two-byte character: the character does not fit.
    const QString name = QString(59, QLatin1Char('a')) + QChar(0x00E9) + QStringLiteral("zz");
    // In UTF-8 the name is 59 + 2 + 2 = 63 bytes, so cutting it at 60 leaves the first half of the
    // two-byte character at the end.
    presets.Pad_Add(record(name.toUtf8().left(60), 1, 2, 3, 4));
    presets.Pad_Apply(record("x", 1, 2, 3, 4), presets.Size());
    presets.AddPreset(name, 1, 2, 3, 4);
    presets.set_CurPad(presets.Size());
    const QByteArray r = presets.Pad_Collect();
    // The sixtieth byte is zero rather than half a character, so the name can be read back.
    EXPECT_EQ(r.left(60), QByteArray(59, 'a') + '\0');
    PadPresets again;
    again.Pad_Add(r);
    EXPECT_EQ(again.get_Pad_Name(), QString(59, QLatin1Char('a')));
    // A record cut inside a character reads without failing.
    again.Pad_Add(record(QByteArray(59, 'b') + char(0xC3), 1, 2, 3, 4));
    // Just the start is compared; what the broken last byte turns into is left open.
    EXPECT_TRUE(again.get_Pad_Name().startsWith(QString(59, QLatin1Char('b'))));
}

TEST(PadPresets, CollectXYPresetsGolden) {
    PadPresets presets;
    // The factory presets are not part of this text, so without added ones it is empty.
    EXPECT_EQ(presets.CollectXYPresets(), QByteArray());
    presets.Pad_Add(record("Mine", 7, 8, 9, 0xFFFF));
    const QByteArray text = presets.CollectXYPresets();
    ASSERT_EQ(text.size(), 300);
    EXPECT_EQ(text.left(100), QByteArray("Mine").leftJustified(100, ' '));
    // The order differs from the record's: XA, XB, YA, YB, so 7, 8, 9 come out as 7, 9, 8. Each
    // number has four digits and the minus sign comes on top, which makes 17 characters, and
    // blanks fill the rest up to 300.
    EXPECT_EQ(text.mid(100, 17), QByteArray("000700090008-0001"));
    EXPECT_EQ(text.mid(117), QByteArray(183, ' '));
}

class PadTest : public ::testing::Test {
protected:
    std::unique_ptr<R12Services> services;
    ScriptedEdits edits;
    ScriptedPopup popup;
    QList<std::pair<qint64, qint64>> sent;
    std::unique_ptr<PadControl> pad;

    void SetUp() override {
        ManualClock::Enable(true);
        R12Services::ResetForTests();
        services = std::make_unique<R12Services>();
        services->State().Edits = &edits;
        services->State().Popups = &popup;
        // Each edit is noted as position and value, in the order sent; the tests compare the whole
        // list.
        edits.edit = [this](const Model::ParameterEdits::Edit& e) { sent.append({e.position, e.value}); };
        pad = std::make_unique<PadControl>(parts());
    }
    void TearDown() override {
        // The control goes before the services: its parts refer to their state.
        pad.reset();
        services.reset();
        R12Services::ResetForTests();
        ManualClock::Enable(false);
    }
    // The reverse of position(): searches the generator's rows, the last one included, for a
    // parameter's position. Gives -1 if no row drives it, which Assign would take as "none".
    qint64 rowOf(int position) const {
        for (int r = 0; r <= ProgramGenerator::GenUsablePar_Count; ++r)
            if (pad->PadPC().GPC().GenPar_Inx(r) == position) return r;
        return -1;
    }
    int position(qint64 row) const { return pad->PadPC().GPC().GenPar_Inx(int(row)); }
    // The PadSync reader holds a reference to the state, so a control built from these parts must
    // not outlive the services.
    PadControl::Parts parts() {
        Model::State& state = services->State();
        return {state.Params(), state.Edits,      state.Events(),
                R12Module::set_PAD_SYNC, [&state] { return state.Run.PadSync; }, state.Popups};
    }
};

TEST_F(PadTest, ValuesAcrossTheSquare) {
    struct Case {
        qint64 p, max, value;
    };
    // The pad runs from 0 to 170 and the value is p * max / 170 cut down: 85 * 120 / 170 = 60,
    // while 2 * 120 / 170 = 1.4 gives 1. The table also holds 216, not 217, for the far edge of a
    // maximum of 217, so a rewrite in whole numbers would fail here.
    const Case cases[] = {{0, 120, 0},  {1, 120, 0},  {2, 120, 1},   {85, 120, 60},  {169, 120, 119},
                          {170, 120, 120}, {169, 1, 0}, {170, 1, 1}, {170, 217, 216}, {170, 255, 255}};
    for (const Case& c : cases) EXPECT_EQ(PadControl::AxisValue(c.p, c.max), c.value) << c.p << " " << c.max;
}

TEST_F(PadTest, OscPitchOnBothLayersAndOnlyWhenAChanges) {
    EXPECT_EQ(pad->Get_ParDescription(7), "Osc 1 Pitch  (7)");
    EXPECT_EQ(pad->Get_ParDescription(-1), "NONE");
    // Assign(0, ...) sets the horizontal axis for both layers and Assign(2, ...) the vertical one,
    // as the captions of the B buttons show.
    pad->Assign(0, 7);
    pad->Assign(2, -1);
    EXPECT_EQ(pad->Pad_X_assign_B->Caption, "Osc 1 Pitch  (7)");
    EXPECT_EQ(pad->Pad_Y_assign_B->Caption, "NONE");
    const int p = position(7);
    pad->Pad_Drag(85, 100);
    // One edit for each layer, with layer B's copy of the parameter 512 positions after layer A's.
    EXPECT_EQ(sent, (QList<std::pair<qint64, qint64>>{{p, 60}, {p + 512, 60}}));
    sent.clear();
    pad->Pad_Drag(85, 40);  // vertical: none assigned
    EXPECT_TRUE(sent.isEmpty());
    pad->Pad_Drag(170, 40);
    EXPECT_EQ(sent, (QList<std::pair<qint64, qint64>>{{p, 120}, {p + 512, 120}}));
}

TEST_F(PadTest, BFollowsOnlyWithA) {
    pad->Assign(0, 7);         // Max 120
    // Assign gave both layers row 7; this changes layer B alone, so the two have different maxima.
    pad->Set_PadX_B(rowOf(93));  // voice volume, Max 127
    pad->Assign(2, -1);
    pad->Pad_Drag(3, 170);
    sent.clear();
    // 4 * 120 / 170 = 2.8 and 4 * 127 / 170 = 2.99 are both cut to 2, so nothing goes out. At 5
    // the results are 3.5 and 3.7, both cut to 3, and each layer sends its own parameter.
    pad->Pad_Drag(4, 170);  // A stays 2, B moves 2 -> 2
    pad->Pad_Drag(5, 170);  // A 3
    EXPECT_EQ(sent, (QList<std::pair<qint64, qint64>>{{position(7), 3}, {93 + 512, 3}}));
}

TEST_F(PadTest, TempoNeverGetsBelowItsRange) {
    const qint64 tempo = rowOf(ProgramFields::Tempo);
    // Without a tempo row, Assign would get -1 and there would be nothing to test.
    ASSERT_GE(tempo, 0);
    pad->Assign(0, tempo);
    pad->Assign(2, -1);
    // The two lowest places on the pad, where plain scaling gives the smallest values; the first
    // one sent must already be 30.
    pad->Pad_Drag(1, 170);
    pad->Pad_Drag(0, 170);
    ASSERT_FALSE(sent.isEmpty());
    for (const auto& [pos, value] : sent) EXPECT_GE(value, 30) << pos;
    EXPECT_EQ(sent.first().second, 30);
}

TEST_F(PadTest, TimedResetStepsEvery100ms) {
    pad->Assign(0, 7);
    pad->Assign(2, -1);
    pad->ResetB->SetValue(true);
    // Press, moves and release happen with the clock standing still, so they all fall inside the
    // first 100 ms step.
    pad->PadPress();
    pad->PadMove(85, 100);
    pad->PadMove(170, 100);
    pad->PadRelease(170, 100);
    ManualClock::Advance(300);
    EXPECT_TRUE(sent.isEmpty());  // released within 100 ms: nothing
    pad->PadMove(85, 100);
    ManualClock::Advance(100);
    // Two edits are one value for both layers.
    EXPECT_EQ(sent.size(), 2);
    // Both ends are clamped at once: -20 becomes 0 and 300 becomes 170.
    pad->PadMove(-20, 300);  // clamped
    ManualClock::Advance(100);
    EXPECT_EQ(pad->Pad_X, 0);
    EXPECT_EQ(pad->Pad_Y, 170);
}

TEST_F(PadTest, MenuAndWheelAssignments) {
    popup.fn = [](const auto&, const auto&) -> std::optional<qint64> { return 7; };
    emit pad->Pad_X_assign_A->Changed();
    EXPECT_EQ(pad->PadPC().get_Pad_XA(), 7);
    // A choice for layer A is copied to layer B, while the choice for B below leaves A as it is.
    // To set them apart, A has to come first.
    EXPECT_EQ(pad->PadPC().get_Pad_XB(), 7);
    popup.fn = [](const auto&, const auto&) -> std::optional<qint64> { return 9; };
    emit pad->Pad_X_assign_B->Changed();
    EXPECT_EQ(pad->PadPC().get_Pad_XA(), 7);
    EXPECT_EQ(pad->PadPC().get_Pad_XB(), 9);
    popup.fn = nullptr;  // dismissed
    emit pad->Pad_X_assign_A->Changed();
    EXPECT_EQ(pad->PadPC().get_Pad_XA(), 7);

    struct Case {
        int button;
        qint64 from;
        int delta;
        qint64 to;
    };
    // Button 0 turns the horizontal assignment and button 2 the vertical one. The result stays
    // between -1 (none) and GenUsablePar_Count, so a row from beyond the list, 260, lands on the
    // last row after one notch down.
    const Case cases[] = {{0, 7, 1, 8},     {0, -1, -1, -1}, {0, ProgramGenerator::GenUsablePar_Count, 1,
                                                               ProgramGenerator::GenUsablePar_Count},
                          {0, 260, -1, ProgramGenerator::GenUsablePar_Count},
                          {2, 5, 0, 5}};  // no vertical part: nothing
    for (const Case& c : cases) {
        pad->Set_PadX_A(c.from);
        pad->Set_PadY_A(c.from);
        pad->Wheel(c.button, c.delta);
        EXPECT_EQ(c.button == 0 ? pad->PadPC().get_Pad_XA() : pad->PadPC().get_Pad_YA(), c.to) << c.from;
    }
    EXPECT_EQ(pad->PadPC().get_Pad_XB(), 9);  // the wheel on A-X leaves B-X
    // Button 4 steps through the presets: it stops at 0, and a turn with no vertical part changes
    // nothing.
    pad->Wheel(4, -1);
    EXPECT_EQ(pad->Presets->Tag, 0);
    pad->Wheel(4, 0);
    EXPECT_EQ(pad->Presets->Tag, 0);
    pad->Wheel(4, 1);
    EXPECT_EQ(pad->Presets->Tag, 1);
    EXPECT_EQ(pad->Presets->Caption, "Oscillator Mix A2 B1 A4 B3");
}

TEST_F(PadTest, LoadedRecordsBecomeTheShownPreset) {
    pad->LoadPad(record("First", 1, 2, 3, 4));
    pad->LoadPad(record("Second", 5, 6, 7, 8));
    EXPECT_EQ(pad->PadPC().Size(), 12);
    // Each loaded record is added after the ten factory presets and shown at once, so two of them
    // end at number 12.
    EXPECT_EQ(pad->Presets->Tag, 12);
    EXPECT_EQ(pad->Presets->Caption, "Second");
    EXPECT_EQ(pad->PadPC().get_Pad_YA(), 6);
}

TEST_F(PadTest, SyncLedClearsTheMainSync) {
    services->State().Run.ParSync = true;
    // A second control on the same parts: its LED has to follow the change made through the first.
    PadControl other(parts());
    pad->ParSync->SetValue(true);
    // SetValue alone is not a click, so the signal is sent by hand.
    emit pad->ParSync->Clicked();
    EXPECT_TRUE(services->State().Run.PadSync);
    EXPECT_FALSE(services->State().Run.ParSync);
    EXPECT_TRUE(other.ParSync->Value);
}

// Writes down what the window opens, with the program it hands over.
struct OpenedTools : ToolWindows {
    QList<Tool> opened;
    QList<ToolRequest> requests;
    // Every tool exists and none is open, so a caller that asks first is told it can open one.
    bool Exists(Tool) const override { return true; }
    bool IsOpen(Tool) const override { return false; }
    void Open(Tool tool) override { opened << tool; }
    void OpenFor(Tool tool, const ToolRequest& request) override {
        opened << tool;
        requests << request;
    }
    void Raise(Tool) override {}
    void Close(Tool) override {}
};

// The pad's file in a folder of its own, under a register of its own.
class PadWindowTest : public PadTest {
protected:
    QTemporaryDir folder;
    OpenedTools tools;
    KeptFiles::Register files;
    // Only the path is built here. A test that needs the folder beforehand makes it; the first one
    // below relies on closing the window to do so.
    QString panels() const { return folder.path() + QStringLiteral("/Tessarina/"); }
    KeptFiles::Folder settings() { return {files, panels()}; }
    QString file() const { return panels() + XYPadWindow::FileName(); }
};

TEST_F(PadWindowTest, NoFileAddsNothingAndClosingWritesTheRecord) {
    XYPadWindow window(parts(), services->State().Edit(), tools, settings());
    EXPECT_EQ(window.PadPanel->PadPC().Size(), 10);
    window.close();
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), window.PadPanel->SavePad());
}

TEST_F(PadWindowTest, A150ByteFileLoadsItsFirst100) {
    QDir().mkpath(panels());
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(record("Kept", 7, 8, 9, 10) + QByteArray(50, 'z'));
    f.close();
    {
        // The inner scope ends the window without close(), so the shorter file checked below must
        // come from its destruction.
        XYPadWindow window(parts(), services->State().Edit(), tools, settings());
        EXPECT_EQ(window.PadPanel->Presets->Caption, "Kept");
        EXPECT_EQ(window.PadBlock.size(), 100);
    }
    QFile again(file());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), record("Kept", 7, 8, 9, 10));
}

TEST_F(PadWindowTest, AddToLibOpensTheLibraryDialogForACopyOfTheEditBuffer) {
    XYPadWindow window(parts(), services->State().Edit(), tools, settings());
    EditBuffer& edit = services->State().Edit();
    // No whole program in the edit buffer: nothing opens.
    edit.Clear();
    emit window.BUT_ADD->Changed();
    EXPECT_TRUE(tools.opened.isEmpty());

    QByteArray image(1024, '\x21');
    // Exactly 20 characters replace 20, which keeps the image at 1024 bytes; a shorter name would
    // shrink it.
    image.replace(ProgramFields::NameA, 20, "Pad Shaped          ");
    edit.Load(*ProgramImage::From(image));
    emit window.BUT_ADD->Changed();
    // Also guards the list access below, which needs one request.
    ASSERT_EQ(tools.opened, QList<Tool>{Tool::AddToLibrarian});
    ASSERT_TRUE(tools.requests.value(0).subject);
    // A copy: what the dialog does with it never reaches the edit buffer.
    ProgramFields copy(*tools.requests[0].subject);
    EXPECT_EQ(copy.Image().ToByteArray(), image);
    copy.SetNameA("Changed             ");
    EXPECT_EQ(edit.Program().ToByteArray(), image);
}

TEST_F(PadWindowTest, Screenshot) {
    XYPadWindow window(parts(), services->State().Edit(), tools, settings());
    window.PadPanel->Assign(0, 7);
    window.PadPanel->Pad_Drag(120, 60);
    // R12_SHOT_DIR has to be a string literal supplied by the build, as it is joined to the file
    // name at compile time. The picture is saved for viewing and compared with nothing.
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(window.grab().save(QStringLiteral(R12_SHOT_DIR "/x_y_pad.png")));
}

}  // namespace
