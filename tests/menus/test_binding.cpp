// Binding by name: every command item reaches its owner's handler under its
// name (with the member's index for an indexed set); an item whose name has
// no handler is disabled and runs nothing.
#include <gtest/gtest.h>

#include <QStringList>

#include "MenuRows.h"
#include "menus/MenuBars.h"
#include "menus/MenuHandlers.h"

using namespace Menus;

namespace {

// Records "name" or "name#index" for every handler that runs.
struct Recorder {
    // Filled in the order the handlers run, so comparing the whole list also catches a wrong
    // order, a repeat or a stray call.
    QStringList calls;

    // The handlers capture this recorder's address, so it must stay alive and in place for as long
    // as the returned set is used.
    MenuHandlers Register(const QStringList& names, const QStringList& indexed = {}) {
        MenuHandlers handlers;
        for (const QString& name : names)
            handlers.Add(name, [this, name] {
                calls << name;
                return true;
            });
        for (const QString& name : indexed)
            handlers.AddIndexed(name, [this, name](int index) {
                // The "#" form must match what Expected() builds: index 5 of DumptoUserBank is
                // recorded as "DumptoUserBank#5".
                calls << name + "#" + QString::number(index);
                return true;
            });
        return handlers;
    }
};

// Gives the text Recorder should log for an item, so a set member handled without its index shows
// up as a mismatch.
QString Expected(const MenuItem& item) {
    return item.IsIndexed() ? item.Name() + "#" + QString::number(item.Index()) : item.Name();
}

// Members of an indexed set share one name, so repeats are dropped; the order of first appearance
// is kept.
QStringList CommandNames(const MenuBar& bar) {
    QStringList names;
    for (const MenuItem* item : MenuRows::Commands(bar))
        if (!names.contains(item->Name())) names << item->Name();
    return names;
}

// Each command of the bar must be covered by bound, indexed or unbound, since the test expects any
// command not listed as unbound to run.
struct OwnerCase {
    const char* name;
    // A function rather than a reference, so the bar is first asked for when a test runs and not
    // while the static table is being initialised.
    const MenuBar& (*bar)();
    // What the owner registers: names of the bar's commands bound (all when
    // empty), indexed sets, and names no item of the bar bears.
    QStringList bound, indexed, extra;
    // These names must also be kept out of bound and indexed, because the test does not subtract
    // them. An empty bound list therefore goes with an empty unbound list.
    QStringList unbound;  // command items that stay without a handler
};

// BankLoader and SysexSaver show the extra column at work: each registers names that only fit
// another bar, and the test checks that they stay silent.
const OwnerCase kOwners[] = {
    {"MainWindow", [] () -> const MenuBar& { return EditorMenuBar::Instance(); }, {}, {},
     {"ToggleControls", "TransmitBankProgramBankF1", "TransmitBankProgramBankF2",
      "TransmitBankProgramBankF3", "TransmitBankProgramBankF4"},
     {}},
    {"BankManager", [] () -> const MenuBar& { return BankManagerMenuBar::Instance(); }, {}, {},
     {"LibrarianLoadSysexFile"}, {}},
    {"PhantomBanks", [] () -> const MenuBar& { return PhantomBanksMenuBar::Instance(); },
     {"EditAddCurrentProgram", "EditAddIntializedbank", "EditClearBank", "EditCopyX",
      "FileLoadBankCollectionFile", "EditNewCollection", "FileSaveBankCollectionFile", "EditPaste",
      "LoadFromGeneticsTopOffSpring", "FileClose", "LoadBankFromFromFile", "EditInitialize",
      "EditWriteProgram"},
     {"UserBankBank", "DumptoUserBank", "ExportBankSyx"}, {"EditRename"}, {"EmptyEntry"}},
    {"Application", [] () -> const MenuBar& { return AppMenuBar::Instance(); }, {"VoiceMenu"}, {}, {}, {}},
    {"BankLoader", [] () -> const MenuBar& { return BankLoaderMenuBar::Instance(); },
     {"FileLoadAllData", "FileLoadProgramBank", "FileLoadSysexFile"}, {}, {"FileQuit"}, {"FileClose"}},
    {"SysexSaver", [] () -> const MenuBar& { return SysexSaverMenuBar::Instance(); }, {"FileQuit"}, {},
     {"FileLoadSysexFile", "FileLoadProgramBank", "FileLoadAllData"}, {}},
};

// GoogleTest finds this by argument-dependent lookup and prints the owner's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class Binding : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(Binding, EveryBoundItemReachesItsHandlerByName) {
    const OwnerCase& owner = GetParam();
    const MenuBar& bar = owner.bar();
    Recorder recorder;
    // Falling back to all names registers plain handlers, which log no index, so it suits only a
    // bar without indexed commands.
    const QStringList bound = owner.bound.isEmpty() ? CommandNames(bar) : owner.bound;
    const MenuHandlers handlers = recorder.Register(bound + owner.extra, owner.indexed);

