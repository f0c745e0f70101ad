// Filling the 9-bank program store from bank images (every slot a new program
// with its own 1024 bytes), beside a plain memcpy of the same bytes in the
// same run. The store fill reports its time per byte relative to the copy as
// the counter "ratio_to_memcpy".
#include <benchmark/benchmark.h>
#include "model/ProgramStore.h"

#include <QByteArray>
#include <chrono>
#include <cstring>
#include <vector>

#include "model/Declaration_Module.h"

namespace {

namespace DM = Declaration_Module;

constexpr qsizetype kTotalBytes = qsizetype(DM::BankCount) * DM::BankImageSize;

std::vector<QByteArray> bankImages() {
    std::vector<QByteArray> images;
    for (int b = 0; b < DM::BankCount; ++b) {
        QByteArray image(DM::BankImageSize, '\0');
        for (qsizetype i = 0; i < image.size(); ++i) image[i] = char((i * 31 + b) & 0x7F);
        images.push_back(image);
    }
    return images;
}

// Seconds per fill of the whole store, measured once here so the ratio
// compares both on the same machine in the same run.
double memcpySeconds(const std::vector<QByteArray>& images) {
    std::vector<char> target(static_cast<size_t>(kTotalBytes));
    const int rounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        size_t at = 0;
        for (const QByteArray& image : images) {
            std::memcpy(target.data() + at, image.constData(), size_t(image.size()));
            at += size_t(image.size());
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / rounds;
}

void BM_MemcpyNineBanks(benchmark::State& state) {
    const std::vector<QByteArray> images = bankImages();
    std::vector<char> target(static_cast<size_t>(kTotalBytes));
    for (auto _ : state) {
        size_t at = 0;
        for (const QByteArray& image : images) {
            std::memcpy(target.data() + at, image.constData(), size_t(image.size()));
            at += size_t(image.size());
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kTotalBytes);
}
BENCHMARK(BM_MemcpyNineBanks);

void BM_FillStoreNineBanks(benchmark::State& state) {
    const std::vector<QByteArray> images = bankImages();
    const double copySeconds = memcpySeconds(images);
    ProgramStore store(DM::BankCount);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int b = 0; b < DM::BankCount; ++b) benchmark::DoNotOptimize(store.FillBank(b, images[size_t(b)]));
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetBytesProcessed(state.iterations() * kTotalBytes);
    const double fillSeconds = elapsed.count() / double(state.iterations());
    state.counters["memcpy_us"] = copySeconds * 1e6;
    state.counters["fill_us"] = fillSeconds * 1e6;
    state.counters["ratio_to_memcpy"] = fillSeconds / copySeconds;
}
BENCHMARK(BM_FillStoreNineBanks);

}  // namespace

BENCHMARK_MAIN();
