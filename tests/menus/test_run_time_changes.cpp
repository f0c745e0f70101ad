// What owners change after a bar is built: the bank manager's titles and the
// phantom banks window's bank names and phantom-only items.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "MenuRows.h"
#include "menus/MenuBars.h"

using namespace Menus;

namespace {

// Checks what a bar shows and reports after its owner calls ShowInstrumentName, ShowBank,
// ShowBankNames or ShowPhantomBanks. Each test that changes a bar builds its own with Make, so the
// shared Instance, read here only for its counts, keeps its state for other tests. Single texts
// are looked up by item name and optional index, and a name that finds nothing yields "<missing>",
// so it fails as a text mismatch instead of a null dereference. Whole menus are flattened into
// indented lists, and a QSignalSpy counts the ItemChanged reports.
QString TextOf(const MenuBar& bar, const char* name, int index = -1) {
    const MenuItem* item = bar.Item(name, index);
    return item ? item->Text() : QStringLiteral("<missing>");
}

TEST(BankManagerTitles, OpeningTheWindowNamesTheInstrument) {
    auto bar = MenuBar::Make<BankManagerMenuBar>();
    EXPECT_EQ(TextOf(*bar, "File_LoadAll"), "Load All Data");
    bar->ShowInstrumentName();
    EXPECT_EQ(TextOf(*bar, "File_LoadAll"), "Load All Rodazed 12 Data");
    EXPECT_EQ(TextOf(*bar, "File_SaveAll"), "Save All Rodazed 12 Data");
    EXPECT_EQ(TextOf(*bar, "Librarian_LoadFile"), "Load Rodazed 12 File");
}

TEST(BankManagerTitles, ShowingABankNamesItInFiveItems) {
    struct Case {
        int bank;
        const char* name;
    };
    // The rows sit on both sides of the step between groups: bank 3 is still "User 4", and at bank
    // 4 the numbering starts again with "Factory 1".
    for (const Case& c : {Case{0, "User 1"}, Case{3, "User 4"}, Case{4, "Factory 1"}, Case{5, "Factory 2"},
                          Case{7, "Factory 4"}}) {
        SCOPED_TRACE(c.bank);
        // A new bar for each row, so a title left by the row before cannot pass for this one's.
        auto bar = MenuBar::Make<BankManagerMenuBar>();
        EXPECT_TRUE(bar->ShowBank(c.bank));
        const QString name = c.name;
        EXPECT_EQ(TextOf(*bar, "Bank_LoadUserBank"), "Load to Bank " + name);
        EXPECT_EQ(TextOf(*bar, "Bank_SaveUserBank"), "Save Bank " + name);
        EXPECT_EQ(TextOf(*bar, "MIDI_TransmitUserBank"), "Transmit Bank " + name);
        EXPECT_EQ(TextOf(*bar, "MIDI_ReceiveUserBank"), "Receive Bank " + name);
        EXPECT_EQ(TextOf(*bar, "Librarian_LoadFromUserBank"), "Load From " + name + " Bank Data");
    }
}

TEST(BankManagerTitles, BankOutsideTheInstrumentChangesNothing) {
    auto bar = MenuBar::Make<BankManagerMenuBar>();
    QSignalSpy changes(bar.get(), &MenuBar::ItemChanged);
    EXPECT_FALSE(bar->ShowBank(-1));
    // Valid banks are 0 to 7, so 8 is the first one past the end.
    EXPECT_FALSE(bar->ShowBank(8));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(TextOf(*bar, "Bank_LoadUserBank"), "Load User Bank Data");
}

TEST(PhantomBar, ItemCountsPerMenu) {
    const PhantomBanksMenuBar& bar = PhantomBanksMenuBar::Instance();
    EXPECT_EQ(bar.Items().size(), 55u);
    // Counts at any depth by walking up from each item's parent; a menu is therefore not counted
    // as below itself, and an item in a submenu still counts for its top menu.
    const auto below = [&](const char* menu) {
        int n = 0;
        for (const MenuItem* item : bar.Items())
            for (const MenuItem* p = item->Parent(); p; p = p->Parent()) n += p == bar.Child(menu);
        return n;
    };
    EXPECT_EQ(below("FileMenu"), 33);
    EXPECT_EQ(below("EditMenu"), 9);
    EXPECT_EQ(below("MIDIMenu"), 10);
}

TEST(PhantomBar, OpeningTheWindowNamesTheBanksInAllThreeSets) {
    auto bar = MenuBar::Make<PhantomBanksMenuBar>();
    bar->ShowBankNames();
    // Unlike the bank manager's titles, the number runs on through both groups: index 4 is "Bank
    // F-5", not "F-1".
    const char* names[] = {"Bank U-1", "Bank U-2", "Bank U-3", "Bank U-4",
                           "Bank F-5", "Bank F-6", "Bank F-7", "Bank F-8"};
    for (const char* set : PhantomBanksMenuBar::IndexedSets)
        for (int i = 0; i < PhantomBanksMenuBar::SetSize; ++i)
            EXPECT_EQ(TextOf(*bar, set, i), names[i]) << set << " " << i;
}

// The menus as shown: the texts of the visible items under a menu, nested
// submenus included.
QStringList Shown(const MenuItem& menu) {
    // Each level of recursion puts two more spaces before a text, so "    Bank" lies two levels
    // below the menu asked for. A hidden item is skipped with everything under it, whatever its
    // children's own visibility.
    QStringList out;
    for (const auto& c : menu.Children()) {
        if (!c->Visible()) continue;
        out << c->Text();
        for (const QString& t : Shown(*c)) out << "  " + t;
    }
    return out;
}

TEST(PhantomBar, FactoryBanksHideTheTenPhantomOnlyItems) {
    auto bar = MenuBar::Make<PhantomBanksMenuBar>();
    // Taken before anything is hidden, to show later that the MIDI menu is left as it was.
    const QStringList midi = Shown(*bar->Child("MIDIMenu"));
    QSignalSpy changes(bar.get(), &MenuBar::ItemChanged);

    bar->ShowPhantomBanks(false);
    // One report for each item hidden.
    EXPECT_EQ(changes.count(), 10);
    // The bank items still read "Untitled" because ShowBankNames was not called on this bar.
    EXPECT_EQ(Shown(*bar->Child("FileMenu")),
              (QStringList{"Export Bank as SysEx File ", "  User Bank", "    Bank", "    Untitled",
                           "    Untitled", "    Untitled", "  Factory Bank", "    Untitled", "    Untitled",
                           "    Untitled", "    Untitled", "-", "Close"}));
    EXPECT_EQ(Shown(*bar->Child("EditMenu")),
              (QStringList{"Copy Program", "Initialize", "-", "Write Program"}));
    EXPECT_EQ(Shown(*bar->Child("MIDIMenu")), midi);

    bar->ShowPhantomBanks(false);  // no change, no report
    EXPECT_EQ(changes.count(), 10);

    bar->ShowPhantomBanks(true);
    // Showing them again reports the same ten items once more, 10 + 10 = 20.
    EXPECT_EQ(changes.count(), 20);
    for (const MenuItem* item : bar->Items()) EXPECT_TRUE(item->Visible()) << item->Name().toStdString();
}

TEST(PhantomBar, ShortBankNames) {
    EXPECT_EQ(PhantomBanksMenuBar::ShortBankName(0), "U-1");
    // The index counts from 0 and the name from 1, so 4 gives "F-5"; an index outside 0 to 7 gives
    // an empty text.
    EXPECT_EQ(PhantomBanksMenuBar::ShortBankName(4), "F-5");
    EXPECT_EQ(PhantomBanksMenuBar::ShortBankName(7), "F-8");
    EXPECT_EQ(PhantomBanksMenuBar::ShortBankName(8), "");
    EXPECT_EQ(PhantomBanksMenuBar::ShortBankName(-1), "");
}

}  // namespace
