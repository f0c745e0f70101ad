/*
 * Checks the menus that offer parameter values: which entries each kind of text lists, how
 * destinations are grouped into submenus, and which value comes back from a choice. A scripted
 * pop-up stands in for the real one, so a test names an entry or supplies an answer and then sees
 * what the menu functions make of it. A choice comes back as the entry's tag, and -1 means nothing
 * was chosen. The layer sync flags are tested here too; they live in shared state, so the fixture
 * clears them after each test.
 */
#include <gtest/gtest.h>
#include "model/ModelState.h"
#include "model/ModelEvents.h"
#include "TestSeams.h"

#include "model/ParamMenus.h"
#include "model/R12Module.h"
#include "model/ValueTexts.h"

using namespace R12Module;

namespace {

// Reads the top level only; a submenu counts as one entry, by its heading.
QStringList texts(const MenuItem& m) {
    QStringList t;
    for (const auto& e : m.Children)
        t << e.Text;
    return t;
}

// Chooses the item with the given text anywhere in the menu; none when absent.
std::optional<qint64> choose(const MenuItem& m, const QString& text) {
    // Searches depth first and takes the first match. An entry with children is only searched, so
    // a heading such as "OSC" is never chosen by its own text. Whether an entry is enabled is not
    // looked at.
    for (const auto& e : m.Children) {
        if (!e.Children.isEmpty()) {
            if (const auto v = choose(e, text))
                return v;
        } else if (e.Text == text) {
            return e.Tag;
        }
    }
    return std::nullopt;
}

// Records each menu shown and answers it. A test sets pick to choose by text, or answer to return
// a value of its own, which need not be in the menu; answer wins when both are set.
class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        popup.fn = [this](const MenuItem& m, const Popup::PopupPlace& where) {
            ++shown;
            lastOffset = where.LeftShift;
            lastMenu = m;
            return answer ? answer(m) : choose(m, pick);
        };
        // Installs the scripted pop-up from here until TearDown resets the scope; the optional
        // makes that span explicit.
        menus.emplace(Popup::Popups(), &popup);
    }
    void TearDown() override {
        menus.reset();
        // Switching this flag off clears the pad flag as well, so neither reaches the next test.
        set_PAR_SYNC(false);
    }

    ScriptedPopup popup;
    std::optional<SeamScope<Popup::PopupMenu>> menus;

    QString pick;
    std::function<std::optional<qint64>(const MenuItem&)> answer;
    int shown = 0;
    qint64 lastOffset = 0;
    MenuItem lastMenu;
    Popup::PopupMenu* popups = &popup;
};

}  // namespace

TEST_F(Menus, ValueMenusListTheKindsTexts) {
    const QList<MenuItem> shapes = ParameterMenu(TextOscShape).Children;
    ASSERT_EQ(shapes.size(), 20);
    // The tag is the value itself, equal to the row here, so a choice needs no translation.
    for (int v = 0; v < 20; ++v) {
        EXPECT_EQ(shapes[v].Tag, v);
        EXPECT_EQ(shapes[v].Text, ValDes_OscShape(v));
        EXPECT_TRUE(shapes[v].Children.isEmpty());
    }
    EXPECT_EQ(texts(ParameterMenu(TextArpRange)),
              (QStringList{"1 Octave", "2 Octaves", "3 Octaves"}));
    EXPECT_EQ(texts(ParameterMenu(TextFilterMode)), (QStringList{"Lowpass", "Highpass"}));
    EXPECT_EQ(ParameterMenu(TextPitchBend).Children.size(), 25);
    EXPECT_EQ(ParameterMenu(TextArpClock).Children.size(), 14);  // the divider stops at 10
    // Values count from 0 and texts from 1: tag 100 reads "101 Voices".
    const QList<MenuItem> voices = ParameterMenu(TextUnisonVoices).Children;  // all have texts
    ASSERT_EQ(voices.size(), 101);
    EXPECT_EQ(voices.front().Text, "1 Voice");
    EXPECT_EQ(voices.back().Tag, 100);
    EXPECT_EQ(voices.back().Text, "101 Voices");
    // A kind without a list, or a number that is no kind, gives an empty menu.
    EXPECT_TRUE(ParameterMenu(TextNone).Children.isEmpty());
    EXPECT_TRUE(ParameterMenu(27).Children.isEmpty());
    EXPECT_TRUE(ParameterMenu(-1).Children.isEmpty());
}

