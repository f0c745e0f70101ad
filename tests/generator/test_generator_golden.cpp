// Known words in, known kids out: for every method the generator offers,
// the 99 kids that fixed words breed, kept here as digests. The words are
// those of the editor's own source seeded with fixed values, and words that
// keep meeting the edges of the draws (words thrown away, chances just below
// and at the percent). A method without its rows here fails, and shows the
// digests its kids give, to be checked and written in.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <functional>
#include <memory>
#include <random>

#include "generator/GeneratorRoot.h"
#include "generator/ProgramGenerator.h"
#include "model/ModelState.h"
#include "generator/MorphSteps.h"

namespace {

using Method = ProgramGenerator::Method;

// The words of a fixed pattern that keeps meeting the edges: the top words
// every range of a size other than a power of two throws away, the two
// words at the edge of what a draw over 0-99 accepts, chances below 10 (so
// "Mutate" draws a value) and ordinary words.
class EdgeDraws final : public GeneratorRandom::Source {
public:
    qint64 Draw(qint64 lo, qint64 hi) override {
        return GeneratorRandom::DrawWith([this] { return next(); }, lo, hi);
    }

private:
    quint64 next() {
        constexpr quint64 top = ~quint64(0);
        const quint64 k = m_count++;
        if (k % 7 == 3) return top - k % 3;          // thrown away by most ranges
        if (k % 11 == 5) return top - 15 - k % 2;     // 0-99 throws away the first only
        if (k % 5 == 1) return 100 * k + k % 10;      // a chance below 10
        return m_engine();
    }
    quint64 m_count = 0;
    std::mt19937_64 m_engine{7};
};

struct Golden {
    Method method;
    const char* generator;
    const char* words;
    const char* kids;  // the first 16 hex digits of the SHA-256 of kids 0-98
};
constexpr Golden kGolden[] = {
#include "generator_golden.inc"
};

class GoldenKids : public ::testing::Test {
protected:
    Model::StateScope scope;
    Model::State& state = scope.state();
    GeneratorRoot root{state.Store(), state.Params(), Core::Current().LoadFlag};
    const R12Module::ParamTable& table = state.Params();
    R12Module::ParamTable emptyRanges = table;

    void SetUp() override {
        // Parents all over the bytes' values, in range or not.
        ProgramImage mom, dad;
        for (int p = 0; p < ProgramImage::Size; ++p) {
            mom.SetByte(p, (p * 37 + 11) & 0xFF);
            dad.SetByte(p, (p * 53 + 90) & 0xFF);
        }
        state.Store().Put(0, 5, mom);
        state.Store().Put(2, 7, dad);
        // A few ranges empty (Min above Max): such a position draws no word.
        constexpr int kVoiceVolume = 93, kSync1 = 52, kBpm = 256;
        for (const int at : {kVoiceVolume, kVoiceVolume + 512, kSync1, kBpm + 512})
            emptyRanges.Descriptors[size_t(at)].Min = emptyRanges.Descriptors[size_t(at)].Max + 1;
    }

    std::unique_ptr<ProgramGenerator> generator(const R12Module::ParamTable& params, int firstExcluded,
                                               int lastExcluded) {
        auto gen = std::make_unique<ProgramGenerator>(
            ProgramGenerator::Links{&state.Store(), &root.Kids(), &root.Morphers(), &params, {}});
        gen->set_LayerFilter(0, true);
        gen->set_LayerFilter(1, true);
        for (int r = firstExcluded; r <= lastExcluded; ++r) gen->set_ParFilter(r, true);
        return gen;
    }

    QByteArray kidsDigest() {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (int i = 0; i < ProgramGenerator::KidCount; ++i) hash.addData(root.Kids().Kid(i)->Bytes());
        return hash.result().toHex().left(16);
    }
    QByteArray stepsDigest() {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (int i = 0; i < MorphSteps::StepCount; ++i) hash.addData(root.Morphers().Step(i)->Bytes());
        return hash.result().toHex().left(16);
    }
};

TEST_F(GoldenKids, EveryMethodBreedsItsKnownKids) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<ProgramGenerator>()> make;
    } generators[] = {
        {"all rows but one", [&] { return generator(table, 3, 3); }},
        {"empty ranges", [&] { return generator(emptyRanges, 3, 3); }},
        {"three rows", [&] { return generator(table, 3, ProgramGenerator::GenPar_Count); }},
    };
    const struct {
        const char* name;
        GeneratorRandom::Factory factory;
    } streams[] = {
        {"seeded source",
         [] { return std::make_unique<GeneratorRandom::MtSource>(GeneratorRandom::MtSource::SeedValues{1, 22, 333, 4444, 55555, 0xFFFFFFFFu, 0, 8}); }},
        {"edge words", [] { return std::make_unique<EdgeDraws>(); }},
    };
    for (const Method method : ProgramGenerator::Methods) {
        for (const auto& g : generators) {
            for (const auto& s : streams) {
                SCOPED_TRACE(testing::Message() << "method " << int(method) << ", " << g.name << ", " << s.name);
                const auto gen = g.make();
                ASSERT_TRUE(gen->Generate_R12(method, 0, 5, 2, 7, s.factory));
                const Golden* known = nullptr;
                for (const Golden& k : kGolden)
                    if (k.method == method && QByteArray(k.generator) == g.name && QByteArray(k.words) == s.name) known = &k;
                const QByteArray digest = kidsDigest();
                if (!known) {
                    ADD_FAILURE() << "no known kids: {Method(" << int(method) << "), \"" << g.name << "\", \""
                                  << s.name << "\", \"" << digest.constData() << "\"},";
                    continue;
                }
                EXPECT_EQ(digest.toStdString(), known->kids);
                // Known kids are bred kids, not copies of parent 1.
                bool bred = false;
                for (int i = 0; i < ProgramGenerator::KidCount; ++i)
                    bred = bred || *root.Kids().Kid(i) != *state.Store().Image(0, 5);
                EXPECT_TRUE(bred);
            }
        }
    }
}

// The 101 steps of a morph between the same parents, with every range and
// with a few empty ones.
TEST_F(GoldenKids, MorphGivesItsKnownSteps) {
    const struct {
        const R12Module::ParamTable& params;
        const char* steps;
    } cases[] = {{table, "e1eda8d280a16ac1"}, {emptyRanges, "3a2d419e04c080fd"}};
    for (const auto& c : cases) {
        const auto gen = generator(c.params, 3, 3);
        gen->MOM_R12 = *state.Store().Image(0, 5);
        gen->DAD_R12 = *state.Store().Image(2, 7);
        ASSERT_TRUE(gen->Morph_Function());
        EXPECT_EQ(stepsDigest().toStdString(), c.steps);
    }
}

}  // namespace
