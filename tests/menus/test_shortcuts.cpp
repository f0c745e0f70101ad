// Shortcut texts to keys, and one key for one item in every bar.
#include <gtest/gtest.h>

#include <QSet>

#include "MenuRows.h"
#include "menus/MenuBars.h"
#include "menus/MenuShortcut.h"

using namespace Menus;

namespace {

// Checks how a shortcut text becomes a key combination and which item of a bar may use it. The
// tests build on each other: ModifiersOf translates one modifier word, KeyFor a whole text, and
// LiveKey tells the key an item really holds in its bar, which is none when it has no text or an
// earlier item took the key. Both translations depend on the platform, so most checks name it
// instead of relying on the machine that runs them. Only the phantom bar is changed here, and on
// an instance of the test's own.
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Alt = Qt::AltModifier;
constexpr auto Meta = Qt::MetaModifier;

// One text with the modifiers expected on each platform; the key itself is the same on both.
struct KeyCase {
    const char* text;
    Qt::KeyboardModifiers onMac;
    Qt::KeyboardModifiers elsewhere;
    Qt::Key key;
};

// Only the "Control+" rows differ by platform: "Control+O" is Meta+O on macOS and Ctrl+Alt+O
// elsewhere, while "Cmd+O" would be Ctrl+O on both, so the two never meet.
const KeyCase kKeys[] = {
    {"Cmd+Q", Ctrl, Ctrl, Qt::Key_Q},
    {"Cmd+0", Ctrl, Ctrl, Qt::Key_0},  // the digit, not the letter O
    {"Cmd+'", Ctrl, Ctrl, Qt::Key_Apostrophe},
    {"Cmd+Shift+P", Ctrl | Shift, Ctrl | Shift, Qt::Key_P},
    {"Cmd+Shift+Option+L", Ctrl | Shift | Alt, Ctrl | Shift | Alt, Qt::Key_L},
    {"Control+O", Meta, Ctrl | Alt, Qt::Key_O},
    {"Control+X", Meta, Ctrl | Alt, Qt::Key_X},
};

TEST(ShortcutKeys, EachFormMapsToItsKeysOnBothPlatforms) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KeyFor(c.text, KeyPlatform::MacOS), QKeyCombination(c.onMac, c.key));
        EXPECT_EQ(KeyFor(c.text, KeyPlatform::Other), QKeyCombination(c.elsewhere, c.key));
    }
}

TEST(ShortcutKeys, ModifierWordTable) {
    EXPECT_EQ(ModifiersOf("Cmd", KeyPlatform::Other), Ctrl);
    EXPECT_EQ(ModifiersOf("Shift", KeyPlatform::Other), Shift);
    EXPECT_EQ(ModifiersOf("Option", KeyPlatform::Other), Alt);
    // One word gives two modifiers here, because plain Ctrl already stands for "Cmd" on this
    // platform.
    EXPECT_EQ(ModifiersOf("Control", KeyPlatform::Other), Ctrl | Alt);
    EXPECT_EQ(ModifiersOf("Cmd", KeyPlatform::MacOS), Ctrl);  // Qt's Ctrl is the Command key there
    EXPECT_EQ(ModifiersOf("Control", KeyPlatform::MacOS), Meta);
    // The words are matched exactly: the Alt modifier is written "Option", and case counts. An
    // unknown word gives nullopt, which differs from an empty set of modifiers.
    EXPECT_EQ(ModifiersOf("Alt", KeyPlatform::Other), std::nullopt);
    EXPECT_EQ(ModifiersOf("cmd", KeyPlatform::Other), std::nullopt);
}

