// Packing and unpacking one program (1024 bytes <-> the 1171 data bytes of a
// dump), beside a plain memcpy of the same 1024 bytes in the same run. Each
// reports "ratio_to_memcpy": its time per program over the copy's.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstring>

#include "BenchClock.h"
#include "core/R12Sysex.h"
#include "core/VOD_Zip.h"

namespace {

QByteArray image() {
    QByteArray img(VOD_Zip::ImageSize, '\0');
    for (int i = 0; i < img.size(); ++i) img[i] = char((i * 73 + 11) & 0xFF);
    return img;
}

QByteArray dump() { return R12Sysex::BuildEditBufferDump(image()); }

// Seconds for one copy of 1024 bytes, measured here so both sides of the
// ratio come from the same machine in the same run.
double memcpySeconds() {
    const QByteArray src = image();
    char dst[VOD_Zip::ImageSize];
    const int rounds = 2000000;
    const double start = threadSeconds();
    for (int r = 0; r < rounds; ++r) {
        std::memcpy(dst, src.constData(), sizeof dst);
        benchmark::DoNotOptimize(dst);
        benchmark::ClobberMemory();
    }
    return (threadSeconds() - start) / rounds;
}

template <typename Fn>
void measure(benchmark::State& state, Fn&& fn) {
    const double copy = memcpySeconds();
    const double start = threadSeconds();
    for (auto _ : state) benchmark::DoNotOptimize(fn());
    const double elapsed = threadSeconds() - start;
    state.SetBytesProcessed(state.iterations() * VOD_Zip::ImageSize);
    state.counters["ratio_to_memcpy"] = (elapsed / double(state.iterations())) / copy;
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

// The codec's own loops, into buffers that are already there (as the loaders
// use them): no allocation on either side.
void BM_PackIntoBuffer(benchmark::State& state) {
    const QByteArray img = image();
    char out[R12Sysex::PackedSize];
    measure(state, [&] {
        R12Sysex::Pack(img.constData(), out);
        return out[0];
    });
}
BENCHMARK(BM_PackIntoBuffer);

void BM_UnpackIntoBuffer(benchmark::State& state) {
    const QByteArray msg = dump();
    char out[R12Sysex::ImageSize];
    measure(state, [&] {
        R12Sysex::UnpackDumpInto(msg, out);
        return out[0];
    });
}
BENCHMARK(BM_UnpackIntoBuffer);

}  // namespace

BENCHMARK_MAIN();