    QStringList expected;
    for (const MenuItem* item : MenuRows::Commands(bar)) {
        SCOPED_TRACE(item->Name().toStdString());
        // Nothing is added to expected here, so a handler that ran anyway would also break the
        // final list comparison.
        if (owner.unbound.contains(item->Name())) {
            EXPECT_FALSE(IsEnabled(*item, handlers));
            EXPECT_EQ(Choose(*item, handlers), std::nullopt);
            continue;
        }
        EXPECT_TRUE(IsEnabled(*item, handlers));
        // Choose returns an optional: an empty one compares unequal to true, so this demands both
        // that a handler ran and that it returned true.
        EXPECT_EQ(Choose(*item, handlers), true);
        expected << Expected(*item);
    }
    EXPECT_EQ(recorder.calls, expected);
    // Handlers under names that no item bears are never reached.
    for (const QString& name : owner.extra) EXPECT_FALSE(recorder.calls.contains(name)) << name.toStdString();
}

TEST_P(Binding, MenusHoldersAndSeparatorsTakeNoCommand) {
    const MenuBar& bar = GetParam().bar();
    Recorder recorder;
    QStringList all;
    // Giving non-command items a handler under their own name proves that their role, not a
    // missing handler, keeps them from running.
    for (const MenuItem* item : bar.Items()) all << item->Name();
    const MenuHandlers handlers = recorder.Register(all);
    for (const MenuItem* item : bar.Items()) {
        if (item->Role() == ItemRole::Command) continue;
        // These items count as enabled although they run nothing; only commands depend on having a
        // handler.
        EXPECT_TRUE(IsEnabled(*item, handlers));
        EXPECT_EQ(Choose(*item, handlers), std::nullopt);
    }
    EXPECT_TRUE(recorder.calls.isEmpty());
}

// The owner's name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllOwners, Binding, ::testing::ValuesIn(kOwners),
                         [](const auto& info) { return std::string(info.param.name); });

// Finds an item by the texts the user sees, menu by menu.
const MenuItem* ByTexts(const MenuBar& bar, const QStringList& texts, int nth = 0) {
    const MenuItem* at = nullptr;
    const std::vector<std::unique_ptr<MenuItem>>* level = &bar.Menus();
    for (int i = 0; i < texts.size(); ++i) {
        // Cleared at each level, so a text that is not found gives null instead of the parent
        // matched before it.
        at = nullptr;
        // Only the last level counts matches up to nth, from zero; higher levels take the first
        // match. With nth 1, the second item bearing the last text is returned.
        int seen = 0;
        for (const auto& c : *level)
            if (c->Text() == texts[i] && (i + 1 < texts.size() || seen++ == nth)) {
                at = c.get();
                break;
            }
        if (!at) return nullptr;
        level = &at->Children();
    }
    return at;
}

