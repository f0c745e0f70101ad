#pragma once
// How every benchmark reports: the time a user waits for the operation
// beside the budget it has, both in milliseconds of the clock on the wall
// ("ms", "budget_ms"), and their ratio ("of_budget": 1 or less is within).
// A budget is one frame at 60 Hz, or a multiple of a plain operation timed
// in the same run, beside each timing of the operation itself.
#include <benchmark/benchmark.h>

#include <chrono>
#include <type_traits>

namespace Bench {

inline constexpr double FrameSeconds = 1.0 / 60.0;

// Seconds on the wall clock of one run of f. What f returns (a library
// loaded, the bytes read) is freed after the clock stops: freeing is not
// what a user waits for.
template <class F>
double WallSeconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        return seconds();
    } else {
        const auto kept = f();
        return seconds();
    }
}

inline void ReportBudget(benchmark::State& state, double seconds, double budgetSeconds) {
    state.counters["ms"] = seconds * 1e3;
    state.counters["budget_ms"] = budgetSeconds * 1e3;
    state.counters["of_budget"] = seconds / budgetSeconds;
}

// Times op once per iteration (the benchmark's manual time) against one
// frame. Register with UseManualTime().
template <class Op>
void TimeAgainstFrame(benchmark::State& state, Op&& op) {
    double total = 0;
    for (auto _ : state) {
        const double t = WallSeconds(op);
        state.SetIterationTime(t);
        total += t;
    }
    ReportBudget(state, total / double(state.iterations()), FrameSeconds);
}

// Which of op's times is reported against the budget: their mean, or the
// first one's, for an operation whose first run is what a user meets (later
// runs find memory the first one touched, a test suite runs it once); the
// mean of the later runs then shows as "later_ms".
enum class Report { Mean, First };

// Times op once per iteration (the benchmark's manual time) and, after
// each, the plain operation it is measured against; the budget is factor
// times the plain one's mean. Register with UseManualTime().
template <class Op, class Plain>
void TimeAgainstPlain(benchmark::State& state, double factor, Op&& op, Plain&& plain, Report report = Report::Mean) {
    double own = 0, base = 0, first = -1;
    for (auto _ : state) {
        const double t = WallSeconds(op);
        state.SetIterationTime(t);
        if (first < 0) first = t;
        own += t;
        base += WallSeconds(plain);
    }
    const double runs = double(state.iterations());
    if (report == Report::First && runs > 1) state.counters["later_ms"] = (own - first) / (runs - 1) * 1e3;
    ReportBudget(state, report == Report::First ? first : own / runs, factor * base / runs);
}

}  // namespace Bench
