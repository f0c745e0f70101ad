// The pace of a bank write: the send machine on real timers writes 99
// dumps at interval P through a port that only records the time each left;
// beside it, in the same run, 98 waits on a precise timer each aimed at its
// own deadline (the best a timer-paced run can do). The machine's span from
// the first dump to the last has 1.05 times the baseline's span as its
// budget, at P = 10 and 50 ms.
#include <benchmark/benchmark.h>

#include "BenchBudget.h"
#include "BenchMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "model/ProgramStore.h"
#include "transfer/BankSend.h"
#include "transfer/BankStaging.h"

namespace {

class TimedPort : public Sends::SendPort {
public:
    QElapsedTimer clock;
    QList<qint64> at;
    bool Ready() const override { return true; }
    bool Send(const QByteArray&) override {
        at.append(clock.nsecsElapsed());
        return true;
    }
};

// 98 waits on a precise timer, each due one interval after the previous one
// was due: the span in ns.
qint64 baselineSpan(int interval) {
    QElapsedTimer clock;
    clock.start();
    qint64 due = 0;
    int waits = 0;
    qint64 last = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        last = clock.nsecsElapsed();
        if (++waits < 98) {
            due += interval;
            timer.start(int(std::max<qint64>(0, due - clock.elapsed())));
        }
    });
    due = interval;
    timer.start(interval);
    while (waits < 98) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return last;
}

qint64 machineSpan(int interval) {
    ProgramStore store;
    Transfer::StagedBank bank(1);
    for (int i = 0; i < 99; ++i) bank.PRG[size_t(i)].SetData(QByteArray(1024, char(i)));
    TimedPort port;
    Transfer::BankSend send(port, &store, [interval] { return interval; }, {true, true, 0});
    send.Prepare({bank.Batch(1)});
    port.clock.start();
    send.Start();
    while (send.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return port.at.size() == 99 ? port.at.last() - port.at.first() : 0;
}

void bankWritePace(benchmark::State& state) {
    const int interval = int(state.range(0));
    double baseline = 0, machine = 0;
    for (auto _ : state) {
        baseline += double(baselineSpan(interval)) * 1e-9;
        const double span = double(machineSpan(interval)) * 1e-9;
        machine += span;
        state.SetIterationTime(span);
    }
    const double runs = double(state.iterations());
    Bench::ReportBudget(state, machine / runs, 1.05 * baseline / runs);
}

}  // namespace

BENCHMARK(bankWritePace)->Arg(10)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return Bench::Run<QCoreApplication>(argc, argv); }
