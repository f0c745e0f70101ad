// The patch maker: its rows step through the store, say what they do, copy
// a layer or a group into the edit buffer, and the window sends the edit
// buffer once, 200 ms after the last change.
#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "QStringPrinter.h"
#include "TestSeams.h"
#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "app/ToolsPiano.h"
#include "controls/KnobFilm.h"
#include "core/ServiceTimer.h"
#include "model/ProgramFields.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "model/R12Module.h"
#include "patchmaker/PatchRowChooser.h"
#include "patchmaker/PatchMaker.h"
#include "patchmaker/PatchRows.h"
#include "toolwin/ToolWindows.h"

namespace {

// Every byte of store program (bank, program) layer A is `a`, layer B `b`;
// the layer-A name is "Prog <bank>-<program>" blank-padded.
ProgramImage stored(int bank, int program, char a, char b) {
    QByteArray image(ProgramFields::Size, a);
    // The replacement is as long as what it replaces, so the image keeps the size that
    // ProgramImage::From is given.
    image.replace(512, 512, QByteArray(512, b));
    ProgramImage stored = ProgramImage::From(image).value();
    // The name carries the zero-based numbers while the labels count from one: slot (1, 14) is
    // named "Prog 1-14" but shown as U2 P15.
    ProgramFields(stored).SetNameA(QStringLiteral("Prog %1-%2").arg(bank).arg(program).toLatin1().leftJustified(20, ' '));
    return stored;
}

// A tool host that opens nothing and just records the requests, from Open and OpenFor alike.
// IsOpen stays false even after a request.
struct NoTools : ToolWindows {
    QList<Tool> opened;
    bool Exists(Tool) const override { return true; }
    bool IsOpen(Tool) const override { return false; }
    void Open(Tool tool) override { opened << tool; }
    void OpenFor(Tool tool, const ToolRequest&) override { opened << tool; }
    void Raise(Tool) override {}
    void Close(Tool) override {}
};

class PatchMakerTest : public ::testing::Test {
protected:
    std::unique_ptr<R12Services> services;
    ScriptedSenders senders;
    ScriptedPopup popup;
    NoTools tools;
    QList<QByteArray> dumps;  // the edit buffer as each dump carried it

