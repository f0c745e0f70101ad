// Offspring by the four methods, the morph steps and the morph graph's
// columns, on parents whose bytes differ everywhere: at every parameter
// position parent 1 holds the range's Min and parent 2 its Max.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <set>
#include <vector>

#include "ScriptedRandom.h"
#include "generator/GeneratorRoot.h"
#include "generator/ProgramGenerator.h"
#include "model/ModelState.h"

namespace {

using Method = ProgramGenerator::Method;
constexpr int kVoiceVolume = 93;  // row 0, range 0-127, panel group 5
constexpr int kBpm = 256;         // row 233, range 30-250, panel group 14
constexpr int kSync1 = 52;        // row 48, range 0-1

// Fixture for one call of Generate_R12 on known parents. SetUp fills mom and dad, store() puts
// them in bank 0 slot 5 and bank 2 slot 7, and generate() breeds from those two slots with
// scripted draws. A test narrows the rows or layers first and then compares the kids with mom and
// dad byte by byte.
class Breeding : public ::testing::Test {
protected:
    // The genetics panel's generator, or the morpher panel's.
    explicit Breeding(bool morpher = false)
        : gen(morpher ? generators.MorpherGenerator() : generators.GeneticsGenerator()) {}
    // The order of these members matters: state refers into scope, generators is built from state,
    // and the constructor takes gen out of generators, so each must be declared after the one it
    // needs.
    Model::StateScope scope;
    Model::State& state = scope.state();
    GeneratorRoot generators{state.Store(), state.Params(), Core::Current().LoadFlag};
    ProgramGenerator& gen;
    const R12Module::ParamTable& table = state.Params();
    ProgramImage mom, dad;
    ScriptedRandom script;

