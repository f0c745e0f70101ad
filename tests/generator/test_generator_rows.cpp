// The generator's row list, its parameter menu and the bounded random draw.
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <limits>
#include <vector>

#include "ScriptedRandom.h"
#include "TestSeams.h"
#include "model/PopupMenus.h"
#include "generator/GeneratorRoot.h"
#include "generator/ProgramGenerator.h"
#include "model/ModelState.h"


namespace {

// The expected values of one row: its caption, the byte it edits and its filter group. The row
// number is not stored, as it is the entry's position in kGoldenRows, so entries can't be
// reordered without changing what they claim.
struct GoldenRow {
    const char* name;
    int byte;
    int group;
};
constexpr GoldenRow kGoldenRows[] = {
#include "generator_rows.inc"
};

// One run of menu items that share the same captions above them. An empty sub means the rows sit
// directly under the section; it must not be null, because the menu test reads its first
// character.
struct GoldenSection {
    const char* section;
    const char* sub;
    std::vector<int> rows;
};
std::vector<GoldenSection> goldenMenu() {
    return {
#include "generator_menu.inc"
    };
}

class GeneratorRows : public ::testing::Test {
protected:
    // The scope must stay above the generators: they are built from its store and parameter table,
    // and members are destroyed in reverse order, so the model state outlives them.
    Model::StateScope scope;
    GeneratorRoot generators{scope.state().Store(), scope.state().Params(), Core::Current().LoadFlag};
    ProgramGenerator& gen = generators.GeneticsGenerator();
};

TEST_F(GeneratorRows, ListIsTheGoldenTableRowForRow) {
    // This stops the test on a size mismatch, since the loop below indexes the golden table with
    // the generator's row numbers.
    ASSERT_EQ(std::size(kGoldenRows), size_t(ProgramGenerator::RowCount));
    // Both constants are the highest row number, not a number of rows. Rows 0 to 266 make 267 rows
    // and rows 0 to 246 make 247 parameter rows, which is why loops over them use <=.
    EXPECT_EQ(ProgramGenerator::GenPar_Count, 266);
    EXPECT_EQ(ProgramGenerator::GenUsablePar_Count, 246);
    for (int r = 0; r < ProgramGenerator::RowCount; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(gen.GenPar_Desc(r), QString::fromLatin1(kGoldenRows[r].name));
        EXPECT_EQ(gen.GenPar_Inx(r), kGoldenRows[r].byte);
        EXPECT_EQ(gen.GenPar_Group(r), kGoldenRows[r].group);
    }
    // Outside the list.
    EXPECT_EQ(gen.GenPar_Desc(267), QString());
    // A row outside the list has the byte -1, which no real row can have, while its group falls
    // back to 0 and its caption to an empty string.
    EXPECT_EQ(gen.GenPar_Inx(-1), -1);
    EXPECT_EQ(gen.GenPar_Group(267), 0);
}

TEST_F(GeneratorRows, BytesAreUniqueAndOnlyParameterRowsHaveDescriptors) {
    const R12Module::ParamTable& table = scope.state().Params();
    QSet<int> seen;
    for (int r = 0; r <= ProgramGenerator::GenPar_Count; ++r) {
        SCOPED_TRACE(r);
        const int byte = gen.GenPar_Inx(r);
        EXPECT_FALSE(seen.contains(byte));
        seen.insert(byte);
        // Rows 247 to 266 have a byte of their own but no visible descriptor, so the flag has to
        // change exactly after row 246.
        const bool parameterRow = r <= ProgramGenerator::GenUsablePar_Count;
        EXPECT_EQ(table.Descriptors[size_t(byte)].Visible, parameterRow);
        // Layer B repeats layer A 512 bytes further on, so one row stands for two descriptors.
        // Byte 402 below has its twin at 402 + 512 = 914.
        EXPECT_EQ(table.Descriptors[size_t(byte + 512)].Visible, parameterRow);
    }
    // The name characters: a range in layer A, none in layer B.
    EXPECT_EQ(table.Descriptors[402].Min, 32);
    EXPECT_EQ(table.Descriptors[402].Max, 120);
    EXPECT_EQ(table.Descriptors[914].Max, 0);
}

TEST_F(GeneratorRows, NewObjectExcludesNothingAndHasBothLayersOff) {
    // A second generator on the same links, because the fixture's own object is kept for the Reset
    // half of the test.
    ProgramGenerator fresh(generators.Links());
    EXPECT_FALSE(fresh.LAY_F[0]);
    EXPECT_FALSE(fresh.LAY_F[1]);
    EXPECT_FALSE(fresh.Pref_Loaded);
    // Generic, because the blocks differ in size: the filter block has 1000 bytes and the pad
    // block 100.
    auto allZero = [](const auto& block) {
        return std::all_of(block.begin(), block.end(), [](quint8 b) { return b == 0; });
    };
    EXPECT_TRUE(allZero(fresh.FilterBlock));
    EXPECT_TRUE(allZero(fresh.ButtonBlock));
    EXPECT_TRUE(allZero(fresh.PadBlock));
    EXPECT_TRUE(allZero(fresh.ParentBlock));
    EXPECT_EQ(fresh.FilterBlock.size(), 1000u);
    EXPECT_EQ(fresh.PadBlock.size(), 100u);

    // Reset brings a used object back to that state.
    gen.set_ParFilter(3, true);
    gen.set_LayerFilter(1, true);
    gen.PadBlock[7] = 9;
    gen.Pref_Loaded = true;
    // The four lines above dirty a filter byte, a layer flag, a pad byte and the loaded flag, so
    // each check after the call would fail if Reset skipped that item. The caption check shows
    // that the row list is still usable afterwards.
    gen.Reset();
    EXPECT_TRUE(allZero(gen.FilterBlock));
    EXPECT_TRUE(allZero(gen.PadBlock));
    EXPECT_FALSE(gen.LAY_F[1]);
    EXPECT_FALSE(gen.Pref_Loaded);
    EXPECT_EQ(gen.GenPar_Desc(0), QStringLiteral("Voice Volume"));
}

TEST_F(GeneratorRows, FilterSettersStayInsideTheirBlocks) {
    // The setter's limit is the block and not the row list: 266 is the last row, 999 the last byte
    // and still accepted, while 1000 and -1 must be dropped without a write.
    gen.set_ParFilter(266, true);
    gen.set_ParFilter(999, true);
    gen.set_ParFilter(1000, true);
    gen.set_ParFilter(-1, true);
    EXPECT_EQ(gen.FilterBlock[266], 1);
    EXPECT_EQ(gen.FilterBlock[999], 1);
    gen.set_ParFilter(266, false);
    EXPECT_EQ(gen.FilterBlock[266], 0);
    gen.set_ButFilter(100, true);
    // Index 1000 is one past the end of the block and must be ignored.
    gen.set_ButFilter(1000, true);
    EXPECT_EQ(gen.ButtonBlock[100], 1);
    gen.set_LayerFilter(1, true);
    // Layers are numbered 0 and 1, so 2 and -1 must leave both flags as they are.
    gen.set_LayerFilter(2, true);
    gen.set_LayerFilter(-1, true);
    EXPECT_FALSE(gen.LAY_F[0]);
    EXPECT_TRUE(gen.LAY_F[1]);
}

// --- the parameter menu ------------------------------------------------------------

// Every item with a tag and no children, with the captions above it.
struct Leaf {
    QStringList path;
    QString caption;
    // The row number that the item stands for, or -1 for NONE.
    qint64 tag;
};
// Walks the menu depth first, so the leaves come out in the order they are shown. The path is
// passed by value: each submenu extends its own copy and siblings don't see one another's
// captions. An item under LFO and then LFO 1 gets the path {"LFO", "LFO 1"}.
void leaves(const Popup::MenuItem& item, QStringList path, std::vector<Leaf>& out) {
    for (const Popup::MenuItem& child : item.Children) {
        if (child.Children.isEmpty())
            out.push_back({path, child.Text, child.Tag});
        else
            leaves(child, path + QStringList{child.Text}, out);
    }
}

TEST_F(GeneratorRows, MenuHoldsEveryParameterRowOnceUnderItsSection) {
    Popup::MenuItem root;
    // An item left from earlier use. The exact comparison of the top captions below fails if
    // Pad_Menu appends to the root without emptying it first.
    root.Append(QStringLiteral("stale"), 5);
    gen.Pad_Menu(root);

    QStringList top;
    for (const Popup::MenuItem& item : root.Children) top << item.Text;
    EXPECT_EQ(top, (QStringList{"NONE", "MIXER", "OSCILLATORS", "GLIDE", "VOLTAGE CONTROLLED AMPLIFIER",
                                "LOW PASS FILTER", "HIGH PASS FILTER", "AUX ENVELOPES", "FEEDBACK", "CHARACTER",
                                "DELAY", "LFO", "MODULATION", "ARPEGGIATOR", "CLOCK", "UNISON", "AB MODE"}));
    EXPECT_EQ(root.Children[0].Tag, -1);
    EXPECT_TRUE(root.Children[0].Children.isEmpty());

    std::vector<Leaf> items;
    leaves(root, {}, items);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().caption, QStringLiteral("NONE"));
    // NONE is no parameter row, so it is taken out before counting. What remains must be 247 items
    // with distinct tags from 0 to 246, which together prove that each parameter row appears
    // exactly once.
    items.erase(items.begin());
    ASSERT_EQ(items.size(), 247u);
    QSet<qint64> tags;
    for (const Leaf& leaf : items) {
        SCOPED_TRACE(leaf.tag);
        EXPECT_FALSE(tags.contains(leaf.tag));
        tags.insert(leaf.tag);
        EXPECT_GE(leaf.tag, 0);
        EXPECT_LE(leaf.tag, 246);
        EXPECT_EQ(leaf.caption, gen.GenPar_Desc(int(leaf.tag)));
        EXPECT_FALSE(leaf.caption.startsWith(QStringLiteral("Name Char.")));
    }

