#pragma once
// The run every benchmark program shares: the Qt application object its code
// needs (a windowing one draws on the offscreen platform unless another is
// set), then the benchmarks the command line names. The program ends with 1
// when one of them failed ("ERROR OCCURRED": a memory budget exceeded, what
// it measures did not happen) or none matched its filter (the suite's
// filter would otherwise run nothing unseen), else with 0.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <type_traits>
#include <vector>

namespace Bench {

// The report the command line chose, noting whether a benchmark failed.
class FailureNotingReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override { return m_shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) m_failed = m_failed || run.error_occurred;
        m_shown->ReportRuns(runs);
    }
    void Finalize() override { m_shown->Finalize(); }
    bool Failed() const { return m_failed; }

private:
    // The library's own (one for the program, which it keeps).
    benchmark::BenchmarkReporter* const m_shown = benchmark::CreateDefaultDisplayReporter();
    bool m_failed = false;
};

template <class Application>
int Run(int argc, char** argv) {
    if constexpr (!std::is_same_v<Application, QCoreApplication>)
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FailureNotingReporter reporter;
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Failed() || ran == 0 ? 1 : 0;
}

}  // namespace Bench
