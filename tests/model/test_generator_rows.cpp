// The generator's row list, its parameter menu and the bounded random draw.
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "ScriptedRandom.h"
#include "TestSeams.h"
#include "model/Declaration_Module.h"
#include "model/GeneratParClass.h"
#include "model/GeneratorDraws.h"
#include "model/GeneratorPicks.h"
#include "model/ModelState.h"

namespace DM = Declaration_Module;

namespace {

struct GoldenRow {
    const char* name;
    int byte;
    int group;
};
constexpr GoldenRow kGoldenRows[] = {
#include "generator_rows.inc"
};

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
    Model::StateScope scope;
    GeneratParClass& gen = scope.state().GeneticsGenerator();
};

TEST_F(GeneratorRows, ListIsTheGoldenTableRowForRow) {
    ASSERT_EQ(std::size(kGoldenRows), size_t(GeneratParClass::RowCount));
    EXPECT_EQ(GeneratParClass::GenPar_Count, 266);
    EXPECT_EQ(GeneratParClass::GenUsablePar_Count, 246);
    for (int r = 0; r < GeneratParClass::RowCount; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(gen.GenPar_Desc(r), QString::fromLatin1(kGoldenRows[r].name));
        EXPECT_EQ(gen.GenPar_Inx(r), kGoldenRows[r].byte);
        EXPECT_EQ(gen.GenPar_Group(r), kGoldenRows[r].group);
    }
    // Outside the list.
    EXPECT_EQ(gen.GenPar_Desc(267), QString());
    EXPECT_EQ(gen.GenPar_Inx(-1), -1);
    EXPECT_EQ(gen.GenPar_Group(267), 0);
}

TEST_F(GeneratorRows, BytesAreUniqueAndOnlyParameterRowsHaveDescriptors) {
    const R12Module::ParamTable& table = scope.state().Params();
    QSet<int> seen;
    for (int r = 0; r <= GeneratParClass::GenPar_Count; ++r) {
        SCOPED_TRACE(r);
        const int byte = gen.GenPar_Inx(r);
        EXPECT_FALSE(seen.contains(byte));
        seen.insert(byte);
        const bool parameterRow = r <= GeneratParClass::GenUsablePar_Count;
        EXPECT_EQ(table.Descriptors[size_t(byte)].Visible, parameterRow);
        EXPECT_EQ(table.Descriptors[size_t(byte + 512)].Visible, parameterRow);
    }
    // The name characters: a range in layer A, none in layer B.
    EXPECT_EQ(table.Descriptors[402].Min, 32);
    EXPECT_EQ(table.Descriptors[402].Max, 120);
    EXPECT_EQ(table.Descriptors[914].Max, 0);
}

TEST_F(GeneratorRows, NewObjectExcludesNothingAndHasBothLayersOff) {
    GeneratParClass fresh(scope.state().GeneratorLinks());
    EXPECT_FALSE(fresh.LAY_F[0]);
    EXPECT_FALSE(fresh.LAY_F[1]);
    EXPECT_FALSE(fresh.Pref_Loaded);
    auto allZero = [](const auto& block) {
        return std::all_of(block.begin(), block.end(), [](quint8 b) { return b == 0; });
    };
    EXPECT_TRUE(allZero(fresh.GF_FILTER));
    EXPECT_TRUE(allZero(fresh.GF_BUTSET));
    EXPECT_TRUE(allZero(fresh.GF_PADSET));
    EXPECT_TRUE(allZero(fresh.GF_MOMDAD));
    EXPECT_EQ(fresh.GF_FILTER.size(), 1000u);
    EXPECT_EQ(fresh.GF_PADSET.size(), 100u);

    // Reset brings a used object back to that state.
    gen.set_ParFilter(3, true);
    gen.set_LayerFilter(1, true);
    gen.GF_PADSET[7] = 9;
    gen.Pref_Loaded = true;
    gen.Reset();
    EXPECT_TRUE(allZero(gen.GF_FILTER));
    EXPECT_TRUE(allZero(gen.GF_PADSET));
    EXPECT_FALSE(gen.LAY_F[1]);
    EXPECT_FALSE(gen.Pref_Loaded);
    EXPECT_EQ(gen.GenPar_Desc(0), QStringLiteral("Voice Volume"));
}