    void SetUp() override {
        // The manual clock comes on before the services exist, so that time in these tests passes
        // only through ManualClock::Advance.
        ManualClock::Enable(true);
        R12Services::ResetForTests();
        services = std::make_unique<R12Services>();
        Model::State& state = services->State();
        state.Senders = &senders;
        state.Popups = &popup;
        senders.edit = [this](const ProgramImage& program, bool) { dumps << program.ToByteArray(); };
        // The fill tells where a copied byte came from: layer A gives the bank (0x10 to 0x17) and
        // layer B the program (0x40 to 0x71). Layer B's values repeat after 50 programs, so 9 and
        // 59 both read 0x49.
        for (int bank = 0; bank < 8; ++bank)
            for (int program = 0; program < 99; ++program)
                state.Store().Put(bank, program, stored(bank, program, char(0x10 + bank), char(0x40 + program % 50)));
        state.Store().ClearSlot(2, 5);
        // 0x7F occurs in neither fill, so a byte of the edit buffer that was not copied over stays
        // recognisable.
        services->State().Edit().Load(*ProgramImage::From(QByteArray(ProgramFields::Size, char(0x7F))));
    }
    void TearDown() override {
        // The services go first, while the senders and the popup they point to are still alive.
        // Left to the destructor, they would go last, being the first member declared.
        services.reset();
        R12Services::ResetForTests();
        ManualClock::Enable(false);
    }
    PatchMaker::Parts parts() { return App::PatchMakerParts(services->State(), services->Library().Library(), tools, nullptr); }
    ProgramImage& edit() { return services->State().Edit().Program(); }
    const ProgramStore& store() { return services->State().Store(); }
    // The layer-A positions of group g.
    static QList<int> groupPositions(int g) {
        QList<int> list;
        // Positions 0 to 425 are those of layer A; the same parameter of layer B lies 512 higher.
        for (int i = 0; i <= 425; ++i)
            if (R12Module::ParV[i].Group == g) list << i;
        return list;
    }
};

// Banks run 0 to 7 and programs 0 to 98, walked as one long row: (3, 98) steps on to (4, 0). At
// either end the step is refused and both numbers stay as they were.
TEST_F(PatchMakerTest, TheWheelWalksAllBanksAndStopsAtBothEnds) {
    struct Case {
        qint64 bank, program, step;
        bool moves;
        qint64 toBank, toProgram;
    };
    const Case cases[] = {{0, 0, -1, false, 0, 0}, {7, 98, 1, false, 7, 98}, {3, 98, 1, true, 4, 0},
                          {4, 0, -1, true, 3, 98}, {2, 0, -1, true, 1, 98}, {5, 98, 1, true, 6, 0},
                          {1, 14, 1, true, 1, 15}};
    for (const Case& c : cases) {
        // Copies, because Increment changes the bank and program it is given.
        qint64 bank = c.bank, program = c.program;
        EXPECT_EQ(PatchRows::Increment(bank, program, c.step), c.moves) << c.bank << " " << c.program;
        EXPECT_EQ(bank, c.toBank);
        EXPECT_EQ(program, c.toProgram);
    }
}

TEST_F(PatchMakerTest, LabelsAndMenuTags) {
    EXPECT_EQ(PatchRows::BankProg(0, 0), "U1 P1");
    EXPECT_EQ(PatchRows::BankProg(4, 9), "F1 P10");
    EXPECT_EQ(PatchRows::BankProg(7, 98), "F4 P99");
    PatchRowChooser row(store(), &popup, 3);
    int changed = 0;
    QObject::connect(&row, &PatchRowChooser::Changed, [&] { ++changed; });
    popup.fn = [](const Popup::MenuItem& root, const auto&) -> std::optional<qint64> {
        EXPECT_EQ(root.Children.size(), 8);
        EXPECT_EQ(root.Children[7].Text, "Bank F4 ");
        EXPECT_EQ(root.Children[0].Children[0].Text, "U1 P1  " + QStringLiteral("Prog 0-0").leftJustified(20));
        EXPECT_EQ(root.Children[2].Children[5].Text, "U3 P6  ");  // the empty slot: no name
        // A menu tag is bank * 100 + program, both from zero: 712 is bank 7, program 12, shown as
        // F4 P13.
        return 712;
    };
    row.resize(240, 22);
    row.Press(10);
    EXPECT_EQ(row.get_BankProg(), "F4 P13");
    EXPECT_EQ(changed, 1);
    popup.fn = nullptr;  // dismissed
    // x 202 is the last pixel that opens the menu and 203 the first of the layer box. A dismissed
    // menu changes nothing, so the count stays at 1.
    row.Press(202);
    EXPECT_EQ(changed, 1);
    row.Press(203);  // the layer box
    EXPECT_EQ(row.get_LayerName(), "B");
    row.Wheel(230, 0);  // any wheel over the box toggles
    EXPECT_EQ(row.get_LayerName(), "A");
    // Of these two wheel events one moves the row, from P13 to P14, so Changed rises from 3 to 4.
    // The two layer toggles before account for counts 2 and 3.
    row.Wheel(10, 5);
    row.Wheel(10, 0);
    EXPECT_EQ(row.get_BankProg(), "F4 P14");
    EXPECT_EQ(changed, 4);
    // Bank 7, program 13 is already the row's choice, yet selecting it again still emits Changed.
    row.SelectItem(7, 13);
    EXPECT_EQ(changed, 5);
}

TEST_F(PatchMakerTest, AGroupRowCopiesOnlyItsGroupAndSaysSo) {
    PatchMaker window(parts());
    PatchRowChooser& lpf = *window.GroupPrgA[3];
    // The source layer is set before SelectItem, which does the copying at once. The row belongs
    // to the layer A column, so bytes go from the source's layer B into layer A.
    lpf.gLayer = 1;
    const QByteArray before = edit().ToByteArray();
    lpf.SelectItem(1, 14);
    const QList<int> group = groupPositions(3);
    EXPECT_EQ(group, (QList<int>{85, 86, 87, 88, 168, 172, 176, 180, 184, 188, 192, 198}));
    const QByteArray after = edit().ToByteArray();
    // The check covers the whole image: the group's twelve positions hold 0x4E, layer B's fill for
    // program 14, and the rest, layer B included, is as before.
    for (int i = 0; i < ProgramFields::Size; ++i)
        EXPECT_EQ(after[i], group.contains(i) ? char(0x40 + 14) : before[i]) << i;
    EXPECT_EQ(window.Stat_Caption, "Replace low pass filter group in Layer A with parameters from Layer B U2 P15" +
                                       QStringLiteral("Prog 1-14").leftJustified(20));
    EXPECT_TRUE(dumps.isEmpty());
    // The send is due at exactly 200 ms: nothing at 199, one dump a millisecond later.
    ManualClock::Advance(199);
    EXPECT_TRUE(dumps.isEmpty());
    ManualClock::Advance(1);
    ASSERT_EQ(dumps.size(), 1);
    EXPECT_EQ(dumps[0], after);
    EXPECT_TRUE(window.StatH->isHidden());
}

TEST_F(PatchMakerTest, RowZeroMovesTheColumnAndEachGroupKeepsItsOwnLayer) {
    PatchMaker window(parts());
    window.GroupPrgB[16]->gLayer = 1;  // AB Mode from layer B
    PatchRowChooser& layer = *window.GroupPrgB[0];
    layer.SelectItem(4, 9);
    // Row 0 passes its bank and program down to the group rows but leaves their layers alone,
    // which is why row 16 still reads from layer B.
    for (int g : PatchRows::GroupRows) EXPECT_EQ(window.GroupPrgB[std::size_t(g)]->get_BankProg(), "F1 P10") << g;
    // Layer B: a copy of the source's layer A, but 936/937 (AB mode) from its B.
    const QByteArray image = edit().ToByteArray();
    for (int i = 0; i < 512; ++i) {
        // Positions 424 and 425 are group 16, taken from the source's layer B (0x49); the others
        // come from its layer A (0x14).
        const char expected = (i == 424 || i == 425) ? char(0x40 + 9) : char(0x10 + 4);
        if (i >= 402 && i <= 421) continue;  // the name
        EXPECT_EQ(image[512 + i], expected) << i;
    }
    // The name travels with a whole-layer copy: 402 + 512 = 914, 20 characters long.
    EXPECT_EQ(image.mid(914, 20), QByteArray("Prog 4-9").leftJustified(20));
    EXPECT_EQ(image.left(512), QByteArray(512, char(0x7F)));
    EXPECT_EQ(window.Stat_Caption, "Replace Layer B with Layer A from: F1 P10" + QStringLiteral("Prog 4-9").leftJustified(20));
    // Moving the whole column still results in a single dump.
    ManualClock::Advance(200);
    EXPECT_EQ(dumps.size(), 1);
}

// Each change starts the 200 ms again. The changes come at 0, 100 and 200 ms, so a delay counted
// from the first would already have sent before the third was made, giving two dumps. The long
// last wait also shows that the timer fires once and does not repeat.
TEST_F(PatchMakerTest, ChangesWithinTheDelayLeaveAsOneDump) {
    PatchMaker window(parts());
    window.GroupPrgA[1]->SelectItem(0, 1);
    ManualClock::Advance(100);
    window.GroupPrgA[5]->SelectItem(0, 2);
    ManualClock::Advance(100);
    window.GroupPrgB[7]->SelectItem(0, 3);
    ManualClock::Advance(1000);
    ASSERT_EQ(dumps.size(), 1);
    EXPECT_EQ(dumps[0], edit().ToByteArray());
}

TEST_F(PatchMakerTest, AnEmptySourceCopiesAndArmsNothing) {
    PatchMaker window(parts());
    const QByteArray before = edit().ToByteArray();
    // Slot (2, 5) was cleared in SetUp. Both kinds of row are tried, a group and the whole layer;
    // the caption still gives the label, with no name after it.
    window.GroupPrgA[1]->SelectItem(2, 5);
    window.GroupPrgA[0]->SelectItem(2, 5);
    EXPECT_EQ(edit().ToByteArray(), before);
    EXPECT_FALSE(window.TimerSend.IsRunning());
    EXPECT_TRUE(window.Stat_Caption.endsWith("U3 P6"));
}

TEST_F(PatchMakerTest, ClosingWithASendArmedSendsAtOnce) {
    // Made with new and not deleted here, since closing leaves the deletion to a posted event. No
    // event loop runs in the test, so sendPostedEvents carries it out, and the pointer must not be
    // used afterwards.
    auto* window = new PatchMaker(parts());
    window->GroupPrgA[2]->SelectItem(0, 7);
    window->Button(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dumps.size(), 1);
    // Well past the delay, to show that the send made on closing is not followed by a second one
    // from the timer.
    ManualClock::Advance(500);
    EXPECT_EQ(dumps.size(), 1);
}

TEST_F(PatchMakerTest, WriteOpensTheWriteWindowAndAddAppendsTheBufferToTheLibrary) {
    PatchMaker window(parts());
    edit().SetByte(ProgramFields::CategoryByte, 30);
    ProgramLibrary& library = services->Library().Library();
    const qint64 before = library.getCatSize(0);
    window.Button(1);
    window.Button(2);
    EXPECT_EQ(tools.opened, QList<Tool>{Tool::WriteProgram});
    // A category above 25 counts as 0, in the library and in the edit buffer.
    EXPECT_EQ(edit().Byte(ProgramFields::CategoryByte), 0);
    ASSERT_EQ(library.getCatSize(0), before + 1);
    // The old count is the index of the new item, which proves it was appended. The comparison
    // covers the bytes ahead of layer A's name.
    EXPECT_EQ(library.getItem(before, 0).left(ProgramFields::NameA), edit().ToByteArray().left(ProgramFields::NameA));
}

TEST_F(PatchMakerTest, Screenshot) {
    // The knob film is shared, so it is loaded only if nothing has loaded it yet.
    if (KnobFilm::KnobFilmImage_sm().isNull()) KnobFilm::Load_Knob_PH();
    ProgramFields assembled(edit());
    assembled.SetNameA("Assembled Patch     ");
    assembled.SetCat(3);
    edit() = assembled.Image();
    PatchMaker window(parts());
    window.GroupPrgA[0]->SelectItem(1, 14);
    window.GroupPrgB[0]->SelectItem(4, 9);
    window.GroupPrgB[3]->gLayer = 1;
    window.Refresh();
    window.Stat(PatchRows::StatusText(store(), window.GroupPrgA[3]->Choice(), 0));
    // Saving does not create folders, so the path has to exist first.
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(window.grab().save(QStringLiteral(R12_SHOT_DIR "/patch_maker.png")));
}

}  // namespace
