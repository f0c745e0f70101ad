// The main window's command table against its menu bar.
#include <gtest/gtest.h>

#include <QSet>

#include "commands/MenuCommands.h"
#include "menus/MenuBars.h"

// Holds the static command table against the menu bar and against expected rows, without running a
// command. The first two tests compare whole sets of names, so an item added or dropped on one
// side alone fails. The others look up single rows through Find and check how ChooseProgramTarget
// turns a menu command and the view shown into a target.
TEST(MenuCommands, EveryCommandItemOfTheBarHasItsCommandAndNoOther) {
    QSet<QString> barCommands;
    for (const Menus::MenuItem* item : Menus::EditorMenuBar::Instance().Items())
        if (item->Role() == Menus::ItemRole::Command) barCommands.insert(item->Name());
    QSet<QString> tableItems;
    for (const MenuCommands::MenuCommand& e : MenuCommands::Table()) {
        // Checked before the insert, because a set would swallow the second row and the comparison
        // at the end would still pass.
        EXPECT_FALSE(tableItems.contains(QLatin1String(e.item))) << e.item << " twice";
        tableItems.insert(QLatin1String(e.item));
    }
    EXPECT_EQ(tableItems, barCommands);
}

TEST(MenuCommands, TheseHandlersActAndReportNotHandled) {
    // The handled flag is what running a row returns, not whether it did anything. The set must
    // match exactly, so a row whose flag changes has to be entered or removed here.
    const QSet<QString> notHandled = {
        "FileProgramBanks",        "ProgramLoadSingleProgram",   "ProgramSaveSingleProgram", "FileQuit",
        "EditPasteProgram",        "meuMIDISet",                 "mueMainSet",               "MIDIReceiveCurrentProgram",
        "MIDITransmitCurrentProgram", "ReceiveBankAllBanks",     "TransmitBankAllBanks",     "SnapShotAddSnapshot",
        "SnapShotViewSnapShots",   "OptionsProgramGenetics",     "OptionsMorpher",           "OptionsVPiano",
        "HelpHelpOnLine"};
    QSet<QString> found;
    for (const MenuCommands::MenuCommand& e : MenuCommands::Table())
        if (!e.handled) found.insert(QLatin1String(e.item));
    EXPECT_EQ(found, notHandled);
}