TEST_F(GeneratorRows, FilterSettersStayInsideTheirBlocks) {
    gen.set_ParFilter(266, true);
    gen.set_ParFilter(999, true);
    gen.set_ParFilter(1000, true);
    gen.set_ParFilter(-1, true);
    EXPECT_EQ(gen.GF_FILTER[266], 1);
    EXPECT_EQ(gen.GF_FILTER[999], 1);
    gen.set_ParFilter(266, false);
    EXPECT_EQ(gen.GF_FILTER[266], 0);
    gen.set_ButFilter(100, true);
    gen.set_ButFilter(1000, true);
    EXPECT_EQ(gen.GF_BUTSET[100], 1);
    gen.set_LayerFilter(1, true);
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
    qint64 tag;
};
void leaves(const DM::MenuItem& item, QStringList path, std::vector<Leaf>& out) {
    for (const DM::MenuItem& child : item.Children) {
        if (child.Children.isEmpty())
            out.push_back({path, child.Text, child.Tag});
        else
            leaves(child, path + QStringList{child.Text}, out);
    }
}

TEST_F(GeneratorRows, MenuHoldsEveryParameterRowOnceUnderItsSection) {
    DM::MenuItem root;
    root.Append(QStringLiteral("stale"), 5);
    gen.Pad_Menu(root);

    QStringList top;
    for (const DM::MenuItem& item : root.Children) top << item.Text;
    EXPECT_EQ(top, (QStringList{"NONE", "MIXER", "OSCILLATORS", "GLIDE", "VOLTAGE CONTROLLED AMPLIFIER",
                                "LOW PASS FILTER", "HIGH PASS FILTER", "AUX ENVELOPES", "FEEDBACK", "CHARACTER",
                                "DELAY", "LFO", "MODULATION", "ARPEGGIATOR", "CLOCK", "UNISON", "AB MODE"}));
    EXPECT_EQ(root.Children[0].Tag, -1);
    EXPECT_TRUE(root.Children[0].Children.isEmpty());

    std::vector<Leaf> items;
    leaves(root, {}, items);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().caption, QStringLiteral("NONE"));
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
    EXPECT_EQ(at, items.size());
}

TEST_F(GeneratorRows, MenuPlacesTheTrickyRowsByTheirRules) {
    DM::MenuItem root;
    gen.Pad_Menu(root);
    std::vector<Leaf> items;
    leaves(root, {}, items);
    auto where = [&](const QString& caption) {
        for (const Leaf& l : items)
            if (l.caption == caption) return l.path;
        return QStringList{QStringLiteral("missing")};
    };
    EXPECT_EQ(where("Dly 1 Time Sync"), (QStringList{"DELAY", "Sync"}));
    EXPECT_EQ(where("Feedback Amt"), (QStringList{"FEEDBACK"}));
    EXPECT_EQ(where("LFO 1 Freq. Sync"), (QStringList{"LFO", "LFO 1"}));
    EXPECT_EQ(where("Distortion Amt"), (QStringList{"MIXER"}));
    EXPECT_EQ(where("LFO  4 Destination"), (QStringList{"LFO", "LFO 4"}));
    EXPECT_EQ(where("Mod  9 Amount"), (QStringList{"MODULATION", "Amount"}));
    const DM::MenuItem& clock = root.Children[14];
    ASSERT_EQ(clock.Text, QStringLiteral("CLOCK"));
    ASSERT_EQ(clock.Children.size(), 2);
    EXPECT_EQ(clock.Children[0].Text, QStringLiteral("BPM"));
    EXPECT_EQ(clock.Children[1].Text, QStringLiteral("Clock Devide"));
}

