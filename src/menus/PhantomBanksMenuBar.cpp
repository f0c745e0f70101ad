// The "Phantom Banks" window's bar, its bank names and its phantom-only items.
#include "menus/MenuBars.h"

#include "core/R12Sysex.h"

namespace Menus {

// Members first..last of an indexed set under one parent, in rising index
// order; member 0 carries a placeholder of its own, the others "Untitled".
void PhantomBanksMenuBar::AddMembers(const char* under, const char* name, int first, int last,
                                     const char* memberZeroText) {
    // The index is the bank number, so one call for 0-3 and another for 4-7 under different
    // parents make a single set of eight, which Item finds by name and index wherever the members
    // hang.
    for (int i = first; i <= last; ++i)
        Add(Row{under, name, i == 0 ? memberZeroText : "Untitled", "", MenuKind::Plain, i});
}

// The order of these calls is the order of the menus in the bar, and it also decides who keeps a
// shared key: Edit built before File would give "Cmd+W" to Write Program.
void PhantomBanksMenuBar::Constructor() {
    AddFileMenu();
    AddEditMenu();
    AddMidiMenu();
}

void PhantomBanksMenuBar::AddFileMenu() {
    // The rows stop at LoadFromProgramBank because its members must follow it at once and it must
    // exist before AddMembers names it as their parent.
    Add({
        {"", "FileMenu", "&File"},
        {"FileMenu", "EditNewCollection", "New Collection"},
        {"FileMenu", "FileLoadBankCollectionFile", "Load Bank Collection File", "Cmd+L"},
        {"FileMenu", "FileSaveBankCollectionFile", "Save Bank Collection File As", "Cmd+S"},
        {"FileMenu", "sepMenu0", "-"},
        {"FileMenu", "FileLoadBankFrom", "Load Banks From"},
        {"FileMenu/FileLoadBankFrom", "LoadBankFromFromFile", "From File..."},
        {"FileMenu/FileLoadBankFrom", "Separator0", "-"},
        {"FileMenu/FileLoadBankFrom", "LoadFromProgramBank", "User Bank"},
    });
    AddMembers("FileMenu/FileLoadBankFrom/LoadFromProgramBank", "UserBankBank", 0, 3, "Bank 0");
    Add({"FileMenu/FileLoadBankFrom", "LoadBanksFromFactoryBank", "Factory Bank"});
    // The same set name as under "User Bank", so one indexed handler serves both submenus. The
    // empty last argument is not used, as the range starts at 4.
    AddMembers("FileMenu/FileLoadBankFrom/LoadBanksFromFactoryBank", "UserBankBank", 4, 7, "");
    Add({
        {"FileMenu/FileLoadBankFrom", "MenuSeparator1", "-"},
        {"FileMenu/FileLoadBankFrom", "LoadFromGeneticsTopOffSpring", "Genetics Top OffSpring", "Cmd+G"},
        // An empty entry that takes no command.
        {"FileMenu/FileLoadBankFrom", "EmptyEntry", ""},
        {"FileMenu", "FileExportBankasSysExFile", "Export Bank as SysEx File "},
        {"FileMenu/FileExportBankasSysExFile", "ExportBankasSysExFileUserBank", "User Bank"},
    });
    // "Bank" and "Untitled" are placeholders that stand until ShowBankNames writes the real names.
    AddMembers("FileMenu/FileExportBankasSysExFile/ExportBankasSysExFileUserBank", "ExportBankSyx", 0, 3, "Bank");
    Add({"FileMenu/FileExportBankasSysExFile", "ExportBankasSysExFileFactoryBank", "Factory Bank"});
    AddMembers("FileMenu/FileExportBankasSysExFile/ExportBankasSysExFileFactoryBank", "ExportBankSyx", 4, 7, "");
    Add({
        {"FileMenu", "Separator", "-"},
        {"FileMenu", "FileClose", "Close", "Cmd+W"},
    });
}

// With the factory banks shown, ShowPhantomBanks leaves Copy Program, Initialize, Separator1 and
// Write Program visible here; sepMenu1 is hidden together with the two items below it, so no
// separator is left at the end.
void PhantomBanksMenuBar::AddEditMenu() {
    Add({
        {"", "EditMenu", "&Edit"},
        {"EditMenu", "EditCopyX", "Copy Program", "Cmd+C"},
        {"EditMenu", "EditPaste", "Paste Program", "Cmd+V"},
        {"EditMenu", "EditAddCurrentProgram", "Add Current Program", "Cmd+A"},
        {"EditMenu", "EditInitialize", "Initialize", "Cmd+I"},
        {"EditMenu", "Separator1", "-"},
        // Shares "Cmd+W" with Close, which is built first and keeps the key.
        {"EditMenu", "EditWriteProgram", "Write Program", "Cmd+W"},
        {"EditMenu", "sepMenu1", "-"},
        {"EditMenu", "EditClearBank", "Remove Bank"},
        {"EditMenu", "EditAddIntializedbank", "Add Intialized bank"},
    });
}

void PhantomBanksMenuBar::AddMidiMenu() {
    Add({
        {"", "MIDIMenu", "MIDI"},
        {"MIDIMenu", "MIDIDumptoUser", "Dump to User"},
    });
    // Members 0-3 hang here and 4-7 under "Dump to Factory", so the index a handler gets already
    // tells user from factory banks.
    AddMembers("MIDIMenu/MIDIDumptoUser", "DumptoUserBank", 0, 3, "Bank");
    Add({"MIDIMenu", "MIDIDumptoFactory", "Dump to Factory"});
    AddMembers("MIDIMenu/MIDIDumptoFactory", "DumptoUserBank", 4, 7, "");
}

// The number does not start again at the factory banks: bank 3 gives "U-4" and bank 5 gives "F-6".
QString PhantomBanksMenuBar::ShortBankName(int bank) {
    if (!R12Sysex::ValidBank(bank)) return {};
    return (bank < R12Sysex::FirstFactoryBank ? QStringLiteral("U-") : QStringLiteral("F-")) + QString::number(bank + 1);
}

// Needs the finished tree, since members are looked up by set name and index. Calling it again
// emits nothing while the texts are unchanged, because SetText ignores an equal text.
void PhantomBanksMenuBar::ShowBankNames() {
    for (const char* set : IndexedSets)
        for (int i = 0; i < SetSize; ++i)
            if (MenuItem* member = Item(QString::fromUtf8(set), i))
                member->SetText("Bank " + ShortBankName(i));
}

// Items are found by name anywhere in the bar, so EditNewCollection is reached although it sits in
// the File menu. Hiding FileLoadBankFrom sets the flag of that submenu holder alone; the items
// under it keep their own.
void PhantomBanksMenuBar::ShowPhantomBanks(bool phantom) {
    for (const char* name : PhantomOnlyItems)
        if (MenuItem* item = Item(QString::fromUtf8(name))) item->SetVisible(phantom);
}

}  // namespace Menus
