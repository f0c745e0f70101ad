// The main window's command table against its menu bar.
#include <gtest/gtest.h>

#include <QSet>

#include "commands/MenuCommands.h"
#include "menus/MenuBars.h"

TEST(MenuCommands, EveryCommandItemOfTheBarHasItsCommandAndNoOther) {
    QSet<QString> barCommands;
    for (const Menus::MenuItem* item : Menus::MenuEdit::Instance().Items())
        if (item->Role() == Menus::ItemRole::Command) barCommands.insert(item->Name());
    QSet<QString> tableItems;
    for (const MenuCommands::MenuCommand& e : MenuCommands::Table()) {
        EXPECT_FALSE(tableItems.contains(QLatin1String(e.item))) << e.item << " twice";
        tableItems.insert(QLatin1String(e.item));
    }
    EXPECT_EQ(tableItems, barCommands);
}

TEST(MenuCommands, SeventeenHandlersActAndReportNotHandled) {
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
    struct Case {
        const char* item;
        K kind;
        int a, b;
        const char* text;
    };
    // One row per kind of argument that matters.
    const Case cases[] = {
        {"FileSaveAllDataasSysexfile", K::FilesSave, 15, 98, ""},
        {"ProgramLoadSingleProgram", K::ProgramList, 15, 0, ""},
        {"EditInitializeProgram", K::ProgramList, 8, 0, ""},
        {"LoadProgramBankToProgramBankU3", K::LoadBank, 2, 0, ""},
        {"SaveProgramBankProgramBankU4", K::SaveBank, 3, 0, "Rodazed 12 Bank U4"},
        {"FileProgramBanks", K::ShowView, 1, 0, ""},
        {"mueMainSet", K::ShowView, 5, 0, ""},
        {"OptionsProgramGenetics", K::AccessTool, 503, 0, ""},
        {"OptionsMorpher", K::AccessTool, 505, 0, ""},
        {"PasteLayerLayerB", K::PasteLayer, 1, 0, ""},
        {"CopyArpLayerA", K::CopyArp, 0, 0, ""},
        {"MIDITransmitCurrentProgram", K::EditorsMenu, 0, 0, "Send"},
        {"ReceiveBankAllBanks", K::ReceiveBank, 10, 0, ""},
        {"ReceiveBankProgramBankF1", K::ReceiveBank, 5, 0, ""},
        {"TransmitBankProgramBankU3", K::TransmitBank, 3, 0, ""},
        {"ParametersOscillators", K::PageAgain, 1, 0, ""},
        {"ParametersLFOUnison", K::Page, 7, 0, ""},
        {"ParametersArpeggiator", K::Page, 11, 0, ""},
        {"ParametersArpTemplates", K::ArpTemplates, 0, 0, ""},  // ours
        {"ParametersTheLasyChanged", K::LastChanged, 0, 0, ""},
        {"OptionsSliders", K::Command, 1000, 0, ""},
        {"DisplayFullScreen", K::FullScreen, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const MenuCommands::MenuCommand* e = MenuCommands::Find(QLatin1String(c.item));
        ASSERT_NE(e, nullptr) << c.item;
        EXPECT_EQ(e->kind, c.kind) << c.item;
        EXPECT_EQ(e->a, c.a) << c.item;
        EXPECT_EQ(e->b, c.b) << c.item;
        EXPECT_STREQ(e->text, c.text) << c.item;
    }
    EXPECT_EQ(MenuCommands::Find("FileMenu"), nullptr);
    EXPECT_EQ(MenuCommands::Find("UntitledSeparator"), nullptr);
}

TEST(MenuCommands, ProgramCommandsChooseBankProgramOrEditBuffer) {
    using K = MenuCommands::Kind;
    using T = MenuCommands::ProgramTarget;
    struct Case {
        K command;
        bool browser;
        qint64 bank, program;
        T::Kind kind;
        int code;
    };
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
        {K::Quit, true, 0, 0, T::Nothing, 0},
    };
    for (const Case& c : cases) {
        const T t = MenuCommands::ChooseProgramTarget(c.command, c.browser, c.bank, c.program);
        EXPECT_EQ(t.kind, c.kind) << int(c.command) << " " << c.bank << "/" << c.program;
        EXPECT_EQ(t.command, c.code) << int(c.command) << " " << c.bank << "/" << c.program;
        if (t.kind == T::BankProgram) {
            EXPECT_EQ(t.bank, c.bank);
            EXPECT_EQ(t.program, c.program);
        }
    }
}
