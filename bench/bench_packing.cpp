// Packing and unpacking one program (1024 bytes <-> the 1171 data bytes of a
// dump), beside a plain memcpy of the same 1024 bytes in the same run. Each
// reports "ratio_to_memcpy": its time per program over the copy's.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <chrono>
#include <cstring>

#include "core/VOD_Zip.h"

namespace {

QByteArray image() {
    QByteArray img(VOD_Zip::ImageSize, '\0');
    for (int i = 0; i < img.size(); ++i) img[i] = char((i * 73 + 11) & 0xFF);
    return img;
}

QByteArray dump() {
    return QByteArray::fromHex("F0012A03") + VOD_Zip::PackData(image()) + QByteArray(1, char(0xF7));
}

// Seconds for one copy of 1024 bytes, measured here so both sides of the
// ratio come from the same machine in the same run.
double memcpySeconds() {
    const QByteArray src = image();
    char dst[VOD_Zip::ImageSize];
    const int rounds = 2000000;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        std::memcpy(dst, src.constData(), sizeof dst);
        benchmark::DoNotOptimize(dst);
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / rounds;
}

template <typename Fn>
void measure(benchmark::State& state, Fn&& fn) {
    const double copy = memcpySeconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(fn());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetBytesProcessed(state.iterations() * VOD_Zip::ImageSize);
    state.counters["ratio_to_memcpy"] = (elapsed.count() / double(state.iterations())) / copy;
}

void BM_MemcpyProgram(benchmark::State& state) {
    const QByteArray src = image();
    char dst[VOD_Zip::ImageSize];
    for (auto _ : state) {
        std::memcpy(dst, src.constData(), sizeof dst);
        benchmark::DoNotOptimize(dst);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * VOD_Zip::ImageSize);
}
BENCHMARK(BM_MemcpyProgram);

void BM_PackProgram(benchmark::State& state) {
    const QByteArray img = image();
    measure(state, [&] { return VOD_Zip::PackData(img); });
}
BENCHMARK(BM_PackProgram);

void BM_UnpackProgram(benchmark::State& state) {
    const QByteArray msg = dump();
    measure(state, [&] { return VOD_Zip::UnPackData(msg); });
}
BENCHMARK(BM_UnpackProgram);

}  // namespace

BENCHMARK_MAIN();
