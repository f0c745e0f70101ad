#pragma once
// The run every benchmark program shares: the Qt application object its code
// needs (a windowing one draws on the offscreen platform unless another is
// set), then the benchmarks the command line names.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <type_traits>

namespace Bench {

template <class Application>
int Run(int argc, char** argv) {
    if constexpr (!std::is_same_v<Application, QCoreApplication>)
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace Bench
