// The list of top offspring as it grows: adding 99 offspring to a list that
// already holds 19,900 (room for all 99) against adding them to an empty one,
// and painting a screenful of the list at 20,001 rows against 99 rows. Each
// reports "ratio": the long list's time over the short one's, in the same
// run (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <span>
#include <vector>

#include "BenchClock.h"
#include "BenchMain.h"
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
        while (state.Kids().TopCount() < count) {
            const size_t n = std::min<size_t>(kids.size(), size_t(count - state.Kids().TopCount()));
            state.Kids().KeepTop(std::span<const ProgramImage>(kids.data(), n));
        }
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// CPU seconds of adding the 99 kids to a list of `start` programs.
double addAt(Setup& s, int start) {
    s.fill(start);
    const double t0 = threadSeconds();
    benchmark::DoNotOptimize(s.genetics.AddAllToTop(s.kids));
    return threadSeconds() - t0;
}

// The two sizes take turns, so neither finds its memory warmer from the
// round before; the medians of many rounds are compared.
void add(benchmark::State& bench) {
    Setup s;
    std::vector<double> empty, full;
    for (auto _ : bench)
        for (int r = 0; r < 15; ++r) {
            empty.push_back(addAt(s, 0));
            full.push_back(addAt(s, 19900));
        }
    bench.counters["ratio"] = median(full) / median(empty);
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

int main(int argc, char** argv) { return Bench::Run<QApplication>(argc, argv); }
