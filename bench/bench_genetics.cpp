// The list of top offspring as it grows: adding 99 offspring to a list that
// already holds 19,900 against adding them to an empty one, and painting a
// screenful of the list at 20,001 rows against 99 rows. Each reports
// "ratio": the long list's time over the short one's, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "BenchClock.h"
#include "genetics/ProgramRowView.h"
#include "model/Declaration_Module.h"
#include "model/GeneticsControl.h"
#include "model/ModelState.h"

namespace {

struct Setup {
    Model::StateScope scope;
    Model::State& state = scope.state();
    Generators::GeneticsControl genetics{state, state.GeneticsGenerator(), [](const QOR_PROGRAM&) {},
                                         [](const QString&) {}, GeneratorRandom::SystemFactory()};
    std::vector<ProgramImage> kids;
    Setup() {
        for (int i = 0; i < 99; ++i) {
            ProgramImage p;
            for (int b = 0; b < ProgramImage::Size; ++b) p.SetByte(b, (b * 3 + i) & 0x7F);
            kids.push_back(p);
        }
    }
    void fill(int count) {
        genetics.ClearTop();
        while (state.Kids().TopCount() < count) state.Kids().KeepTop(kids[size_t(state.Kids().TopCount() % 99)]);
    }
};

// CPU seconds of adding the 99 kids to a list of `start` programs.
double addAt(Setup& s, int start, int rounds) {
    double total = 0;
    for (int r = 0; r < rounds; ++r) {
        s.fill(start);
        const double t0 = threadSeconds();
        benchmark::DoNotOptimize(s.genetics.AddAllToTop(s.kids));
        total += threadSeconds() - t0;
    }
    return total / rounds;
}

void add(benchmark::State& bench) {
    Setup s;
    const double empty = addAt(s, 0, 20);
    double full = 0;
    int rounds = 0;
    for (auto _ : bench) {
        full += addAt(s, 19900, 1);
        ++rounds;
    }
    bench.counters["ratio"] = (full / rounds) / empty;
}

// CPU seconds of painting the list's first screenful with `count` rows.
double paintAt(Setup& s, int count, int rounds) {
    s.fill(count);
    ProgramRowView view(s.genetics.TopList(), 20);
    view.resize(217, 600);
    QPixmap target(view.size());
    view.render(&target);  // warm
    const double t0 = threadSeconds();
    for (int r = 0; r < rounds; ++r) view.render(&target);
    return (threadSeconds() - t0) / rounds;
}

void paint(benchmark::State& bench) {
    Setup s;
    const double few = paintAt(s, 99, 20);
    double many = 0;
    for (auto _ : bench) many = paintAt(s, Declaration_Module::TopKidsSize, 20);
    bench.counters["ratio"] = many / few;
}

}  // namespace

BENCHMARK(add)->Name("top/add99At19900")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(paint)->Name("top/paintAt20001")->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