TEST_F(Menus, DestinationMenuLayout) {
    const MenuItem m = DestinationMenu();
    EXPECT_EQ(texts(m), (QStringList{"Off", "OSC", "CHARACTER", "FILTER", "VCA", "Pan",
                                     "Pan Spread", "Feedback Amount", "Feedback Tuning", "DELAY",
                                     "LFO", "ENVELOPE", "MODULATION"}));
    // Each entry is a top-level row with the first and last value of its submenu. The values
    // missing between the spans, 0 and 40 to 44, are the plain entries "Off" and "VCA" to
    // "Feedback Tuning". Together they cover 0 to 104 without a gap, so inserting a destination
    // shifts every span after it.
    const std::vector<std::pair<int, std::pair<int, int>>> submenus{
        {1, {1, 30}}, {2, {31, 35}}, {3, {36, 39}}, {9, {45, 61}},
        {10, {62, 70}}, {11, {71, 88}}, {12, {89, 104}}};
    for (const auto& [index, span] : submenus) {
        const MenuItem& s = m.Children[index];
        ASSERT_EQ(s.Children.size(), span.second - span.first + 1) << index;
        for (int k = 0; k < s.Children.size(); ++k) {
            EXPECT_EQ(s.Children[k].Tag, span.first + k);
            EXPECT_EQ(s.Children[k].Text, ValDes_Destination(span.first + k));
        }
    }
    for (int index : {0, 4, 5, 6, 7, 8})
        EXPECT_TRUE(m.Children[index].Children.isEmpty()) << index;
    EXPECT_EQ(m.Children[4].Tag, 40);
    EXPECT_EQ(m.Children[10].Children.back().Text, "LPF Env Amount");
    EXPECT_EQ(m.Children[11].Children.front().Text, "Amp Env Amount");
}

TEST_F(Menus, ChoosingReturnsTheItemsValue) {
    const std::pair<qint64, const char*> choices[] = {
        {TextOscShape, "Sine"}, {TextArpRange, "3 Octaves"}, {TextDestination, "Osc All FM"},
        {TextDestination, "Feedback Tuning"}, {TextDestination, "LPF Env Amount"}};
    // For destinations the tag is the overall value, not the row in the submenu: "LPF Env Amount"
    // is the ninth entry of "LFO", whose span starts at 62, so it gives 62 + 8 = 70.
    const qint64 expected[] = {4, 2, 20, 44, 70};
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        pick = QString::fromLatin1(choices[i].second);
        EXPECT_EQ(Menu_Parameter(popups, choices[i].first, 0, 0), expected[i]) << choices[i].second;
    }
    pick = "Whole";
    // The third argument, 12, reaches the pop-up as its left shift.
    EXPECT_EQ(Menu_Parameter(popups, TextDelaySync, 12, 0), 11);
    EXPECT_EQ(lastOffset, 12);
    EXPECT_EQ(texts(lastMenu).size(), 12);
}

TEST_F(Menus, ValuesPastTheParameterRangeAreOfferedRaw) {
    // "P. B. Range Up" is 0-12, yet its kind lists up to 24: the menu returns
    // the raw value and the change path clamps it to the descriptor.
    Load_R12_Parameters();
    pick = "2 Octaves";
    const qint64 chosen = Menu_Parameter(popups, ParV[74].Param, 0, 0);
    EXPECT_EQ(chosen, 24);
    // Both ways of clamping have to agree: 24 becomes the parameter's maximum, 12.
    EXPECT_EQ(ClampToRange(74, chosen), 12);
    EXPECT_EQ(ParV[74].Clamp(chosen), 12);
}

