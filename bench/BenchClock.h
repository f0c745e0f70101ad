#pragma once
// The CPU time of the calling thread, in seconds: the ratios of the
// benchmarks compare two measurements of the same run, and on a busy machine
// wall time would mostly measure the other processes.
#include <ctime>

inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// CPU seconds of one run of f: the mean of enough runs to take about 50 ms,
// after one run that is not counted (the first touch of new memory belongs
// to no run in particular).
template <class F>
double secondsPerRun(F&& f, int maxRounds = 10000) {
    f();
    int rounds = 0;
    const double start = threadSeconds();
    double elapsed = 0;
    do {
        f();
        ++rounds;
        elapsed = threadSeconds() - start;
    } while (elapsed < 0.05 && rounds < maxRounds);
    return elapsed / rounds;
}
