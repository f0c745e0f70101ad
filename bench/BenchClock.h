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