TEST_F(GeneratorRows, PadPopReturnsTheChoiceNoneOrNothing) {
    ScriptedPopup popup;
    std::optional<qint64> answer;
    int shown = 0;
    bool atMouse = false;
    DM::MenuItem lastShown;
    popup.fn = [&](const DM::MenuItem& root, const DM::PopupPlace& where) {
        ++shown;
        atMouse = !where.Screen.has_value() && where.LeftShift == 0;
        lastShown = root;
        return answer;
    };
    DM::Popups() = &popup;
    DM::NewBaseMenu().Append(QStringLiteral("an older menu"), 3);

    struct Case {
        std::optional<qint64> answer;
        qint64 result;
    };
    const Case cases[] = {{115, 115}, {0, 0}, {246, 246}, {-1, -1}, {std::nullopt, 10000}, {247, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        answer = c.answer;
        EXPECT_EQ(gen.Pad_Pop(900, 40), c.result);
        EXPECT_TRUE(atMouse);
    }
    EXPECT_EQ(shown, int(std::size(cases)));
    // The menu stays as the pop-up root, the same at every call.
    ASSERT_EQ(DM::BaseMenu().Children.size(), 17);
    EXPECT_EQ(DM::BaseMenu().Children[0].Text, QStringLiteral("NONE"));
    DM::MenuItem built;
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
        EXPECT_EQ(words.taken, c.taken);
    }
}

// The range worked out once must draw exactly what the rule draws, word for
// word: the same value and the same number of words, at the words around
// every edge (n - 1, n, the last accepted word and the first redrawn one).
TEST(GeneratorDraw, PrecomputedRangeDrawsWhatTheRuleDraws) {
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    constexpr quint64 top = std::numeric_limits<quint64>::max();
    const std::pair<qint64, qint64> ranges[] = {
        {0, 1},      {0, 2},     {0, 99},          {10, 12},        {30, 250},
        {-5, 5},     {0, 126},   {0, 127},         {7, 7},          {9, 3},
        {0, 65534},  {1, 1000003}, {0, (qint64(1) << 62) + 12345}, {0, highest},
        {lowest, highest - 1}, {lowest, highest}, {-3, highest},
    };
    std::mt19937_64 engine(20261213);
    for (const auto& [lo, hi] : ranges) {
        SCOPED_TRACE(testing::Message() << lo << ".." << hi);
        const quint64 n = quint64(hi) - quint64(lo) + 1u;
        std::vector<quint64> edges{0, 1, top, top - 1, n, n - 1, n + 1, 2 * n - 1, 2 * n};
        if (n > 1) {
            const quint64 firstRedrawn = quint64(0) - (quint64(0) - n) % n;  // 2^64 - (2^64 mod n)
            edges.insert(edges.end(), {firstRedrawn, firstRedrawn - 1, firstRedrawn + 1, firstRedrawn - n});
        }
        for (int i = 0; i < 300; ++i) edges.push_back(engine());
        const GeneratorRandom::Bounded range = GeneratorRandom::Bounded::Over(lo, hi);
        for (size_t start = 0; start < edges.size(); ++start) {
            ScriptedWords rule, fast;
            rule.words.assign(edges.begin() + std::ptrdiff_t(start), edges.end());
            rule.words.push_back(3);  // a word that no range redraws
            fast.words = rule.words;
            const qint64 expected = GeneratorRandom::Draw(rule, lo, hi);
            ASSERT_EQ(range.Draw([&fast] { return fast.Next(); }), expected) << "from word " << start;
            ASSERT_EQ(fast.taken, rule.taken) << "from word " << start;
        }
    }
}

