// The pace of a one-bank receive over JACK, with the simulated instrument as
// its own process: the bank transfer asks for program 0, and for each next
// program one request delay after the previous dump arrived, as the "Receive"
// window drives it. Beside it, in the same run, the round trip of one program
// request to its dump, measured alone. The receive's time from Start to
// Finished has 1.05 times (98 request delays + 99 round trips) as its
// budget, at request delays of 10 and 50 ms.
//
// It needs a running JACK server; run it on a server of its own with
//   tests/midi/e2e/run_e2e.sh build/bin/bench_receive
// Without a server (or without bin/r12_sim_instrument beside it) it fails
// with the reason.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include "BenchBudget.h"
#include "JackBench.h"

#include "app/R12Services.h"
#include "core/R12Sysex.h"
#include "midi/JackMidiLayer.h"
#include "midi/MidiService.h"
#include "midi/OnLineCheck.h"
#include "model/ModelAccess.h"
#include "model/R12Module.h"
#include "protocol/SysexExchange.h"
#include "transfer/BankTransfer.h"
#include "transfer/Transfers.h"

namespace {

constexpr int RoundTrips = 20;

void oneBankReceive(benchmark::State& state) {
    const int delay = int(state.range(0));
    if (jackNumber(QStringLiteral("jack_bufsize")) <= 0) {
        state.SkipWithError("no JACK server");
        return;
    }
    QProcess sim;
    if (!startSim(sim, {QStringLiteral("--jack")})) {
        state.SkipWithError("the simulated instrument did not start");
        return;
    }

    int dumps = 0;
    std::unique_ptr<R12Services> services = startEditor(R12Sysex::ProgramDumpSize, dumps);
    BankTransfer& transfer = services->Transfer();
    double receiveSeconds = 0, goalSeconds = 0, tripSeconds = 0;
    qint64 runs = 0;
    if (!waitUntil([] { return OnLineCheck::ON_LINE(); }, 5000)) {
        state.SkipWithError("the simulated instrument was not found");
    } else {
        for (auto _ : state) {
            // The round trip of one program request, alone (the dump goes
            // to the edit buffer: no receive is on).
            double trips = 0;
            for (int i = 0; i < RoundTrips; ++i) {
                const int before = dumps;
                QElapsedTimer t;
                t.start();
                SysexExchange::Dump_Request(BankTransfer::ProgramRequestKind, 1, i);
                if (!waitUntil([&] { return dumps > before; }, 2000)) {
                    state.SkipWithError("no answer to a program request");
                    break;
                }
                trips += double(t.nsecsElapsed()) / 1e9;
            }
            if (state.error_occurred()) break;
            const double trip = trips / RoundTrips;

            // Bank U2, as the "Receive" window starts it.
            services->Transfers().SetReceiveType(2);
            transfer.SetRequestDelay(delay);
            QElapsedTimer t;
            t.start();
            if (!transfer.Start() ||
                !waitUntil([&] { return transfer.GetState() != BankTransfer::State::Receiving; }, 30000) ||
                transfer.GetState() != BankTransfer::State::Finished) {
                fprintf(stderr, "%s\n", qPrintable(transfer.LastStatus()));
                state.SkipWithError("the receive did not finish");
                break;
            }
            const double seconds = double(t.nsecsElapsed()) / 1e9;
            services->Transfers().SetReceiveType(0);
            state.SetIterationTime(seconds);
            receiveSeconds += seconds;
            goalSeconds += 98 * delay / 1000.0 + 99 * trip;
            tripSeconds += trip;
            ++runs;
        }
    }
    if (runs > 0) {
        Bench::ReportBudget(state, receiveSeconds / double(runs), 1.05 * goalSeconds / double(runs));
        state.counters["round_trip_ms"] = 1000.0 * tripSeconds / double(runs);
    }
    transfer.Close();
    services->Shutdown();
    services.reset();
    stopSim(sim);
}

}  // namespace

// Each iteration's time is one bank's receive; the argument is the request
// delay in ms.
BENCHMARK(oneBankReceive)->Arg(10)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return Bench::Run<QCoreApplication>(argc, argv); }
