// The latency of one edit-buffer request to the dump applied in the edit
// buffer, over JACK, with the simulated instrument as its own process; its
// budget is three JACK periods, the transport's own delay there and back.
//
// Every run closes its clients (the simulator is stopped, not killed), so it
// may run again and again on the same server without waiting for the
// server's client time-out.
//
// It needs a running JACK server; run it on a server of its own with
//   tests/midi/e2e/run_e2e.sh build/bin/bench_midi_latency
// Without a server (or without bin/r12_sim_instrument beside it) it fails
// with the reason.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include "BenchBudget.h"
#include "JackBench.h"

#include "core/R12Sysex.h"
#include "model/ModelAccess.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/OnLineCheck.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"
#include "midi/JackMidiLayer.h"
#include "app/R12Services.h"
#include "midi/MidiService.h"
#include "protocol/SysexExchange.h"

namespace {

void editBufferRoundTrip(benchmark::State& state) {
    const double period = jackNumber(QStringLiteral("jack_bufsize"));
    const double rate = jackNumber(QStringLiteral("jack_samplerate"));
    if (period <= 0 || rate <= 0) {
        state.SkipWithError("no JACK server");
        return;
    }
    QProcess sim;
    if (!startSim(sim, {QStringLiteral("--jack"), QStringLiteral("--trace")})) {
        state.SkipWithError("the simulated instrument did not start");
        return;
    }

    int applied = 0;
    std::unique_ptr<R12Services> services = startEditor(R12Sysex::EditBufferDumpSize, applied);
    if (!waitUntil([] { return OnLineCheck::ON_LINE(); }, 5000)) {
        state.SkipWithError("the simulated instrument was not found");
    } else {
        double total = 0;
        qint64 rounds = 0;
        for (auto _ : state) {
            const int before = applied;
            QElapsedTimer t;
            t.start();
            SysexExchange::Dump_Request(6, 0, 0);
            if (!waitUntil([&] { return applied > before; }, 2000)) {
                fprintf(stderr, "%s\n", sim.readAllStandardOutput().right(600).constData());
                state.SkipWithError("no answer");
                break;
            }
            const double seconds = double(t.nsecsElapsed()) / 1e9;
            state.SetIterationTime(seconds);
            total += seconds;
            ++rounds;
        }
        // The request leaves in one cycle, the instrument answers in the
        // next, its dump arrives in the one after.
        if (rounds > 0) Bench::ReportBudget(state, total / double(rounds), 3 * period / rate);
    }
    state.counters["jack_period_ms"] = 1000.0 * period / rate;
    services->Shutdown();
    services.reset();
    stopSim(sim);
}

}  // namespace

// Each iteration's time is the round trip; the JACK period is reported beside
// it as a counter.
BENCHMARK(editBufferRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return Bench::Run<QCoreApplication>(argc, argv); }
