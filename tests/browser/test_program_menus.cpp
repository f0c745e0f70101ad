// The program and tool menus: what each row-menu item runs, which commands
// stay disabled until their window exists, and the slot checks.
#include "proto_fixture.h"
#include "commands/CommandService.h"

#include "model/InitProgram.h"
#include "model/ProgramFields.h"
#include "model/CategoryNames.h"
#include "commands/ProgramCommands.h"
#include "model/ModelState.h"
#include "protocol/ParameterPath.h"

namespace {

// Drives the row menu and the tool commands against recorders instead of real windows, then
// compares the text they leave. The fixture fills two slots, puts its own function in place of the
// popup and builds the commands on the recording windows. A test sets choice first and then calls
// RowMenu: the function keeps the menu in shown and hands choice back as the clicked item. What
// ran is read from library.calls, windows.calls and the messages in wire.
struct RecordingLibrary : ProgramCommands::Clipboard {
    QStringList calls;
    QString range;
    void CopyOne(const ProgramImage& p) override { calls << "copy " + QString::fromLatin1(p.TrimmedName()); }
    void CopyEdit() override { calls << "copy edit"; }
    void PasteToEdit() override { calls << "paste edit"; }
    bool PasteToBank(qint64 b, qint64 p) override {
        calls << QStringLiteral("paste %1 %2").arg(b).arg(p);
        return true;
    }
    // The menu test expects the whole "SOFT KEYS", so a menu that asked for the short form would
    // show "SOFT" and fail.
    QString RangeString(bool full) const override { return full ? range : range.left(4); }
};

// Has to match the text of the recording windows to the letter, since the tests compare whole
// strings.
QString opened(Tool t) { return QStringLiteral("open %1").arg(int(t)); }
QString openedFor(Tool t, qint64 bank, qint64 program, const char* name) {
    return QStringLiteral("open %1 for %2 %3 %4").arg(int(t)).arg(bank).arg(program).arg(QLatin1String(name));
}

class ProgramMenus : public ProtoTest {
protected:
    void SetUp() override {
        ProtoTest::SetUp();
        ModelAccess::SetSlot(1, 10, program(SimInstrument::makeImage(5, "  WARM BRASS  ")));
        ModelAccess::SetSlot(5, 10, program(SimInstrument::makeImage(6, "FACTORY ONE")));
        Popup::Popups() = &popup;
        // Reads choice when a menu opens, not when this is set. An empty choice stands for a
        // dismissed menu.
        popup.fn = [this](const Popup::MenuItem& root, const Popup::PopupPlace&) {
            shown = root;
            return choice;
        };
        over = std::make_unique<CommandsOver>(services->State(), toolWindows, &services->Protocol());
        programs = &over->programs;
        commands = &over->commands;
    }
    void TearDown() override {
        // The commands were built on the services' state, so they go before the base class tears
        // down. The programs and commands pointers lead into this object and are not valid
        // afterwards.
        over.reset();
        ProtoTest::TearDown();
    }
    // The texts of a shown menu, disabled items in brackets.
    QStringList texts() const {
        QStringList out;
        for (const auto& item : shown.Children) out << (item.Enabled ? item.Text : "[" + item.Text + "]");
        return out;
    }
    Popup::MenuItem shown;
    std::optional<qint64> choice;
    RecordingLibrary library;
    RecordingToolWindows& windows = toolWindows;
    std::unique_ptr<CommandsOver> over;  // over the recording windows
    ProgramCommands* programs = nullptr;
    CommandService* commands = nullptr;
};

TEST_F(ProgramMenus, RowMenuItemsFollowTheClipboardAndTheWindows) {
    programs->RowMenu(QStringLiteral("  WARM BRASS  "), 1, 10);
    // Without the library and the rename window their commands are greyed.
    EXPECT_EQ(texts(), (QStringList{"[Copy WARM BRASS]", "[Rename WARM BRASS]", "-", "Save WARM BRASS",
                                    "Load Program", "-", "Initialize "}));
    programs->SetLibrary(&library);
    windows.present = {Tool::Rename};
    programs->RowMenu(QStringLiteral("WARM BRASS"), 1, 10);
    EXPECT_FALSE(texts().join(',').contains("Paste"));  // empty clipboard
    library.range = QStringLiteral("SOFT KEYS");
    programs->RowMenu(QStringLiteral("WARM BRASS"), 1, 10);
    EXPECT_EQ(texts(), (QStringList{"Copy WARM BRASS", "Paste SOFT KEYS", "Rename WARM BRASS", "-",
                                    "Save WARM BRASS", "Load Program", "-", "Initialize "}));
}

TEST_F(ProgramMenus, EachItemRunsItsCommandOnTheSlot) {
    programs->SetLibrary(&library);
    windows.present = {Tool::Rename};
    library.range = QStringLiteral("SOFT KEYS");
    // Each row is a menu tag, a bank and the expected call; the program is 10 throughout. The tags
    // are not the command numbers of ChooseProgramTarget: tag 2 pastes to the slot, while command
    // 2 there copies the edit buffer.
    const std::tuple<qint64, qint64, QString> table[] = {
        {1, 1, "copy WARM BRASS"},
        {2, 1, "paste 1 10"},
        {4, 1, openedFor(Tool::Rename, 1, 10, "WARM BRASS")},
        {4, 5, ""},  // a factory program is offered "Rename" and it does nothing
    };
    for (auto [tag, bank, expected] : table) {
        library.calls.clear();
        windows.calls.clear();
        choice = tag;
        // The caption "X" differs from the stored name, so the "WARM BRASS" expected above has to
        // come from the slot.
        programs->RowMenu(QStringLiteral("X"), bank, 10);
        // Both recorders are joined, so a row also fails when an item makes a second call that it
        // should not.
        const QStringList calls = library.calls + windows.calls;
        EXPECT_EQ(calls.join(';'), expected) << tag << " " << bank;
    }
    choice.reset();  // dismissed
    library.calls.clear();
    programs->RowMenu(QStringLiteral("X"), 1, 10);
    EXPECT_TRUE(library.calls.isEmpty());
}

TEST_F(ProgramMenus, InitializeWritesAWholeInitialProgramToTheSlot) {
    wire.clear();
    choice = 7;
    programs->RowMenu(QStringLiteral("WARM BRASS"), 1, 10);
    EXPECT_EQ(*ModelAccess::Slot(1, 10), InitProgram::Initial());
    ASSERT_EQ(wire.sent().size(), 1);
    // After the four header bytes f0 01 2a 02 come the bank, 01, and the program, 0a for 10.
    EXPECT_EQ(wire.sent()[0].left(6).toHex(), QByteArray("f0012a02010a"));
}

TEST_F(ProgramMenus, SlotCommandsCheckTheSlotFirst) {
    programs->SetLibrary(&library);
    windows.present = {Tool::Rename};
    wire.clear();
    // Code, bank and program. Banks run from 0 to 7 and programs from 0 to 98, so 8, 99 and -1 lie
    // just outside. The last two rows name a filled slot, so there it is the code itself that is
    // refused.
    const std::tuple<qint64, qint64, qint64> table[] = {
        {1, 8, 0}, {1, 0, 99}, {1, 2, 50},  // copy: outside, outside, an empty slot
        {4, -1, 0}, {5, 9, 9}, {5, 2, 50}, {7, 8, 0}, {7, 0, 99}, {9, 0, 99}, {9, 2, 50}, {10, 1, 10}, {13, 1, 10},
    };
    for (auto [code, bank, prog] : table) EXPECT_FALSE(programs->Run(code, bank, prog)) << code;
    EXPECT_TRUE(library.calls.isEmpty());
    EXPECT_TRUE(windows.calls.isEmpty());
    EXPECT_TRUE(wire.sent().isEmpty());
}

TEST_F(ProgramMenus, EditTakesTheCurrentBankProgramNotTheArguments) {
    // The current program is 5/10 and the arguments say 1/10. Both slots are filled with different
    // images, so the edit buffer shows which one was used.
    CurrentProgram::Bank() = 5;
    CurrentProgram::Program() = 10;
    wire.clear();
    EXPECT_TRUE(programs->Run(11, 1, 10));
    EXPECT_EQ(editImage(), ModelAccess::Slot(5, 10)->ToByteArray());
    ASSERT_EQ(wire.sent().size(), 1);
    EXPECT_EQ(wire.sent()[0].size(), 1176);
}

TEST_F(ProgramMenus, ToolsOpenOnlyWhenTheirWindowExists) {
    commands->ByCode(501);
    EXPECT_FALSE(commands->CodeEnabled(501));
    EXPECT_TRUE(windows.calls.isEmpty());
    windows.present = {Tool::BankManager, Tool::PianoWindow};
    // Only 501 opens a window here: 508 names a tool that is not present, and 502 and 0 name none.
    // Of the names below, "Pad" lacks its window and "Controls" has no action.
    for (qint64 code : {501, 508, 502, 0}) commands->ByCode(code);
    commands->ByName(QStringLiteral("Piano"));
    commands->ByName(QStringLiteral("Pad"));
    commands->ByName(QStringLiteral("Controls"));
    EXPECT_EQ(windows.calls, (QStringList{opened(Tool::BankManager), opened(Tool::PianoWindow)}));
}

TEST_F(ProgramMenus, TheCommandDispatcherReachesTheToolMenus) {
    wire.clear();
    commands->Dispatch(71);  // "Receive"
    ASSERT_EQ(wire.sent().size(), 1);
    EXPECT_EQ(wire.sent()[0].toHex(), QByteArray("f0012a06f7"));
}

}  // namespace