    void SetUp() override {
        for (int p = 0; p < ProgramImage::Size; ++p) {
            const ParameterControl& d = table.Descriptors[size_t(p)];
            // Where a position has no range to take ends from, the two parents hold other and 255
            // - other. Their sum is odd, so they can never be equal: position 0 gets 3 and 252.
            // Tests rely on this to tell from any byte which parent it came from.
            const int other = (p * 7 + 3) & 0xFF;
            mom.SetByte(p, d.Min < d.Max ? int(d.Min) : other);
            dad.SetByte(p, d.Min < d.Max ? int(d.Max) : 255 - other);
        }
        store();
        // Both layers are switched on here, so a test that wants one layer, or none, has to change
        // that itself.
        gen.set_LayerFilter(0, true);
        gen.set_LayerFilter(1, true);
    }
    // generate() names store slots, not mom and dad, so a test that edits either parent must call
    // this again before it breeds.
    void store() {
        state.Store().Put(0, 5, mom);
        state.Store().Put(2, 7, dad);
    }
    bool generate(qint64 method) { return gen.Generate_R12(method, 0, 5, 2, 7, script.factory()); }
    // Kid() gives null for an index that holds no kid, so use this only for 0 to 98 and after a
    // generation that succeeded.
    const ProgramImage& kid(int i) { return *generators.Kids().Kid(i); }
    // Only these rows take part.
    void onlyRows(std::initializer_list<int> rows) {
        // A filter set to true takes the row out. All rows are taken out first, GenPar_Count
        // itself included, and then the listed ones are let back in; an empty list leaves nothing
        // to generate.
        for (int r = 0; r <= ProgramGenerator::GenPar_Count; ++r) gen.set_ParFilter(r, true);
        for (int r : rows) gen.set_ParFilter(r, false);
    }
    // The positions a generation writes, in its loop order.
    std::vector<int> positions() const {
        // The tests match draw number i with entry i of this list, so its order has to be the
        // generator's: row by row, layer A before layer B. The layer B twin lies 512 bytes higher,
        // and name rows have none.
        std::vector<int> out;
        for (int r = 0; r <= ProgramGenerator::GenPar_Count; ++r) {
            if (gen.FilterBlock[size_t(r)]) continue;
            if (gen.LAY_F[0]) out.push_back(gen.GenPar_Inx(r));
            if (gen.LAY_F[1] && r < ProgramGenerator::FirstNameRow) out.push_back(gen.GenPar_Inx(r) + 512);
        }
        return out;
    }
};

TEST_F(Breeding, MixDrawsAParentForEveryPositionInLoopOrder) {
    // 247 rows give two positions each and the 20 name rows one, 514 in all. As the layers
    // alternate, even entries up to 493 are layer A and odd ones layer B, so kid 0 takes layer A
    // from parent 1 and layer B from parent 2; from entry 494 on the name letters alternate.
    const std::vector<int> at = positions();
    ASSERT_EQ(at.size(), size_t(247 * 2 + 20));
    // Kid 0: parent 1, 2, 1, 2 ... by position; the later kids all parent 1.
    for (size_t i = 0; i < at.size(); ++i) script.values.append(qint64(i % 2));
    ASSERT_TRUE(generate(Method::Mix));
    // One source serves the whole batch of 99 kids; it is not made anew for each kid.
    EXPECT_EQ(script.sources, 1);
    ASSERT_EQ(script.log.size(), qsizetype(99 * at.size()));
    EXPECT_TRUE(std::all_of(script.log.begin(), script.log.end(), [](auto r) { return r == std::pair<qint64, qint64>(0, 1); }));
    for (size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE(at[i]);
        EXPECT_EQ(kid(0).Byte(at[i]), (i % 2 ? dad : mom).Byte(at[i]));
    }
    for (int k = 1; k < 99; ++k) EXPECT_EQ(kid(k), mom) << k;
}

TEST_F(Breeding, MutateDrawsParentThenChanceThenValueOnlyBelowTheChance) {
    // Two rows in one layer leave two positions per kid, which keeps the draws few enough to list
    // one by one.
    onlyRows({0, 233});
    gen.set_LayerFilter(1, false);
    // Kid 0: volume takes parent 2 and mutates (9 < 10) to 77; BPM takes
    // parent 1 and keeps it (10). Kid 1: volume parent 2 kept (99); BPM
    // parent 2 mutated to 200. Then every kid draws 0, 50: parent 1 kept.
    script.values = {1, 9, 77, 0, 10, 1, 99, 1, 0, 200};
    // A chance of 50 is not below 10, so once the listed values are used up no kid draws a value.
    script.otherwise = [](qint64 lo, qint64 hi) { return hi == 99 ? 50 : lo; };
    ASSERT_TRUE(generate(Method::Mutate));
    using R = std::pair<qint64, qint64>;
    // The first five draws are kid 0's and the next five kid 1's. The draw over 0-127 or 30-250
    // appears only right after a chance below 10, so its place in the row tells which position
    // mutated.
    const QList<R> first = {R(0, 1), R(0, 99), R(0, 127), R(0, 1), R(0, 99),
                            R(0, 1), R(0, 99), R(0, 1), R(0, 99), R(30, 250)};
    EXPECT_EQ(script.log.mid(0, first.size()), first);
    // Each of the 97 other kids makes four draws, a parent and a chance for each of two positions:
    // 10 + 388 = 398.
    EXPECT_EQ(script.log.size(), first.size() + 97 * 4);
    EXPECT_EQ(kid(0).Byte(kVoiceVolume), 77);
    EXPECT_EQ(kid(0).Byte(kBpm), 30);
    EXPECT_EQ(kid(1).Byte(kVoiceVolume), 127);
    EXPECT_EQ(kid(1).Byte(kBpm), 200);
    EXPECT_EQ(kid(2), mom);
}

TEST_F(Breeding, RandomDrawsEachPositionsOwnRangeLayerBIncluded) {
    script.otherwise = [](qint64, qint64 hi) { return hi; };
    ASSERT_TRUE(generate(Method::Random));
    const std::vector<int> at = positions();
    // One draw per position and kid: this method asks for neither a parent nor a chance.
    ASSERT_EQ(script.log.size(), qsizetype(99 * at.size()));
    for (size_t i = 0; i < at.size(); ++i) {
        const ParameterControl& d = table.Descriptors[size_t(at[i])];
        ASSERT_EQ(script.log[qsizetype(i)], std::make_pair(d.Min, d.Max)) << at[i];
    }
    // The layer-A name letters come from blank to "x".
    EXPECT_EQ(script.log[qsizetype(247 * 2)], std::make_pair(qint64(32), qint64(120)));
    EXPECT_EQ(kid(50).Byte(kBpm + 512), 250);
}

TEST_F(Breeding, MorphDrawsNothing) {
    ASSERT_TRUE(generate(Method::Morph));
    // The source is made even though this method never draws from it.
    EXPECT_EQ(script.sources, 1);
    EXPECT_TRUE(script.log.isEmpty());
    EXPECT_EQ(kid(0), mom);
    EXPECT_EQ(kid(98).Byte(kBpm), 250);
}

TEST_F(Breeding, BytesNoIncludedRowNamesStayParentOnes) {
    // Every draw picks the top: parent 2 for "Mix" and "Mutate", Max for
    // "Random"; "Morph" reaches parent 2 in kid 98. So every generated byte
    // of the last kid is parent 2's and every other byte parent 1's.
    script.otherwise = [](qint64, qint64 hi) { return hi; };
    // Excluding rows in two separate places shows that the filter works row by row. Row 250 is
    // byte 405, as the name rows start with row 247 at byte 402.
    for (int r = 0; r <= 6; ++r) gen.set_ParFilter(r, true);  // the mixer rows
    gen.set_ParFilter(250, true);                             // "Name Char. 4"
    struct Case {
        qint64 method;
        bool layerB;
    };
    for (const Case c : {Case{Method::Mix, false}, Case{Method::Morph, false}, Case{Method::Mutate, false},
                         Case{Method::Random, false}, Case{Method::Mix, true}, Case{Method::Random, true}}) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " layer B " << c.layerB);
        gen.set_LayerFilter(1, c.layerB);
        ASSERT_TRUE(generate(c.method));
        std::set<int> generated;
        for (int p : positions()) generated.insert(p);
        // Only the last kid will do for all methods, since "Morph" reaches parent 2 there and not
        // before.
        const ProgramImage& last = kid(98);
        for (int p = 0; p < ProgramImage::Size; ++p)
            ASSERT_EQ(last.Byte(p), (generated.count(p) ? dad : mom).Byte(p)) << p;
        // Named for the record: arpeggiator steps, category, the excluded
        // rows, the layer-B name.
        for (int p : {306, 369, 426, 93, 254, 405, 914, 933}) EXPECT_EQ(generated.count(p), 0u) << p;
        EXPECT_EQ(last.Byte(402), 'x');
    }
}