    // Section by section, in menu order, against the listed menu.
    size_t at = 0;
    // The position runs on across all sections, so a row that is missing, extra or moved shifts
    // the comparison from that point on.
    for (const GoldenSection& section : goldenMenu()) {
        QStringList path{QString::fromLatin1(section.section)};
        if (*section.sub) path << QString::fromLatin1(section.sub);
        for (int row : section.rows) {
            ASSERT_LT(at, items.size());
            SCOPED_TRACE(path.join(" > ").toStdString() + " row " + std::to_string(row));
            EXPECT_EQ(items[at].path, path);
            EXPECT_EQ(items[at].tag, row);
            ++at;
        }
    }
    // Catches menu items left over after the last golden section, which the loop alone would not
    // notice.
    EXPECT_EQ(at, items.size());
}

TEST_F(GeneratorRows, MenuPlacesTheTrickyRowsByTheirRules) {
    Popup::MenuItem root;
    gen.Pad_Menu(root);
    std::vector<Leaf> items;
    leaves(root, {}, items);
    // Gives the path of the first item with that caption. The word "missing" as the path makes a
    // caption that isn't found show up plainly in the failure text.
    auto where = [&](const QString& caption) {
        for (const Leaf& l : items)
            if (l.caption == caption) return l.path;
        return QStringList{QStringLiteral("missing")};
    };
    // The word Sync in a caption does not decide the place: the delay's time sync goes to a Sync
    // submenu, but the LFO's frequency sync stays with its LFO. Captions such as "LFO  4
    // Destination" contain two spaces, while the submenu is "LFO 4" with one.
    EXPECT_EQ(where("Dly 1 Time Sync"), (QStringList{"DELAY", "Sync"}));
    EXPECT_EQ(where("Feedback Amt"), (QStringList{"FEEDBACK"}));
    EXPECT_EQ(where("LFO 1 Freq. Sync"), (QStringList{"LFO", "LFO 1"}));
    EXPECT_EQ(where("Distortion Amt"), (QStringList{"MIXER"}));
    EXPECT_EQ(where("LFO  4 Destination"), (QStringList{"LFO", "LFO 4"}));
    EXPECT_EQ(where("Mod  9 Amount"), (QStringList{"MODULATION", "Amount"}));
    // NONE is item 0, which puts CLOCK at 14.
    const Popup::MenuItem& clock = root.Children[14];
    ASSERT_EQ(clock.Text, QStringLiteral("CLOCK"));
    ASSERT_EQ(clock.Children.size(), 2);
    EXPECT_EQ(clock.Children[0].Text, QStringLiteral("BPM"));
    EXPECT_EQ(clock.Children[1].Text, QStringLiteral("Clock Devide"));
}