TEST(BindingByName, SameTextsInDifferentSubmenusReachDifferentHandlers) {
    const EditorMenuBar& bar = EditorMenuBar::Instance();
    Recorder recorder;
    // All commands are bound, so a choice routed to the wrong submenu's item would log that item's
    // name instead of finding no handler.
    const MenuHandlers handlers = recorder.Register(CommandNames(bar));
    const std::pair<QStringList, const char*> cases[] = {
        {{"&File", "Load Program Bank To", "Program Bank U3"}, "LoadProgramBankToProgramBankU3"},
        {{"&File", "Save Program Bank", "Program Bank U3"}, "SaveProgramBankProgramBankU3"},
        {{"MIDI", "Receive Bank", "Program Bank U3"}, "ReceiveBankProgramBankU3"},
        {{"MIDI", "Transmit Bank", "Program Bank U3"}, "TransmitBankProgramBankU3"},
        {{"&Edit", "Paste Layer to", "Layer B"}, "PasteLayerLayerB"},
        {{"&Edit", "Copy Arp", "Layer B"}, "CopyArpLayerB"},
        {{"Parameters", "Last Changed"}, "ParametersTheLasyChanged"},
        {{"Parameters", "Arp Templates"}, "ParametersArpTemplates"},  // ours
        {{"Sound Generators", "Morpher"}, "OptionsMorpher"},
    };
    for (const auto& [texts, name] : cases) {
        // One recorder serves all the cases, so the log is emptied to hold just the current
        // choice.
        recorder.calls.clear();
        const MenuItem* item = ByTexts(bar, texts);
        // Fatal, because the item is dereferenced next.
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(Choose(*item, handlers), true);
        EXPECT_EQ(recorder.calls, QStringList{name});
    }
}

TEST(BindingByName, SetMembersPassTheirIndex) {
    const PhantomBanksMenuBar& bar = PhantomBanksMenuBar::Instance();
    Recorder recorder;
    const MenuHandlers handlers = recorder.Register({}, {"UserBankBank", "DumptoUserBank"});
    // "Dump to Factory", second entry; "Load Banks From" > "User Bank", first entry.
    EXPECT_EQ(Choose(*bar.Child("MIDIMenu")->Child("MIDIDumptoFactory")->Children()[1], handlers), true);
    EXPECT_EQ(Choose(*ByTexts(bar, {"&File", "Load Banks From", "User Bank", "Bank 0"}), handlers), true);
    // The second entry of its submenu passes 5, not 1: the index belongs to the item within its
    // set and is not its position in the menu.
    EXPECT_EQ(recorder.calls, (QStringList{"DumptoUserBank#5", "UserBankBank#0"}));
}

TEST(BindingByName, HandlerResultIsPassedBackAndLaterRegistrationReplaces) {
    const MenuItem& quit = *EditorMenuBar::Instance().Item("FileQuit");
    MenuHandlers handlers;
    handlers.Add("FileQuit", [] { return false; });
    // A handler's false is a result of its own, distinct from the empty optional that means
    // nothing ran.
    EXPECT_EQ(Choose(quit, handlers), false);
    handlers.Add("FileQuit", [] { return true; });
    EXPECT_EQ(Choose(quit, handlers), true);
    // An empty handler replaces the working one and leaves the name as if unbound.
    handlers.Add("FileQuit", MenuHandlers::Handler{});
    EXPECT_FALSE(IsEnabled(quit, handlers));
    EXPECT_EQ(Choose(quit, handlers), std::nullopt);
}

TEST(BindingByName, PlainHandlerOnAnIndexedSetStillRuns) {
    MenuHandlers handlers;
    int runs = 0;
    // The handler takes no index, yet it is found for member 6; the counter shows that it ran
    // exactly once.
    handlers.Add("ExportBankSyx", [&] { return ++runs > 0; });
    EXPECT_EQ(Choose(*PhantomBanksMenuBar::Instance().Item("ExportBankSyx", 6), handlers), true);
    EXPECT_EQ(runs, 1);
}

}  // namespace