// "Mix" and "Morph" pass parent bytes on, so a byte outside its range has to be brought to the
// nearer bound: 'z' (122) to 'x' (120), 10 to blank (32), sync 200 to 1 and BPM 20 to 30.
TEST_F(Breeding, GeneratedValuesAreHeldInTheirRange) {
    mom.SetByte(402, 'z');
    mom.SetByte(403, 'y');
    mom.SetByte(404, 10);
    mom.SetByte(kSync1, 200);
    mom.SetByte(kBpm, 20);
    store();
    for (qint64 method : {Method::Mix, Method::Morph}) {
        ASSERT_TRUE(generate(method));
        const ProgramImage& k = kid(0);  // parent 1 in both
        EXPECT_EQ(k.Byte(402), 'x');
        EXPECT_EQ(k.Byte(403), 'x');
        EXPECT_EQ(k.Byte(404), ' ');
        EXPECT_EQ(k.Byte(kSync1), 1);
        EXPECT_EQ(k.Byte(kBpm), 30);
    }
    // A drawn value outside the range is held in it too.
    script.values = {500};
    // With row 0 alone, the scripted 500 goes to the first position drawn, the volume of kid 0 in
    // layer A, and ends at 127.
    onlyRows({0});
    ASSERT_TRUE(generate(Method::Random));
    EXPECT_EQ(kid(0).Byte(kVoiceVolume), 127);
}

TEST_F(Breeding, NothingToGenerateGivesCopiesOfParentOne) {
    script.otherwise = [](qint64, qint64 hi) { return hi; };
    // Setup 0 keeps the filters as Reset() leaves them; setup 1 turns the layers on but takes
    // every row out. Either way the call still succeeds and fills all kids.
    for (int setup = 0; setup < 2; ++setup) {
        gen.Reset();
        if (setup == 1) {  // layers on, every row out
            gen.set_LayerFilter(0, true);
            gen.set_LayerFilter(1, true);
            onlyRows({});
        }
        for (const qint64 method : ProgramGenerator::Methods) {
            script.log.clear();
            ASSERT_TRUE(generate(method));
            EXPECT_TRUE(script.log.isEmpty());
            for (int k = 0; k < 99; ++k) ASSERT_EQ(kid(k), mom) << setup << " " << method << " " << k;
        }
    }
}

