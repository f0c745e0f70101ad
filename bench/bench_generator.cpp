// The program generator as a user waits for it: 99 offspring of two
// programs over every row of both layers by each method (fresh randomness
// from the system source every time, as the editor draws), and the 101
// steps of a morph. Each has one frame at 60 Hz.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "BenchBudget.h"
#include "BenchMain.h"
#include "generator/ProgramGenerator.h"
#include "generator/GeneratorRoot.h"
#include "model/ModelState.h"

namespace {

// A run's state with two parents in the store (bank 0 program 5, bank 2
// program 7), the generators' layers both on, nothing excluded.
struct Setup {
    Model::StateScope scope;
    Model::State& state = scope.state();
    GeneratorRoot generators{state.Store(), state.Params(), Core::Current().LoadFlag};

    Setup() {
        ProgramImage mom, dad;
        for (int p = 0; p < ProgramImage::Size; ++p) {
            mom.SetByte(p, (p * 37 + 11) & 0x7F);
            dad.SetByte(p, (p * 53 + 90) & 0x7F);
        }
        state.Store().Put(0, 5, mom);
        state.Store().Put(2, 7, dad);
        for (ProgramGenerator* gen : {&generators.GeneticsGenerator(), &generators.MorpherGenerator()}) {
            gen->set_LayerFilter(0, true);
            gen->set_LayerFilter(1, true);
        }
        generators.MorpherGenerator().MOM_R12 = mom;
        generators.MorpherGenerator().DAD_R12 = dad;
    }
};

void generate(benchmark::State& bench, ProgramGenerator::Method method) {
    Setup s;
    ProgramGenerator& gen = s.generators.GeneticsGenerator();
    const GeneratorRandom::Factory random = GeneratorRandom::SystemFactory();
    Bench::TimeAgainstFrame(bench, [&] { benchmark::DoNotOptimize(gen.Generate_R12(method, 0, 5, 2, 7, random)); });
}

void morph(benchmark::State& bench) {
    Setup s;
    ProgramGenerator& gen = s.generators.MorpherGenerator();
    Bench::TimeAgainstFrame(bench, [&] { benchmark::DoNotOptimize(gen.Morph_Function()); });
}

}  // namespace

BENCHMARK_CAPTURE(generate, Mix, ProgramGenerator::Mix)->Name("Generate99/Mix")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(generate, Morph, ProgramGenerator::Morph)->Name("Generate99/Morph")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(generate, Mutate, ProgramGenerator::Mutate)->Name("Generate99/Mutate")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(generate, Random, ProgramGenerator::Random)->Name("Generate99/Random")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(morph)->Name("Morph/101Steps")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return Bench::Run<QCoreApplication>(argc, argv); }