// The marks "Mutate" walks must be what a draw over 0..1 and one over 0..99
// give of each word, with both ways of working them out: remainders 0, 9,
// 10 and 99 at every size of word (where a remainder worked out without a
// division goes wrong first), the words at 2^32, and the top words.
TEST(GeneratorDraw, WordMarksAreBothDrawsOfEveryWord) {
    constexpr quint64 top = std::numeric_limits<quint64>::max();
    std::vector<quint64> words{0, 1, 9, 10, 99, 100, 109, 110, 0xFFFFFFFFull, 0x100000000ull, 0x100000004ull,
                               top, top - 1, top - 15, top - 16, top - 17, top - 99};
    std::mt19937_64 engine(20261214);
    for (int shift = 0; words.size() < 448; shift = (shift + 5) % 64) {
        const quint64 hundreds = (engine() >> shift) / 100;
        for (const quint64 remainder : {0u, 9u, 10u, 99u}) words.push_back(hundreds * 100 + remainder);
        words.push_back(engine());
    }
    words.resize(448);  // whole groups of 64
    const quint64 highest = *std::max_element(words.begin(), words.end());
    using Mark = bool (*)(const quint64*, size_t, quint64, int, const GeneratorRandom::WordMarks&);
    const std::pair<const char*, Mark> ways[] = {{"vectors", &GeneratorRandom::MarkWords},
                                                  {"one by one", &GeneratorRandom::MarkWordsOneByOne}};
    for (const auto& [way, mark] : ways) {
        for (const int percent : {0, 10, 100}) {
            SCOPED_TRACE(testing::Message() << way << ", percent " << percent);
            std::vector<quint64> ones(words.size() / 64, 0x5A5A);
            std::vector<quint32> below[2] = {std::vector<quint32>(words.size() / 64, 0x5A5A),
                                             std::vector<quint32>(words.size() / 64, 0xA5A5)};
            const GeneratorRandom::WordMarks out{ones.data(), below[0].data(), below[1].data()};
            ASSERT_TRUE(mark(words.data(), words.size(), highest, percent, out));
            for (size_t i = 0; i < words.size(); ++i) {
                const quint64 w = words[i];
                ASSERT_EQ((ones[i / 64] >> (i % 64)) & 1, w & 1) << "word " << i << " = " << w;
                // (The even and the odd words apart.)
                ASSERT_EQ(((below[i % 2][i / 64] >> (i % 64 / 2)) & 1) != 0, w % 100 < quint64(percent))
                    << "word " << i << " = " << w;
            }
            EXPECT_FALSE(mark(words.data(), words.size(), highest - 1, percent, out));
        }
    }
}

// Picks in breeding order land at their positions' bytes as parent 1's
// value or parent 2's, with vectors and one at a time, and nothing else of
// the image changes: positions in one line, across lines, in reverse, the
// whole image, none, and an image whose size no vector fits.
TEST(GeneratorDraw, ParentPicksPutEachPickAtItsByte) {
    std::mt19937_64 engine(1214);
    auto bytes = [&engine](size_t n) {
        std::vector<char> out(n);
        for (char& b : out) b = char(engine());
        return out;
    };
    auto positions = [](size_t n, size_t first, size_t step, size_t size) {
        std::vector<quint16> at;
        for (size_t k = 0; k < n; ++k) at.push_back(quint16((first + k * step) % size));
        return at;
    };
    const struct {
        const char* what;
        size_t size;
        std::vector<quint16> at;
    } cases[] = {
        {"one line", 1024, positions(20, 130, 1, 1024)},
        {"across lines", 1024, positions(514, 5, 37, 1024)},
        {"in reverse", 1024, positions(300, 1023, 1023, 1024)},
        {"the whole image", 1024, positions(1024, 0, 1, 1024)},
        {"none", 1024, {}},
        {"odd size", 100, positions(70, 3, 13, 100)},
    };
    using Way = GeneratorRandom::ParentPicks::Way;
    for (const auto& c : cases) {
        for (const Way way : {Way::Vectors, Way::OneByOne}) {
            SCOPED_TRACE(testing::Message() << c.what << (way == Way::Vectors ? ", vectors" : ", one by one"));
            const std::vector<char> image = bytes(c.size), mom = bytes(c.at.size()), flip = bytes(c.at.size());
            GeneratorRandom::ParentPicks spread(image.data(), c.size, c.at, mom, flip, way);
            EXPECT_EQ(spread.UsesVectors(),
                      way == Way::Vectors && c.size % 64 == 0 && GeneratorRandom::ParentPicks::HaveVectors());
            // Random bits, also past the positions (where none is read).
            std::vector<quint64> picks(spread.MasksToRead());
            for (quint64& p : picks) p = engine();
            std::vector<char> expected = image;
            for (size_t k = 0; k < c.at.size(); ++k)
                if ((picks[k / 64] >> (k % 64)) & 1) expected[c.at[k]] = char(mom[k] ^ flip[k]);
                else expected[c.at[k]] = mom[k];
            std::vector<char> out = image;
            spread.Write(picks.data(), out.data());
            ASSERT_EQ(out, expected);
        }
    }
}