TEST_F(Breeding, FillsKids0To98AndChangesNeitherParentsNorFilters) {
    gen.set_ParFilter(10, true);
    const auto filter = gen.FilterBlock;
    // The signal comes once for a whole batch, so a listener never has to count kids.
    QSignalSpy changed(&generators.Kids(), &Offspring::kidsChanged);
    ASSERT_TRUE(generate(Method::Random));
    EXPECT_EQ(changed.size(), 1);
    for (int k = 0; k < 99; ++k) EXPECT_NE(generators.Kids().Kid(k), nullptr);
    EXPECT_EQ(generators.Kids().Kid(99), nullptr);
    EXPECT_EQ(*state.Store().Image(0, 5), mom);
    EXPECT_EQ(*state.Store().Image(2, 7), dad);
    EXPECT_EQ(gen.FilterBlock, filter);
    EXPECT_TRUE(gen.LAY_F[0] && gen.LAY_F[1]);

    // A parent taken from the kids' scratch bank is bred from its bytes as
    // they were when the call began.
    state.Store().Put(8, 0, kid(3));
    // Both parents are the same slot, so the morph has no distance to cover and even kid 98 must
    // equal the program put there.
    ASSERT_TRUE(gen.Generate_R12(Method::Morph, 8, 0, 8, 0, script.factory()));
    EXPECT_EQ(kid(98).Byte(kVoiceVolume), mom.Byte(kVoiceVolume));
}