TEST_F(Menus, NoChoiceGivesMinusOne) {
    pick = "nothing of that name";
    EXPECT_EQ(Menu_Parameter(popups, TextOscShape, 0, 0), -1);
    EXPECT_EQ(Menu_Destination(popups, 0, 0), -1);
    // An empty menu is not shown at all.
    shown = 0;
    EXPECT_EQ(Menu_Parameter(popups, TextNone, 0, 0), -1);
    EXPECT_EQ(shown, 0);
    // A service answering a value the menu does not hold is no choice.
    answer = [](const MenuItem&) { return std::optional<qint64>(57); };
    EXPECT_EQ(Menu_Parameter(popups, TextOnOff, 0, 0), -1);
    // The same 57 counts here because it is a destination, inside the "DELAY" span 45 to 61. The
    // check of an answer therefore has to look into submenus, not just the top level.
    EXPECT_EQ(Menu_Parameter(popups, TextDestination, 0, 0), 57);
    answer = [](const MenuItem&) { return std::optional<qint64>(-7); };
    EXPECT_EQ(Menu_Parameter(popups, TextOnOff, 0, 0), -1);
    answer = [](const MenuItem&) { return std::optional<qint64>(); };
    EXPECT_EQ(Menu_Destination(popups, 0, 0), -1);
    // Without a pop-up menu every menu closes without a choice.
    EXPECT_EQ(Menu_Parameter(nullptr, TextOscShape, 0, 0), -1);
}

TEST_F(Menus, LayerSyncFlagsExcludeEachOther) {
    // Declared before the context object, so the connection ends before the vector it writes to is
    // gone.
    std::vector<bool> padChecks;
    QObject context;
    QObject::connect(&Model::Current().Events(), &ModelEvents::padSyncChecks, &context,
                     [&padChecks](bool on) { padChecks.push_back(on); });

    // Switching one flag on switches the other off, and switching either off leaves both off.
    set_PAR_SYNC(true);
    EXPECT_TRUE(PAR_SYNC());
    EXPECT_FALSE(PadLayer_SYNC());
    set_PAD_SYNC(true);
    EXPECT_FALSE(PAR_SYNC());
    EXPECT_TRUE(PadLayer_SYNC());
    set_PAR_SYNC(false);
    EXPECT_FALSE(PAR_SYNC());
    EXPECT_FALSE(PadLayer_SYNC());
    set_PAD_SYNC(false);
    EXPECT_FALSE(PAR_SYNC());
    EXPECT_FALSE(PadLayer_SYNC());
    // Each setter call announces the pad flag once, even when it hasn't changed: the last call
    // repeats false.
    EXPECT_EQ(padChecks, (std::vector<bool>{false, true, false, false}));
}

// A parameter's value menu lists every text of its kind, but the values
// outside the parameter's range are disabled and can't be chosen: "50 Voices"
// on a parameter of 0-11 never comes back as a choice.
TEST_F(Menus, ValueMenuOfAParameterDisablesValuesOutsideItsRange) {
    const MenuItem m = ParameterMenu(TextUnisonVoices, 0, 11);
    ASSERT_EQ(m.Children.size(), 101);
    for (const MenuItem& e : m.Children)
        EXPECT_EQ(e.Enabled, e.Tag <= 11) << e.Text.toStdString();

    // Both ends of the range belong to it: 3 and 5 stay enabled, 2 and 6 don't.
    const MenuItem shifted = ParameterMenu(TextOscShape, 3, 5);
    EXPECT_FALSE(shifted.Children[2].Enabled);
    EXPECT_TRUE(shifted.Children[3].Enabled);
    EXPECT_TRUE(shifted.Children[5].Enabled);
    EXPECT_FALSE(shifted.Children[6].Enabled);

    const struct { const char* text; qint64 expected; } picks[] = {
        {"12 Voices", 11}, {"50 Voices", -1}, {"1 Voice", 0}};
    // The script does pick "50 Voices", tag 49, although it is disabled, so the menu function
    // itself has to turn it into -1. "1 Voice" gives 0, which is a real choice and must not be
    // taken for none.
    for (const auto& p : picks) {
        pick = QString::fromLatin1(p.text);
        EXPECT_EQ(Menu_ParameterInRange(popups, TextUnisonVoices, 0, 11, 0), p.expected) << p.text;
    }
}
