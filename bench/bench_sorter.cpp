// The incoming sorter on a long recorded stream from the instrument: a bank
// receive (99 program dumps) as whole messages and as 256-byte pieces, knob
// turns as NRPN changes in packets of their own, clock bytes between them;
// beside a plain memory copy of the same bytes in the same run. The sorter
// runs with the timers and lamps the editor uses (real timers, not the
// stepped clock of the tests): every arming costs what it costs in the editor.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QList>
#include <cstring>

#include "BenchClock.h"
#include "BenchMain.h"
#include "midi/MIDIIndicator.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiService.h"
#include "model/QOR_PROGRAM.h"

namespace {

struct Recording {
    QList<QByteArray> packets;
    qint64 bytes = 0;
    void add(const QByteArray& p) {
        packets << p;
        bytes += p.size();
    }
};

// What the instrument sends while a bank is received and a knob is turned:
// each dump followed by a burst of 32 NRPN changes and a timing clock.
Recording record(int pieceSize) {
    Recording r;
    QByteArray image(1024, 0);
    for (int i = 0; i < image.size(); ++i) image[i] = char((i * 37) & 0xFF);
    QOR_PROGRAM program;
    program.SetData(image);
    for (int slot = 0; slot < 99; ++slot) {
        const QByteArray dump = program.Format_Program_ROM(1, slot);
        const int piece = pieceSize > 0 ? pieceSize : int(dump.size());
        for (int i = 0; i < dump.size(); i += piece) r.add(dump.mid(i, piece));
        for (int k = 0; k < 32; ++k) {
            r.add(QByteArray::fromHex("B06300"));
            r.add(QByteArray::fromHex("B06208"));
            r.add(QByteArray::fromHex("B00600"));
            r.add(QByteArray::fromHex("B026") + QByteArray(1, char(k)));
            r.add(QByteArray::fromHex("F8"));
        }
    }
    return r;
}

// CPU seconds per plain copy of the recording's bytes.
double copySeconds(const Recording& r) {
    QByteArray source;
    for (const QByteArray& p : r.packets) source += p;
    QByteArray target(source.size(), '\0');
    const int rounds = 2000;
    const double start = threadSeconds();
    for (int k = 0; k < rounds; ++k) {
        std::memcpy(target.data(), source.constData(), size_t(source.size()));
        benchmark::ClobberMemory();
    }
    return (threadSeconds() - start) / rounds;
}

void sort(benchmark::State& state, int pieceSize) {
    const Recording r = record(pieceSize);
    const double copy = copySeconds(r);
    const double start = threadSeconds();
    qint64 handed = 0;
    // The service and lamps the sorter reports to (the composition root's
    // in the editor).
    MidiService service;
    MIDIIndicator lamps;
    QObject counter;
    QObject::connect(&MidiService::instance(), &MidiService::sysexReceived, &counter,
                     [&handed](const QByteArray& m) { handed += m.size(); });
    for (auto _ : state) {
        for (const QByteArray& p : r.packets) MIDI_Module::SysexFilter(p);
        // What the received-parameter timer would take away.
        MIDI_Module::PRMC().Clear();
    }
    const double each = (threadSeconds() - start) / double(state.iterations());
    benchmark::DoNotOptimize(handed);
    state.counters["packets"] = double(r.packets.size());
    state.counters["ratio_to_copy"] = each / copy;
    state.SetBytesProcessed(state.iterations() * r.bytes);
}

void memoryCopy(benchmark::State& state) {
    const Recording r = record(0);
    QByteArray source;
    for (const QByteArray& p : r.packets) source += p;
    QByteArray target(source.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), source.constData(), size_t(source.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * source.size());
}

}  // namespace

BENCHMARK_CAPTURE(sort, WholeMessages, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sort, Pieces256, 256)->Unit(benchmark::kMicrosecond);
BENCHMARK(memoryCopy)->Name("memoryCopy/SameBytes")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return Bench::Run<QCoreApplication>(argc, argv); }