TEST_F(Breeding, ARefusedCallKeepsThePreviousKids) {
    ASSERT_TRUE(generate(Method::Morph));
    // This has to be a copy: kid() returns a reference into the kids, and a generation that
    // wrongly went through would change both sides of the comparison.
    const ProgramImage before = kid(40);
    QSignalSpy changed(&generators.Kids(), &Offspring::kidsChanged);
    // Set back to zero so that the check after the loop shows that bad arguments are refused
    // before the factory is called.
    script.sources = 0;
    struct Case {
        const char* what;
        qint64 method, bank1, program1, bank2, program2;
    };
    // The cases lie just past the limits: bank 9 after the scratch bank 8, program 99 after 98,
    // and methods -1 and 4 on either side of 0-3. Slots 3/0 and 2/8 are within the limits but were
    // never filled.
    const Case cases[] = {
        {"empty slot", Method::Mix, 3, 0, 2, 7},       {"second empty", Method::Mix, 0, 5, 2, 8},
        {"bank outside", Method::Mix, 9, 0, 2, 7},     {"program 99", Method::Mix, 0, 99, 2, 7},
        {"negative", Method::Mix, 0, 5, -1, 7},        {"method 4", 4, 0, 5, 2, 7},
        {"method -1", -1, 0, 5, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(gen.Generate_R12(c.method, c.bank1, c.program1, c.bank2, c.program2, script.factory()));
    }
    EXPECT_EQ(script.sources, 0);
    // A factory that is empty, or one that returns no source, is refused like a bad argument:
    // false, and the old kids stay.
    EXPECT_FALSE(gen.Generate_R12(Method::Mix, 0, 5, 2, 7, GeneratorRandom::Factory()));
    EXPECT_FALSE(gen.Generate_R12(Method::Mix, 0, 5, 2, 7, [] { return std::unique_ptr<GeneratorRandom::Source>(); }));
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(kid(40), before);
}

TEST_F(Breeding, MorphKidsRampWithTheQuotientRoundedFirst) {
    onlyRows({0});
    gen.set_LayerFilter(1, false);
    // Breeds a single volume ramp between two values and returns it kid by kid. It uses
    // EXPECT_TRUE because ASSERT_TRUE returns without a value and cannot stand in a function that
    // returns one.
    auto ramp = [&](int from, int to) {
        mom.SetByte(kVoiceVolume, from);
        dad.SetByte(kVoiceVolume, to);
        store();
        EXPECT_TRUE(generate(Method::Morph));
        std::vector<int> values;
        for (int k = 0; k < 99; ++k) values.push_back(kid(k).Byte(kVoiceVolume));
        return values;
    };
    // An exact ramp would give kid k the value k. Rounding the quotient first leaves some products
    // just short of a whole number, and truncation then drops them by one: kids 1, 2 and 4 hold 0,
    // 1 and 3.
    const std::vector<int> up = ramp(0, 98);
    EXPECT_EQ(std::vector<int>(up.begin(), up.begin() + 8), (std::vector<int>{0, 0, 1, 3, 3, 5, 6, 7}));
    EXPECT_EQ(up[97], 97);
    EXPECT_EQ(up[98], 98);

    const std::vector<int> down = ramp(98, 0);
    // Going down, a product just too large does the harm: 98 less slightly over 53 is just under
    // 45 and is cut to 44. Kid 63 drops to 34 in the same way.
    for (int k = 0; k < 99; ++k) EXPECT_EQ(down[size_t(k)], k == 53 ? 44 : k == 63 ? 34 : 98 - k) << k;

    // Truncation makes the two directions differ. From 10 to 9, kid 1 is already just below 10 and
    // becomes 9; from 9 to 10, everything stays 9 until kid 98 reaches the end.
    const std::vector<int> fall = ramp(10, 9);
    EXPECT_EQ(fall[0], 10);
    EXPECT_TRUE(std::all_of(fall.begin() + 1, fall.end(), [](int v) { return v == 9; }));
    const std::vector<int> rise = ramp(9, 10);
    EXPECT_TRUE(std::all_of(rise.begin(), rise.end() - 1, [](int v) { return v == 9; }));
    EXPECT_EQ(rise[98], 10);
}

// --- morph steps ----------------------------------------------------------------------

class Morphing : public Breeding {
protected:
    Morphing() : Breeding(true) {}
    // The base has to run first, because it fills the mom and dad that setParents() hands over.
    void SetUp() override {
        Breeding::SetUp();
        setParents();
    }
    // Morph_Function takes its two programs from these optional members, not from the store, so
    // store() has no effect on it.
    void setParents() {
        gen.MOM_R12 = mom;
        gen.DAD_R12 = dad;
    }
    const ProgramImage& step(int j) { return *generators.Morphers().Step(j); }
};

TEST_F(Morphing, StepsTruncateAfterTheStartIsAdded) {
    struct Case {
        int at, start, end, step, value;
    };
    // 29/100 times 100 falls just short of 29 in binary, so from 0 the step is 28. Added to a
    // start of 100, the tiny gap is lost in rounding and the step is 129. Truncating before the
    // addition would give 128. Going down, 10 - 0.05 = 9.95 becomes 9.
    const Case cases[] = {
        {kVoiceVolume, 0, 100, 29, 28},   {kVoiceVolume, 0, 100, 57, 56}, {kVoiceVolume, 0, 100, 58, 57},
        {kVoiceVolume, 0, 100, 0, 0},     {kVoiceVolume, 0, 100, 100, 100}, {kBpm, 100, 200, 29, 129},
        {kVoiceVolume, 10, 5, 1, 9},      {kVoiceVolume, 10, 5, 100, 5},
        // Equal values outside the range take the nearer bound in every step.
        {kSync1, 200, 200, 50, 1},        {kBpm, 10, 10, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at << ": " << c.start << " to " << c.end << " step " << c.step);
        gen.MOM_R12->SetByte(c.at, c.start);
        gen.DAD_R12->SetByte(c.at, c.end);
        ASSERT_TRUE(gen.Morph_Function());
        EXPECT_EQ(step(c.step).Byte(c.at), c.value);
        // Undoes this case's edits, so that the next case starts from the original parents.
        setParents();
    }
}

TEST_F(Morphing, OnlyEnabledLayersMoveAndEntriesAbove100StayEmpty) {
    for (int layer = 0; layer < 2; ++layer) {
        SCOPED_TRACE(layer);
        gen.set_LayerFilter(0, layer == 0);
        gen.set_LayerFilter(1, layer == 1);
        ASSERT_TRUE(gen.Morph_Function());
        // The layer that is switched off must match the start program in all its 512 bytes at
        // every step.
        const int fixedFrom = layer == 0 ? 512 : 0;
        for (int j = 0; j <= 100; ++j)
            for (int p = fixedFrom; p < fixedFrom + 512; ++p) ASSERT_EQ(step(j).Byte(p), mom.Byte(p)) << j << " " << p;
        // The moving layer reaches the end at the listed positions only.
        const int moving = layer == 0 ? 0 : 512;
        EXPECT_EQ(step(100).Byte(moving + kBpm), 250);
        EXPECT_EQ(step(100).Byte(moving + 306), mom.Byte(moving + 306));
        EXPECT_EQ(step(100).Byte(moving + 426), mom.Byte(moving + 426));
    }
    for (int j = 101; j < MorphSteps::Count; ++j) EXPECT_EQ(generators.Morphers().Step(j), nullptr);
}

TEST_F(Morphing, NameLettersMoveInLayerAAndLayerBNameStays) {
    gen.MOM_R12->SetByte(402, 'A');
    gen.DAD_R12->SetByte(402, 'x');
    gen.MOM_R12->SetByte(403, 'z');  // above the range: "x" from step 0
    // 914 is 402 + 512, the first name letter of layer B. No row names it, so it keeps its start
    // value although both layers are on.
    gen.MOM_R12->SetByte(914, 'B');
    gen.DAD_R12->SetByte(914, 'q');
    ASSERT_TRUE(gen.Morph_Function());
    EXPECT_EQ(step(0).Byte(402), 'A');
    EXPECT_EQ(step(100).Byte(402), 'x');
    EXPECT_EQ(step(0).Byte(403), 'x');
    for (int j = 0; j <= 100; ++j) ASSERT_EQ(step(j).Byte(914), 'B');
}

TEST_F(Morphing, MissingProgramsKeepTheSteps) {
    ASSERT_TRUE(gen.Morph_Function());
    const ProgramImage kept = step(50);
    QSignalSpy changed(&generators.Morphers(), &MorphSteps::stepsChanged);
    struct Case {
        const char* what;
        std::optional<ProgramImage> start, end;
    };
    const Case cases[] = {{"no start", std::nullopt, dad}, {"no end", mom, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gen.MOM_R12 = c.start;
        gen.DAD_R12 = c.end;
        EXPECT_FALSE(gen.Morph_Function());
    }
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(step(50), kept);

    // Twice without a change: the same bytes.
    setParents();
    ASSERT_TRUE(gen.Morph_Function());
    const ProgramImage first = step(73);
    // Steps are worked out from the two programs, not from the steps before them, so a second run
    // must not drift.
    ASSERT_TRUE(gen.Morph_Function());
    EXPECT_EQ(step(73), first);
}

// --- the morph graph's columns -------------------------------------------------------------

TEST_F(Morphing, GraphGathersLayerAOfTheIncludedRows) {
    // The three rows become columns 0, 1 and 2 in row order; row 247 is the first name letter,
    // which has group 0.
    onlyRows({0, 233, 247});
    // Not consulted by the graph.
    gen.set_LayerFilter(0, false);
    gen.set_LayerFilter(1, true);
    gen.MOM_R12->SetByte(kVoiceVolume, 100);
    gen.DAD_R12->SetByte(kVoiceVolume, 3);
    gen.MOM_R12->SetByte(kBpm, 254);
    gen.DAD_R12->SetByte(kBpm, 1);
    gen.MOM_R12->SetByte(402, 'A');
    gen.DAD_R12->SetByte(402, 'x');
    ASSERT_TRUE(gen.Morph_Function());

    EXPECT_FALSE(gen.mh_SetGraph(0));  // before mh_InitializeMe
    gen.mh_InitializeMe(10, 10, 607, 130);
    for (qint64 outside : {-1, 101, 127}) EXPECT_FALSE(gen.mh_SetGraph(outside)) << outside;
    ASSERT_TRUE(gen.mh_SetGraph(100));
    // Layer B only morphed: the step marks lie on the start marks.
    EXPECT_EQ(gen.mh_Par_G(), (std::vector<qint64>{5, 14, 0}));
    // BPM is plotted at half its byte, without being held in 30-250 first: 254 gives 127 and 1
    // gives 0. Volume, with its range of 0-127, goes in as it is.
    EXPECT_EQ(gen.mh_Par_MA(), (std::vector<qint64>{100, 127, 'A'}));
    EXPECT_EQ(gen.mh_Par_DA(), (std::vector<qint64>{3, 0, 'x'}));
    EXPECT_EQ(gen.mh_Par_RA(), (std::vector<qint64>{100, 127, 'A'}));
    EXPECT_EQ(gen.mh_Par_End(), 2);

    // The end marks are read from DAD_R12 at each mh_SetGraph, so this edit shows without a new
    // morph; 255 halves to 127 as well.
    gen.DAD_R12->SetByte(kBpm, 255);
    ASSERT_TRUE(gen.mh_SetGraph(0));
    EXPECT_EQ(gen.mh_Par_DA()[1], 127);

    // No step yet in a fresh state: nothing to gather.
    gen.Reset();
    gen.mh_InitializeMe(10, 10, 607, 130);
    generators.Morphers().Clear();
    // Graph and programs are set up again so that the missing steps are the only ground left for
    // refusing.
    setParents();
    EXPECT_FALSE(gen.mh_SetGraph(0));
}

TEST_F(Morphing, GraphColoursByPanelGroup) {
    EXPECT_EQ(gen.mh_Kolory(0), 0u);  // before mh_InitializeMe
    gen.mh_InitializeMe(0, 0, 607, 130);
    struct Case {
        qint64 group;
        quint32 colour;
    };
    // A group without a colour gives 0. Groups 256 and 257 would come out as the colours of 0 and
    // 1 if the number were cut to a byte.
    for (const Case c : {Case{0, 0xFFFFFF}, Case{1, 0x11EEE9}, Case{14, 0x9F9FFF}, Case{19, 0xC0C0C0},
                         Case{21, 0x11EEE9}, Case{31, 0xFFA54A}, Case{32, 0x4040C0}, Case{64, 0x808080},
                         Case{127, 0xFEFE02}, Case{128, 0}, Case{256, 0}, Case{257, 0}, Case{-1, 0}})
        EXPECT_EQ(gen.mh_Kolory(c.group), c.colour) << c.group;
}

TEST_F(Morphing, GraphColumnsShareTheWidthEvenly) {
    gen.mh_InitializeMe(10, 10, 607, 130);
    // mh_SetGraph refuses to work without steps, even though the column widths do not depend on
    // them.
    ASSERT_TRUE(gen.Morph_Function());
    struct Case {
        std::vector<int> rows;  // empty: all
        qint64 end;
        float spacer;
        std::vector<std::pair<int, int>> lefts;  // column, left edge
    };
    const std::vector<int> all;
    // A left edge is the column times the spacer, rounded down. With 267 columns the spacer is
    // about 2.273, so column 100 starts at 227; with two it is 303.5, so column 1 starts at 303.
    // With no rows the end is -1 and the spacer 0, and nothing is divided by zero.
    const Case cases[] = {
        // Column 266 from 604 (not at 607, outside the picture); the single
        // rounded down makes 267 columns end at 606, the painter takes the
        // last column to the right edge.
        {all, 266, float(607.0 / 267.0), {{0, 0}, {1, 2}, {100, 227}, {266, 604}, {267, 606}}},
        {{0, 5}, 1, 303.5f, {{1, 303}, {2, 607}}},
        {{7}, 0, 607.0f, {{0, 0}, {1, 607}}},
        {{-1}, -1, 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        // Zero lets every row in, which is what an empty list stands for; any other list first
        // takes all rows out. The -1 entry only makes the list non-empty, so that no row is let
        // back in.
        gen.FilterBlock.fill(0);
        if (!c.rows.empty()) onlyRows({});
        for (int r : c.rows)
            if (r >= 0) gen.set_ParFilter(r, false);
        ASSERT_TRUE(gen.mh_SetGraph(40));
        EXPECT_EQ(gen.mh_Par_End(), c.end);
        EXPECT_EQ(gen.mh_Spacer(), c.spacer);
        for (auto [column, left] : c.lefts) EXPECT_EQ(gen.mh_ColumnLeft(column), left) << column;
    }
}

}  // namespace