TEST(ShortcutKeys, TextsNotOfTheFormGiveNoKey) {
    // These pin the form down: modifiers in the order Cmd, Shift, Option, none twice, "Control"
    // not combined with the others, then exactly one key character. Lower case, a space and a
    // second plus sign are not accepted as that character.
    for (const char* text : {"", "Q", "Cmd+", "Cmd+QQ", "Cmd+q", "Cmd+Cmd+Q", "Shift+Cmd+Q",
                             "Option+Shift+Q", "Control+Shift+Q", "Cmd+Control+Q", "Alt+Q", "Cmd++",
                             "Cmd+ ", "+Q"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(KeyFor(text, KeyPlatform::Other), std::nullopt);
        EXPECT_EQ(KeyFor(text, KeyPlatform::MacOS), std::nullopt);
    }
}

// Every shortcut text the bars use names a key of its own on both platforms:
// in particular no "Control+" key falls on a "Cmd+" key.
TEST(ShortcutKeys, EveryTextInUseHasItsOwnKey) {
    // The list is kept by hand and nothing here compares it with the bars, so a shortcut text new
    // to a bar has to be added for this test to cover it.
    const char* texts[] = {
        "Cmd+'", "Cmd+0", "Cmd+A", "Cmd+B", "Cmd+C", "Cmd+E", "Cmd+F", "Cmd+G", "Cmd+I",
        "Cmd+L", "Cmd+M", "Cmd+N", "Cmd+O", "Cmd+P", "Cmd+Q", "Cmd+R", "Cmd+S", "Cmd+T",
        "Cmd+V", "Cmd+W", "Cmd+Shift+G", "Cmd+Shift+L", "Cmd+Shift+M", "Cmd+Shift+O",
        "Cmd+Shift+P", "Cmd+Shift+S", "Cmd+Shift+Option+A", "Cmd+Shift+Option+C",
        "Cmd+Shift+Option+D", "Cmd+Shift+Option+E", "Cmd+Shift+Option+L", "Cmd+Shift+Option+N",
        "Cmd+Shift+Option+V", "Cmd+Shift+Option+X", "Control+A", "Control+C", "Control+E",
        "Control+L", "Control+M", "Control+O", "Control+S", "Control+V", "Control+X"};
    for (KeyPlatform platform : {KeyPlatform::MacOS, KeyPlatform::Other}) {
        // Started afresh for each platform, since "Cmd+Q" rightly gives the same key on both.
        QSet<int> keys;
        for (const char* text : texts) {
            const auto key = KeyFor(text, platform);
            // Stops the test here because the lines below dereference the key.
            ASSERT_TRUE(key) << text;
            // toCombined packs key and modifiers into one int, so "Cmd+G" and "Cmd+Shift+G" count
            // as different.
            EXPECT_FALSE(keys.contains(key->toCombined())) << text;
            keys.insert(key->toCombined());
        }
    }
}

// No two live items of a bar share a key, on either platform and with the
// phantom bar's items shown or hidden.
void ExpectLiveKeysUnique(const MenuBar& bar) {
    for (KeyPlatform platform : {KeyPlatform::MacOS, KeyPlatform::Other}) {
        // Maps a combined key to the name of the item holding it, so that a failure can name both
        // items.
        QHash<int, QString> holder;
        for (const MenuItem* item : bar.Items()) {
            // A hidden item is left out, so it may have the same key as a visible one without
            // failing the check.
            if (!item->Visible()) continue;
            const auto key = bar.LiveKey(*item, platform);
            if (!key) continue;
            EXPECT_FALSE(holder.contains(key->toCombined()))
                << item->Name().toStdString() << " and " << holder.value(key->toCombined()).toStdString();
            holder.insert(key->toCombined(), item->Name());
        }
    }
}

TEST(LiveKeys, NoTwoItemsOfABarShareAKey) {
    ExpectLiveKeysUnique(EditorMenuBar::Instance());
    ExpectLiveKeysUnique(BankManagerMenuBar::Instance());
    ExpectLiveKeysUnique(AppMenuBar::Instance());
    ExpectLiveKeysUnique(BankLoaderMenuBar::Instance());
    ExpectLiveKeysUnique(SysexSaverMenuBar::Instance());
    // A bar of its own, because hiding items on the shared Instance would carry over into the
    // other tests that read it.
    auto phantom = MenuBar::Make<PhantomBanksMenuBar>();
    ExpectLiveKeysUnique(*phantom);
    phantom->ShowPhantomBanks(false);
    ExpectLiveKeysUnique(*phantom);
}

// Of two items with one shortcut text the first built keeps the key and the
// second has none; both keep their text.
TEST(LiveKeys, FirstItemBuiltKeepsASharedShortcut) {
    struct Pair {
        const MenuBar& bar;
        const char* keeps;
        const char* loses;
        const char* text;
        Qt::Key key;
    };
    // In the editor's bar both items say "Cmd+Shift+P", but only SoundGeneratorsPatchMaker answers
    // to it; OptionsXYPad merely displays it.
    const Pair pairs[] = {
        {EditorMenuBar::Instance(), "SoundGeneratorsPatchMaker", "OptionsXYPad", "Cmd+Shift+P", Qt::Key_P},
        {PhantomBanksMenuBar::Instance(), "FileClose", "EditWriteProgram", "Cmd+W", Qt::Key_W},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.loses);
        const MenuItem* keeps = p.bar.Item(p.keeps);
        const MenuItem* loses = p.bar.Item(p.loses);
        EXPECT_EQ(keeps->Shortcut(), p.text);
        EXPECT_EQ(loses->Shortcut(), p.text);
        EXPECT_EQ(p.bar.LiveKey(*keeps), KeyFor(p.text));
        EXPECT_EQ(p.bar.LiveKey(*loses), std::nullopt);
        // Ties the text to a definite key, as the comparison above only sets LiveKey against
        // KeyFor's own answer.
        EXPECT_EQ(KeyFor(p.text)->key(), p.key);
    }
}