// A "Mutate" kid's parent picks are the low bits of its parent words, found
// from where its value words lie, with the vector way and one at a time.
// Kids are laid out position by position (parent, chance, and a value word
// where the position draws one) over random words: no value word, one at
// every position, at the first and the last, drawn at random, kids that end
// on a whole mask and one word either side of it, and tiny kids.
TEST(GeneratorDraw, ParentBitsAreTheLowBitsOfTheParentWords) {
    std::mt19937_64 engine(1215);
    const struct {
        const char* what;
        size_t positions;
        int percent;  // of positions that draw a value word
    } cases[] = {
        {"none draws", 514, 0},     {"every one draws", 514, 100}, {"some draw", 514, 10},
        {"many draw", 300, 50},     {"one position", 1, 0},        {"one that draws", 1, 100},
        {"a mask of words", 32, 0}, {"a word short", 31, 100},     {"a word over", 21, 100},
    };
    for (const auto& c : cases) {
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(testing::Message() << c.what << ", round " << round);
            // Round 1 draws at the first and the last position whatever the percent.
            std::vector<bool> parentWord;
            std::vector<size_t> valueWords;
            for (size_t k = 0; k < c.positions; ++k) {
                parentWord.push_back(true);
                parentWord.push_back(false);
                const bool edge = round == 1 && (k == 0 || k + 1 == c.positions);
                if (edge || int(engine() % 100) < c.percent) {
                    valueWords.push_back(parentWord.size());
                    parentWord.push_back(false);
                }
            }
            const size_t taken = parentWord.size();
            const size_t masks = taken / 64 + 2;
            std::vector<quint64> ones(masks), values(masks, 0);
            for (quint64& o : ones) o = engine();
            for (const size_t at : valueWords) values[at / 64] |= quint64(1) << (at % 64);
            std::vector<quint64> expected(masks, 0);
            size_t k = 0;
            for (size_t x = 0; x < taken; ++x)
                if (parentWord[x]) expected[k / 64] |= ((ones[x / 64] >> (x % 64)) & 1) << (k % 64), ++k;
            for (const auto way : {&GeneratorRandom::ParentBits, &GeneratorRandom::ParentBitsOneByOne}) {
                std::vector<quint64> picks(masks, 0x5A5A5A5A5A5A5A5Aull);
                way(ones.data(), values.data(), taken, picks.data());
                ASSERT_EQ(picks, expected) << (way == &GeneratorRandom::ParentBits ? "vectors" : "one by one");
            }
        }
    }
}

