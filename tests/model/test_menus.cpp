#include <gtest/gtest.h>

#include "ParamMenus.h"
#include "R12Module.h"
#include "ValueTexts.h"

using namespace R12Module;

namespace {

QStringList texts(const Menu& m) {
    QStringList t;
    for (const auto& e : m)
        t << e.text;
    return t;
}

// Chooses the item with the given text anywhere in the menu; -1 when absent.
qint64 choose(const Menu& m, const QString& text) {
    for (const auto& e : m) {
        if (e.isSubmenu()) {
            const qint64 v = choose(e.children, text);
            if (v >= 0)
                return v;
        } else if (e.text == text) {
            return e.value;
        }
    }
    return -1;
}

class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        SetPopupService([this](const Menu& m, qint64 xOffset) {
            ++shown;
            lastOffset = xOffset;
            return answer ? answer(m) : choose(m, pick);
        });
    }
    void TearDown() override {
        SetPopupService(nullptr);
        SetPadSyncChecksHook(nullptr);
        set_PAR_SYNC(false);
    }

    QString pick;
    std::function<qint64(const Menu&)> answer;
    int shown = 0;
    qint64 lastOffset = 0;
};

}  // namespace

TEST_F(Menus, ValueMenusListTheKindsTexts) {
    const Menu shapes = ParameterMenu(TextOscShape);
    ASSERT_EQ(shapes.size(), 20);
    for (int v = 0; v < 20; ++v) {
        EXPECT_EQ(shapes[v].value, v);
        EXPECT_EQ(shapes[v].text, ValDes_OscShape(v));
        EXPECT_FALSE(shapes[v].isSubmenu());
    }
    EXPECT_EQ(texts(ParameterMenu(TextArpRange)),
              (QStringList{"1 Octave", "2 Octaves", "3 Octaves"}));
    EXPECT_EQ(texts(ParameterMenu(TextFilterMode)), (QStringList{"Lowpass", "Highpass"}));
    EXPECT_EQ(ParameterMenu(TextPitchBend).size(), 25);
    EXPECT_EQ(ParameterMenu(TextArpClock).size(), 14);   // the divider itself stops at 10
    const Menu voices = ParameterMenu(TextUnisonVoices);  // every value has a text
    ASSERT_EQ(voices.size(), 101);
    EXPECT_EQ(voices.front().text, "1 Voice");
    EXPECT_EQ(voices.back().value, 100);
    EXPECT_EQ(voices.back().text, "101 Voices");
    EXPECT_TRUE(ParameterMenu(TextNone).isEmpty());
    EXPECT_TRUE(ParameterMenu(27).isEmpty());
    EXPECT_TRUE(ParameterMenu(-1).isEmpty());
}

TEST_F(Menus, DestinationMenuLayout) {
    const Menu m = DestinationMenu();
    EXPECT_EQ(texts(m), (QStringList{"Off", "OSC", "CHARACTER", "FILTER", "VCA", "Pan",
                                     "Pan Spread", "Feedback Amount", "Feedback Tuning", "DELAY",
                                     "LFO", "ENVELOPE", "MODULATION"}));
    const std::vector<std::pair<int, std::pair<int, int>>> submenus{
        {1, {1, 30}}, {2, {31, 35}}, {3, {36, 39}}, {9, {45, 61}},
        {10, {62, 70}}, {11, {71, 88}}, {12, {89, 104}}};
    for (const auto& [index, span] : submenus) {
        const MenuEntry& s = m[index];
        ASSERT_TRUE(s.isSubmenu()) << index;
        ASSERT_EQ(s.children.size(), span.second - span.first + 1) << index;
        for (int k = 0; k < s.children.size(); ++k) {
            EXPECT_EQ(s.children[k].value, span.first + k);
            EXPECT_EQ(s.children[k].text, ValDes_Destination(span.first + k));
        }
    }
    EXPECT_EQ(m[10].children.back().text, "LPF Env Amount");
    EXPECT_EQ(m[11].children.front().text, "Amp Env Amount");
}

TEST_F(Menus, ChoosingReturnsTheItemsValue) {
    const std::pair<qint64, const char*> choices[] = {
        {TextOscShape, "Sine"}, {TextArpRange, "3 Octaves"}, {TextDestination, "Osc All FM"},
        {TextDestination, "Feedback Tuning"}, {TextDestination, "LPF Env Amount"}};
    const qint64 expected[] = {4, 2, 20, 44, 70};
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        pick = QString::fromLatin1(choices[i].second);
        EXPECT_EQ(Menu_Parameter(choices[i].first, 0, 0), expected[i]) << choices[i].second;
    }
    pick = "Whole";
    EXPECT_EQ(Menu_Parameter(TextDelaySync, 12, 0), 11);
    EXPECT_EQ(lastOffset, 12);
    EXPECT_EQ(texts(LastMenu()).size(), 12);
}

TEST_F(Menus, ValuesPastTheParameterRangeAreOfferedRaw) {
    // "P. B. Range Up" is 0-12, yet its kind lists up to 24: the menu returns
    // the raw value and the change path clamps it to the descriptor.
    Load_R12_Parameters();
    pick = "2 Octaves";
    const qint64 chosen = Menu_Parameter(ParV[74].Param, 0, 0);
    EXPECT_EQ(chosen, 24);
    EXPECT_EQ(ClampToRange(74, chosen), 12);
    EXPECT_EQ(ParV[74].Clamp(chosen), 12);
}

TEST_F(Menus, NoChoiceGivesMinusOne) {
    pick = "nothing of that name";
    EXPECT_EQ(Menu_Parameter(TextOscShape, 0, 0), -1);
    EXPECT_EQ(Menu_Destination(0, 0), -1);
    // An empty menu is not shown at all.
    shown = 0;
    EXPECT_EQ(Menu_Parameter(TextNone, 0, 0), -1);
    EXPECT_EQ(shown, 0);
    // A service answering a value the menu does not hold is no choice.
    answer = [](const Menu&) { return qint64(57); };
    EXPECT_EQ(Menu_Parameter(TextOnOff, 0, 0), -1);
    EXPECT_EQ(Menu_Parameter(TextDestination, 0, 0), 57);
    answer = [](const Menu&) { return qint64(-7); };
    EXPECT_EQ(Menu_Parameter(TextOnOff, 0, 0), -1);
    // Without a service every menu closes without a choice.
    SetPopupService(nullptr);
    EXPECT_EQ(Menu_Parameter(TextOscShape, 0, 0), -1);
}

TEST_F(Menus, LayerSyncFlagsExcludeEachOther) {
    std::vector<bool> padChecks;
    SetPadSyncChecksHook([&padChecks](bool on) { padChecks.push_back(on); });

    set_PAR_SYNC(true);
    EXPECT_TRUE(PAR_SYNC);
    EXPECT_FALSE(PadLayer_SYNC);
    set_PAD_SYNC(true);
    EXPECT_FALSE(PAR_SYNC);
    EXPECT_TRUE(PadLayer_SYNC);
    set_PAR_SYNC(false);
    EXPECT_FALSE(PAR_SYNC);
    EXPECT_FALSE(PadLayer_SYNC);
    set_PAD_SYNC(false);
    EXPECT_FALSE(PAR_SYNC);
    EXPECT_FALSE(PadLayer_SYNC);
    EXPECT_EQ(padChecks, (std::vector<bool>{false, true, false, false}));
}