TEST(MenuCommands, ItemsReachTheirCommand) {
    using K = MenuCommands::Kind;
    using W = MenuCommands::WindowAct;
    // Rows that open no window hold this value. The loop compares the tool in every case, so it
    // has to be there even where the kind is not OpenTool.
    constexpr Tool None = Tool::MainWindow;
    // What a and b mean depends on the kind: a bank, a page, a program command or a window action.
    // Bank numbers do not start alike: loading bank U3 has 2, while transmitting bank U3 has 3.
    struct Case {
        const char* item;
        K kind;
        int a, b;
        const char* text;
        Tool tool;
    };
    // One row per kind of argument that matters.
    const Case cases[] = {
        {"FileSaveAllDataasSysexfile", K::FilesSave, 15, 98, "", None},
        {"ProgramLoadSingleProgram", K::ProgramCommand, 15, 0, "", None},
        {"EditInitializeProgram", K::ProgramCommand, 8, 0, "", None},
        {"LoadProgramBankToProgramBankU3", K::LoadBank, 2, 0, "", None},
        {"SaveProgramBankProgramBankU4", K::SaveBank, 3, 0, "Rodazed 12 Bank U4", None},
        {"FileProgramBanks", K::OpenTool, 0, 0, "", Tool::BanksView},
        {"mueMainSet", K::OpenTool, 0, 0, "", Tool::GlobalView},
        {"OptionsProgramGenetics", K::OpenTool, 0, 0, "", Tool::GeneticsView},
        {"OptionsMorpher", K::OpenTool, 0, 0, "", Tool::MorpherView},
        {"FileKelvaneBankManagerLibrarian", K::OpenTool, 0, 0, "", Tool::BankManager},
        {"SnapShotViewSnapShots", K::OpenTool, 0, 0, "", Tool::Snapshots},
        {"OptionsVPiano", K::OpenTool, 0, 0, "", Tool::PianoWindow},
        {"SnapShotAddSnapshot", K::AddSnapshot, 0, 0, "", None},
        {"PasteLayerLayerB", K::PasteLayer, 1, 0, "", None},
        {"CopyArpLayerA", K::CopyArp, 0, 0, "", None},
        {"MIDIReceiveCurrentProgram", K::RequestEditBuffer, 0, 0, "", None},
        {"MIDITransmitCurrentProgram", K::SendEditBuffer, 0, 0, "", None},
        {"ReceiveBankAllBanks", K::ReceiveBank, 10, 0, "", None},
        {"ReceiveBankProgramBankF1", K::ReceiveBank, 5, 0, "", None},
        {"TransmitBankProgramBankU3", K::TransmitBank, 3, 0, "", None},
        {"ParametersOscillators", K::PageAgain, 1, 0, "", None},
        {"ParametersLFOUnison", K::Page, 7, 0, "", None},
        {"ParametersArpeggiator", K::Page, 11, 0, "", None},
        {"ParametersArpTemplates", K::OpenTool, 0, 0, "", Tool::ArpTemplates},  // ours
        {"ParametersTheLasyChanged", K::LastChanged, 0, 0, "", None},
        {"OptionsSliders", K::Page, 0, 0, "", None},
        {"DisplayFullScreen", K::WindowAction, int(W::FullScreen), 0, "", None},
        {"FileQuit", K::WindowAction, int(W::Quit), 0, "", None},
    };
    for (const Case& c : cases) {
        const MenuCommands::MenuCommand* e = MenuCommands::Find(QLatin1String(c.item));
        // Stops the test at an unknown item, as the lines below would read through a null pointer.
        ASSERT_NE(e, nullptr) << c.item;
        EXPECT_EQ(e->kind, c.kind) << c.item;
        EXPECT_EQ(e->a, c.a) << c.item;
        EXPECT_EQ(e->b, c.b) << c.item;
        // Compares the characters, not the pointers. An empty text has to be "" in the table,
        // since a null pointer does not equal it here.
        EXPECT_STREQ(e->text, c.text) << c.item;
        EXPECT_EQ(e->tool, c.tool) << c.item;
    }
    // Names without a command give null, so callers of Find have to check before they use the row.
    EXPECT_EQ(MenuCommands::Find("FileMenu"), nullptr);
    EXPECT_EQ(MenuCommands::Find("Separator"), nullptr);
}

TEST(MenuCommands, ProgramCommandsChooseBankProgramOrEditBuffer) {
    using K = MenuCommands::Kind;
    using T = MenuCommands::ProgramTarget;
    // The browser flag decides whether bank and program are looked at. The code is the command
    // expected in the target, and 0 means that the target carries none.
    struct Case {
        K command;
        bool browser;
        qint64 bank, program;
        T::Kind kind;
        int code;
    };
    // The first row has 9/200, far outside the store, and still gives the edit buffer, because
    // without the browser the numbers are not checked. With it, 7/98 is the last slot taken and
    // 8/0 and 0/99 are refused. The final row has a valid slot but a command that is not about
    // programs.
    const Case cases[] = {
        {K::CopyProgram, false, 9, 200, T::EditBuffer, 2},
        {K::PasteProgram, false, 0, 0, T::EditBuffer, 3},
        {K::RenameProgram, false, 0, 0, T::EditBuffer, 0},
        {K::CopyProgram, true, 3, 97, T::BankProgram, 1},
        {K::PasteProgram, true, 7, 98, T::BankProgram, 4},
        {K::RenameProgram, true, 0, 0, T::BankProgram, 9},
        // Numbers from the instrument outside the store do nothing.
        {K::CopyProgram, true, 8, 0, T::Nothing, 0},
        {K::PasteProgram, true, 0, 99, T::Nothing, 0},
        {K::RenameProgram, true, -1, 5, T::Nothing, 0},
        {K::PasteProgram, true, 2, -1, T::Nothing, 0},
        {K::LastChanged, true, 0, 0, T::Nothing, 0},
    };
    for (const Case& c : cases) {
        const T t = MenuCommands::ChooseProgramTarget(c.command, c.browser, c.bank, c.program);
        EXPECT_EQ(t.kind, c.kind) << int(c.command) << " " << c.bank << "/" << c.program;
        EXPECT_EQ(t.command, c.code) << int(c.command) << " " << c.bank << "/" << c.program;
        // Bank and program are compared for a bank target only; for the other kinds this test asks
        // nothing of them.
        if (t.kind == T::BankProgram) {
            EXPECT_EQ(t.bank, c.bank);
            EXPECT_EQ(t.program, c.program);
        }
    }
}