// Our twister must give exactly the standard engine's words, seeded either
// way, over many blocks (every block renews the whole state), with the
// AVX-512 build where the processor has it and without.
TEST(GeneratorDraw, TwisterGivesTheStandardEnginesWords) {
    constexpr size_t block = GeneratorRandom::Mt19937_64::BlockSize;
    using Twist = void (GeneratorRandom::Mt19937_64::*)(quint64*);
    auto sameWords = [](GeneratorRandom::Mt19937_64& ours, std::mt19937_64& standard,
                        Twist twist = &GeneratorRandom::Mt19937_64::NextBlock) {
        std::vector<quint64> words(block);
        for (int b = 0; b < 12; ++b) {
            (ours.*twist)(words.data());
            for (size_t i = 0; i < block; ++i) ASSERT_EQ(words[i], standard()) << "block " << b << " word " << i;
        }
    };
    for (const quint64 seed : {quint64(5489), quint64(0), quint64(1), quint64(20261213), ~quint64(0)}) {
        for (const Twist twist : {&GeneratorRandom::Mt19937_64::NextBlock, &GeneratorRandom::Mt19937_64::NextBlockWithoutMasks}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed
                                            << (twist == &GeneratorRandom::Mt19937_64::NextBlock ? "" : ", without masks"));
            GeneratorRandom::Mt19937_64 ours(seed);
            std::mt19937_64 standard(seed);
            sameWords(ours, standard, twist);
        }
    }
    // More values than the sequence makes (624) run its first pass longer.
    std::vector<quint32> many(700);
    for (size_t i = 0; i < many.size(); ++i) many[i] = quint32(i * 2654435761u);
    const std::vector<std::vector<quint32>> sequences = {
        {}, {0}, {1, 2, 3}, {0xFFFFFFFFu, 0, 0x80000000u, 7, 11, 13, 17, 19}, many,
    };
    for (const std::vector<quint32>& values : sequences) {
        SCOPED_TRACE(testing::Message() << "sequence of " << values.size());
        std::seed_seq forOurs(values.begin(), values.end()), forStandard(values.begin(), values.end()),
            forValues(values.begin(), values.end());
        GeneratorRandom::Mt19937_64 ours(forOurs);
        std::mt19937_64 standard(forStandard);
        sameWords(ours, standard);
        // Seeded from the values themselves, as the sequence of them seeds.
        GeneratorRandom::Mt19937_64 fromValues;
        fromValues.Seed(values.data(), values.size());
        std::mt19937_64 standardAgain(forValues);
        sameWords(fromValues, standardAgain);
    }
}

TEST(GeneratorDraw, SystemSourcesStayInRangeAndReachBothEnds) {
    const GeneratorRandom::Factory factory = GeneratorRandom::SystemFactory();
    std::unique_ptr<GeneratorRandom::Source> source = factory();
    ASSERT_TRUE(source);
    QSet<qint64> seen;
    for (int i = 0; i < 2000; ++i) {
        const qint64 v = source->Draw(30, 34);
        ASSERT_GE(v, 30);
        ASSERT_LE(v, 34);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5);
    EXPECT_EQ(source->Draw(4, 2), 4);
}

// A copy of a source gives the words the source gives from there on, taken
// before any word is made, inside a block, with a run made ahead but not
// taken, and at a block's end; a copy assigned over a used source too.
TEST(GeneratorDraw, ACopiedSourceGoesOnWithTheSameWords) {
    using GeneratorRandom::MtSource;
    constexpr size_t block = MtSource::BlockSize;
    for (const size_t taken : {size_t(0), size_t(5), block - 1, block, 3 * block + 7}) {
        SCOPED_TRACE(testing::Message() << taken << " words taken");
        std::random_device device;
        MtSource source(device);
        for (size_t i = 0; i < taken; ++i) source.Next();
        // A run made ahead (words not yet taken stay the source's).
        const MtSource::WordRun ahead = source.Run(2 * block);
        ASSERT_GE(ahead.count, 2 * block);
        MtSource copy(source);
        MtSource assigned(device);
        assigned.Next();
        assigned = source;
        for (size_t i = 0; i < 3 * block; ++i) {
            const quint64 w = source.Next();
            ASSERT_EQ(copy.Next(), w) << "word " << i;
            ASSERT_EQ(assigned.Next(), w) << "word " << i;
        }
    }
}

}  // namespace
