#pragma once
// The six menu bars of the editor. Each is built once, at its owner's first
// request (Instance()), and keeps nothing beyond its tree; the owner binds
// the item names to its handlers (MenuHandlers.h) and turns the bar into Qt
// menus with Menus::MakeQMenuBar (QtMenuBar.h).
#include "menus/MenuTree.h"

namespace Menus {

// The main editor window's bar: eight menus, no indexed set, never changed
// after it is built.
class EditorMenuBar final : public MenuBar {
public:
    static EditorMenuBar& Instance() { return SingleInstance<EditorMenuBar>(); }

protected:
    void Constructor() override;

private:
    void AddFileMenu();
    void AddEditMenu();
    void AddMidiMenu();
    void AddParametersMenu();
    void AddSnapShotMenu();
    void AddGeneratorsMenu();
    void AddOptionsMenu();
    void AddHelpMenu();
};

// The "Program Bank Manager" window's bar. Its "&File" menu is named
// ManagerFileMenu and its "&Bank" menu FileMenu. The window retitles eight
// items: three when it opens, five each time it shows a bank.
class BankManagerMenuBar final : public MenuBar {
public:
    static BankManagerMenuBar& Instance() { return SingleInstance<BankManagerMenuBar>(); }

    static constexpr const char* InstrumentName = "Rodazed 12";
    // "User 1" to "User 4" for banks 0-3, "Factory 1" to "Factory 4" for 4-7;
    // empty outside 0-7.
    static QString LongBankName(int bank);

    // When the window opens: the load, save and library-file items name the instrument.
    void ShowInstrumentName();
    // Each time the window shows a bank: five items name it. A bank outside
    // 0-7 changes nothing and returns false.
    bool ShowBank(int bank);

protected:
    void Constructor() override;

private:
    void AddFileMenu();
    void AddBankMenu();
    void AddLibrarianMenu();
    void AddMidiMenu();
    void AddGeneratorsMenu();
    void AddViewMenu();
    void AddOptionsMenu();
    void AddHelpMenu();
};

// The application object's own bar: "Edit" > "Voice".
class AppMenuBar final : public MenuBar {
public:
    static AppMenuBar& Instance() { return SingleInstance<AppMenuBar>(); }

protected:
    void Constructor() override;

private:
    void AddEditMenu();
};

// The "Bank Loader" window's bar: "&File" with three load items and "Close".
class BankLoaderMenuBar final : public MenuBar {
public:
    static BankLoaderMenuBar& Instance() { return SingleInstance<BankLoaderMenuBar>(); }

protected:
    void Constructor() override;

private:
    void AddFileMenu();
};

// The "Save As SysEx File" window's bar: "&File" > "&Quit".
class SysexSaverMenuBar final : public MenuBar {
public:
    static SysexSaverMenuBar& Instance() { return SingleInstance<SysexSaverMenuBar>(); }

protected:
    void Constructor() override;

private:
    void AddFileMenu();
};

// The "Phantom Banks" window's bar: "&File", "&Edit", "MIDI", with three
// indexed sets of eight members (member i stands for instrument bank i).
class PhantomBanksMenuBar final : public MenuBar {
public:
    static PhantomBanksMenuBar& Instance() { return SingleInstance<PhantomBanksMenuBar>(); }

    static constexpr int SetSize = 8;
    static constexpr const char* IndexedSets[3] = {"UserBankBank", "ExportBankSyx", "DumptoUserBank"};
    // The ten items shown only while the window lists the phantom banks.
    static constexpr const char* PhantomOnlyItems[10] = {
        "EditPaste",        "EditClearBank",          "sepMenu0",
        "sepMenu1",         "FileLoadBankFrom",       "FileLoadBankCollectionFile",
        "FileSaveBankCollectionFile", "EditNewCollection", "EditAddCurrentProgram",
        "EditAddIntializedbank"};

    // "U-1" to "U-4" for banks 0-3, "F-5" to "F-8" for 4-7; empty outside 0-7.
    static QString ShortBankName(int bank);

    // When the window opens: member i of each set reads "Bank " and the short
    // name of bank i.
    void ShowBankNames();
    // When the window's panel switches: the ten phantom-only items are shown
    // with the phantom banks and hidden with the factory banks.
    void ShowPhantomBanks(bool phantom);

protected:
    void Constructor() override;

private:
    void AddFileMenu();
    void AddEditMenu();
    void AddMidiMenu();
    void AddMembers(const char* under, const char* name, int first, int last,
                    const char* memberZeroText);
};

}  // namespace Menus