TEST_F(GeneratorRows, PadPopReturnsTheChoiceNoneOrNothing) {
    ScriptedPopup popup;
    // The pop-up function reads this by reference, so each case sets its reply before calling
    // Pad_Pop. An empty value stands for a menu closed without a choice.
    std::optional<qint64> answer;
    int shown = 0;
    bool atMouse = false;
    Popup::MenuItem lastShown;
    popup.fn = [&](const Popup::MenuItem& root, const Popup::PopupPlace& where) {
        ++shown;
        // No screen position and no left shift mean that the menu opens at the mouse, whatever
        // coordinates the caller passed; the calls below pass 900 and 40.
        atMouse = !where.Screen.has_value() && where.LeftShift == 0;
        lastShown = root;
        return answer;
    };

    struct Case {
        std::optional<qint64> answer;
        qint64 result;
    };
    // Tags from -1 to 246 come back unchanged. A dismissal and the tag 247, one past the last
    // parameter row, both give 10000, which can't be confused with a row or with NONE.
    const Case cases[] = {{115, 115}, {0, 0}, {246, 246}, {-1, -1}, {std::nullopt, 10000}, {247, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        answer = c.answer;
        EXPECT_EQ(gen.Pad_Pop(&popup, 900, 40), c.result);
        EXPECT_TRUE(atMouse);
    }
    EXPECT_EQ(shown, int(std::size(cases)));
    // The menu shown is the one built, the same at every call.
    ASSERT_EQ(lastShown.Children.size(), 17);
    EXPECT_EQ(lastShown.Children[0].Text, QStringLiteral("NONE"));
    Popup::MenuItem built;
    gen.Pad_Menu(built);
    std::vector<Leaf> a, b;
    leaves(built, {}, a);
    leaves(lastShown, {}, b);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].tag, b[i].tag);
}

