// The program generator on whole programs: 99 offspring over every row of
// both layers by "Mix", "Random" and "Mutate" (fresh randomness from the
// system source every time), the 101 steps of a morph, and the morph graph of
// all 267 columns painted over its picture. Each reports the counter "ratio":
// its time over a baseline timed in the same run, in blocks between blocks
// of its own calls, doing the same work without the generator's own: the same kids (or steps) as copies of parent 1
// that read the same positions without drawing, and the graph drawing its
// background alone. The generations also report "words_ratio": what drawing
// their words from std::mt19937_64 alone costs over the same baseline, and
// what of their own time goes to seeding their source ("seed_ratio") and to
// making its words ("twist_ratio").
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <random>
#include <vector>

#include "BenchClock.h"
#include "BenchMain.h"
#include "controls/MorphGraph.h"
#include "model/GeneratParClass.h"
#include "model/ModelState.h"

namespace {

using Method = GeneratParClass::Method;

// A run's state with two parents in the store (bank 0 program 5, bank 2
// program 7), the generators' layers both on, nothing excluded.
struct Setup {
    Model::StateScope scope;
    Model::State& state = scope.state();
    ProgramImage mom, dad;

    Setup() {
        for (int p = 0; p < ProgramImage::Size; ++p) {
            mom.SetByte(p, (p * 37 + 11) & 0x7F);
            dad.SetByte(p, (p * 53 + 90) & 0x7F);
        }
        state.Store().Put(0, 5, mom);
        state.Store().Put(2, 7, dad);
        for (GeneratParClass* gen : {&state.GeneticsGenerator(), &state.MorpherGenerator()}) {
            gen->set_LayerFilter(0, true);
            gen->set_LayerFilter(1, true);
        }
        state.MorpherGenerator().MOM_R12 = QOR_PROGRAM(mom);
        state.MorpherGenerator().DAD_R12 = QOR_PROGRAM(dad);
    }

};

// Times work() once per iteration of the benchmark and, between every
// block of those, a block of runs of the baseline, so that both meet the same
// states of a busy machine; each block is timed after one run that is not
// counted, so each is measured warm, as when run alone. Reports the
// baseline's mean and "ratio", the work's mean over it.
template <class Base, class Work>
void timeAgainst(benchmark::State& bench, Base&& baseline, Work&& work) {
    constexpr int kBlock = 16;
    double base = 0, own = 0;
    int baseRuns = 0, ownRuns = 0;
    for (auto _ : bench) {
        if (ownRuns % kBlock == 0) {
            bench.PauseTiming();
            baseline();
            const double t0 = threadSeconds();
            for (int i = 0; i < kBlock; ++i) baseline();
            base += threadSeconds() - t0;
            baseRuns += kBlock;
            work();
            bench.ResumeTiming();
        }
        const double t1 = threadSeconds();
        work();
        own += threadSeconds() - t1;
        ++ownRuns;
    }
    bench.counters["baseline_us"] = base / baseRuns * 1e6;
    bench.counters["ratio"] = (own / ownRuns) / (base / baseRuns);
}

// CPU seconds per call of work(), over enough rounds to be steady.
template <class Work>
double secondsPer(Work&& work, int rounds) {
    work();  // warm
    const double start = threadSeconds();
    for (int r = 0; r < rounds; ++r) work();
    return (threadSeconds() - start) / rounds;
}

// Copies of parent 1 that read the generated positions, as many as `count`,
// handed over the way the generator hands its results over.
template <class Hand>
void copiesReading(const ProgramImage& mom, const std::vector<int>& positions, int count, Hand&& hand) {
    std::vector<ProgramImage> copies(size_t(count), mom);
    for (ProgramImage& copy : copies) {
        char* out = copy.Data();
        for (int at : positions) out[at] = char(mom.Byte(at));
    }
    benchmark::DoNotOptimize(copies.data());
    hand(copies);
}

// The system's source, counting its draws.
struct CountingSource : GeneratorRandom::Source {
    GeneratorRandom::MtSource inner;
    qint64& draws;
    explicit CountingSource(qint64& d) : draws(d) {}
    qint64 Draw(qint64 lo, qint64 hi) override {
        ++draws;
        return inner.Draw(lo, hi);
    }
};

void generate(benchmark::State& bench, qint64 method) {
    Setup s;
    GeneratParClass& gen = s.state.GeneticsGenerator();
    const std::vector<int> positions = gen.GeneratedPositions();
    auto copies = [&] {
        copiesReading(s.mom, positions, GeneratParClass::KidCount, [&](auto& kids) { s.state.Kids().SetKids(kids); });
    };
    // What the words alone cost: as many words of std::mt19937_64 as one
    // generation draws (a word a draw, apart from the rare redraws).
    qint64 draws = 0;
    gen.Generate_R12(method, 0, 5, 2, 7, [&draws] { return std::make_unique<CountingSource>(draws); });
    std::mt19937_64 engine(std::random_device{}());
    const double words = secondsPer(
        [&] {
            quint64 sum = 0;
            for (qint64 i = 0; i < draws; ++i) sum += engine();
            benchmark::DoNotOptimize(sum);
        },
        50);
    const GeneratorRandom::Factory random = GeneratorRandom::SystemFactory();
    timeAgainst(bench, copies, [&] { benchmark::DoNotOptimize(gen.Generate_R12(method, 0, 5, 2, 7, random)); });
    const double baseline = bench.counters["baseline_us"] * 1e-6;
    // Where a generation's time goes apart from breeding: making its source
    // (seeding from the device) and our twister's words for its draws.
    std::random_device device;
    const double seeding = secondsPer([&] { benchmark::DoNotOptimize(GeneratorRandom::MtSource(device)); }, 200);
    const double twisting = secondsPer(
        [&] {
            GeneratorRandom::MtSource source(device);
            for (qint64 made = 0; made < draws; made += qint64(GeneratorRandom::MtSource::BlockSize)) {
                const GeneratorRandom::BlockSource::WordRun run = source.Run(GeneratorRandom::MtSource::BlockSize);
                benchmark::DoNotOptimize(run.words);
                source.Take(run.words + run.count);
            }
        },
        200);
    bench.counters["seed_ratio"] = seeding / baseline;
    bench.counters["twist_ratio"] = (twisting - seeding) / baseline;
    bench.counters["positions"] = double(positions.size());
    bench.counters["draws"] = double(draws);
    bench.counters["words_ratio"] = words / baseline;
}

void morph(benchmark::State& bench) {
    Setup s;
    GeneratParClass& gen = s.state.MorpherGenerator();
    const std::vector<int> positions = gen.GeneratedPositions();
    timeAgainst(
        bench,
        [&] {
            copiesReading(s.mom, positions, MorphSteps::StepCount, [&](auto& steps) { s.state.Morphers().SetSteps(steps); });
        },
        [&] { benchmark::DoNotOptimize(gen.Morph_Function()); });
}

void graph(benchmark::State& bench) {
    Setup s;
    GeneratParClass& gen = s.state.MorpherGenerator();
    gen.Morph_Function();
    MorphGraph painter(gen);
    painter.mh_InitializeMe(10, 10, 607, 130);
    // The morpher panel's screen.
    QImage screen(607, 130, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&screen);
    // The baseline: the same call with every row left out draws the
    // background alone.
    timeAgainst(
        bench,
        [&] {
            gen.GF_FILTER.fill(1);
            painter.mh_SetGraph(g, 40);
        },
        [&] {
            gen.GF_FILTER.fill(0);
            benchmark::DoNotOptimize(painter.mh_SetGraph(g, 40));
        });
    bench.counters["columns"] = double(gen.mh_Par_End() + 1);
}

}  // namespace

BENCHMARK_CAPTURE(generate, Mix, qint64(Method::Mix))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(generate, Random, qint64(Method::Random))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(generate, Mutate, qint64(Method::Mutate))->Unit(benchmark::kMicrosecond);
BENCHMARK(morph)->Name("morph/101Steps")->Unit(benchmark::kMicrosecond);
BENCHMARK(graph)->Name("graph/267Columns")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return Bench::Run<QGuiApplication>(argc, argv); }