// Every other shortcut of every bar reaches its item.
TEST(LiveKeys, EveryOtherShortcutIsLive) {
    // The casts give the braced list a single element type; pointers to four different bar classes
    // would not deduce one.
    for (const MenuBar* bar : {static_cast<const MenuBar*>(&EditorMenuBar::Instance()),
                               static_cast<const MenuBar*>(&BankManagerMenuBar::Instance()),
                               static_cast<const MenuBar*>(&PhantomBanksMenuBar::Instance()),
                               static_cast<const MenuBar*>(&SysexSaverMenuBar::Instance())}) {
        for (const MenuItem* item : bar->Items()) {
            // Leaves out the two items that lose their key to an earlier one. EditWriteProgram is
            // excused in the phantom bar alone, so an item of that name in another bar must still
            // have its key.
            if (item->Shortcut().isEmpty() || item->Name() == "OptionsXYPad" ||
                (item->Name() == "EditWriteProgram" && bar == &PhantomBanksMenuBar::Instance()))
                continue;
            EXPECT_EQ(bar->LiveKey(*item), KeyFor(item->Shortcut())) << item->Name().toStdString();
        }
    }
}

// Items without a shortcut text take no key on either platform.
TEST(LiveKeys, ItemsWithoutShortcutTakeNoKey) {
    const EditorMenuBar& bar = EditorMenuBar::Instance();
    for (const char* name : {"FileLoadAllRodazed12Data", "EditSwapLayers", "ParametersArpTemplates" /* ours */}) {
        const MenuItem* item = bar.Item(name);
        // A misspelt name must stop the test before the item is dereferenced.
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->Shortcut().isEmpty()) << name;
        for (KeyPlatform platform : {KeyPlatform::MacOS, KeyPlatform::Other})
            EXPECT_EQ(bar.LiveKey(*item, platform), std::nullopt) << name;
    }
}

TEST(LiveKeys, ParameterPagesAndEditCommandsStayApart) {
    const EditorMenuBar& bar = EditorMenuBar::Instance();
    // Each pair names two items whose keys share the letter and differ only in modifiers.
    const std::pair<const char*, const char*> pairs[] = {
        {"ParametersCharacter", "EditCopyProgram"},   {"ParametersVCALPFHPF", "EditPasteProgram"},
        {"ParametersArpeggiator", "SnapShotAddSnapshot"}, {"ParametersModulation", "meuMIDISet"},
        {"ParametersLFOUnison", "FileKelvaneBankManagerLibrarian"},
        {"OptionsSliders", "ProgramSaveSingleProgram"}};
    for (const auto& [control, cmd] : pairs) {
        // Asked for the non-Mac platform, where the two forms lie closest: "Control" becomes
        // Ctrl+Alt and "Cmd" Ctrl, while on macOS they have no modifier in common.
        const auto a = bar.LiveKey(*bar.Item(control), KeyPlatform::Other);
        const auto b = bar.LiveKey(*bar.Item(cmd), KeyPlatform::Other);
        // Both keys must exist, as the next line dereferences them.
        ASSERT_TRUE(a && b) << control;
        EXPECT_EQ(a->key(), b->key()) << control;
        // Compares modifiers and letter together; with the letters equal, the modifiers alone must
        // tell the two apart.
        EXPECT_NE(a, b) << control;
    }
}

}  // namespace