// --- the bounded draw ----------------------------------------------------------------

struct ScriptedWords : GeneratorRandom::Words {
    std::vector<quint64> words;
    size_t taken = 0;
    // Once the script is used up it gives 0 and no longer counts. A word of 0 lies below the top
    // words that are redrawn, so a draw that asks too often still ends.
    quint64 Next() override { return taken < words.size() ? words[taken++] : 0; }
};

TEST(GeneratorDraw, BoundedDrawRedrawsTheUnevenTopWords) {
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    constexpr quint64 top = std::numeric_limits<quint64>::max();
    struct Case {
        const char* what;
        qint64 lo, hi;
        std::vector<quint64> words;
        qint64 value;
        size_t taken;
    };
    // A result is lo plus the word modulo the size of the range. For 10 to 12, top - 1 leaves 2
    // and gives 12; for 10 to 13, top leaves 3 and gives 13. The full range has 2^64 values, too
    // many for a 64-bit size, so the word is added to the lowest value directly: 2^63 gives 0. A
    // range of one value still takes a word, but hi below lo returns lo and takes none.
    const Case cases[] = {
        // 2^64 mod 3 = 1: the last word would favour 0, so it is thrown away.
        {"range of 3", 0, 2, {top, 5}, 2, 2},
        {"range of 3 from 10", 10, 12, {top - 1, 7}, 10 + qint64((top - 1) % 3), 1},
        // A power of two divides 2^64: no word is thrown away.
        {"range of 4", 10, 13, {top}, 13, 1},
        {"full range", lowest, highest, {0x8000000000000000ull}, 0, 1},
        {"full range, word 0", lowest, highest, {0}, lowest, 1},
        {"one value", 7, 7, {123456}, 7, 1},
        {"hi below lo", 9, 3, {1, 2}, 9, 0},
        {"negative range", -5, 5, {14}, -5 + 14 % 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedWords words;
        words.words = c.words;
        EXPECT_EQ(GeneratorRandom::Draw(words, c.lo, c.hi), c.value);
        // The number of words taken tells a redraw from a lucky result: in the first case, top and
        // 5 are both used up.
        EXPECT_EQ(words.taken, c.taken);
    }
}

TEST(GeneratorDraw, SystemSourcesStayInRangeAndReachBothEnds) {
    const GeneratorRandom::Factory factory = GeneratorRandom::SystemFactory();
    std::unique_ptr<GeneratorRandom::Source> source = factory();
    ASSERT_TRUE(source);
    QSet<qint64> seen;
    // The chance that 2000 fair draws miss one of five values is about 0.8 to the power 2000, so
    // the count of five below does not fail by bad luck.
    for (int i = 0; i < 2000; ++i) {
        const qint64 v = source->Draw(30, 34);
        ASSERT_GE(v, 30);
        ASSERT_LE(v, 34);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5);
    EXPECT_EQ(source->Draw(4, 2), 4);
}

}  // namespace
