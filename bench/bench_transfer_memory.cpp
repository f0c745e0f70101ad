// The heap over many bank transfers: the whole editor (its application
// object with its look, its start, its main window) over the in-memory MIDI
// layer, the simulated instrument answering in the same process, the service
// timers on the clock stepped by hand.
// After the start's show on the wall clock (the splash) and a few first
// transfers (what they make once is the editor's to keep), 200 more:
// Transmit of U1 at 1 ms and Receive of U1 in turn, as their windows run
// them. The heap in use after them against before them:
//   growth_kB   what the 200 transfers left behind
//   budget_kB   a tenth of the heap one bank's 99 program images take,
//               measured in this run: over 200 transfers the editor keeps
//               less than a tenth of a bank (50 bytes a transfer)
//   of_budget   their ratio (1 or less is within)
// Over its budget the benchmark fails ("ERROR OCCURRED") with both figures.
//
// The heap in use is malloc's own count of the bytes it handed out and has
// not had back. The program runs with glibc's per-thread cache of freed
// blocks turned off (it starts itself again so), which that count would
// take as used.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "BenchMain.h"
#include "RunningRoot.h"
#include "SimInstrument.h"
#include "app/R12Application.h"
#include "app/Startup.h"
#include "app/ToolRegistry.h"
#include "core/PreferencesFolder.h"
#include "core/ServiceTimer.h"
#include "mainwin/EditorWindow.h"
#include "midi/MemoryMidiLayer.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "shellwin/SplashOverlay.h"
#include "transfer/BankStaging.h"
#include "transfer/BankTransfer.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/Transfers.h"
#include "transfer/TransmitWindow.h"

namespace {

constexpr int FirstTransfers = 6;
constexpr int Transfers = 200;
const QString Port = QStringLiteral("Rodazed 12 MIDI 1");
constexpr const char* NoThreadCache = "glibc.malloc.tcache_count=0";

qint64 heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

// What the heap holds of one bank's program images, as the editor's store
// holds a bank.
qint64 oneBankOfImages() {
    QByteArray bank(ProgramStore::BankImageSize, char(1));
    const qint64 before = heapInUse();
    {
        ProgramStore store(1);
        store.FillBank(0, bank);
        return heapInUse() - before;
    }
}

// Runs the event loop until done (false: not within 30 s).
bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(30'000);
    while (!done() && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// The editor over the in-memory layer, the instrument at its port; the
// instrument answers whatever reaches it, and the layer forgets what left.
class Editor {
public:
    Editor() {
        PreferencesFolder::SetFolderPreference(m_prefs.filePath(QStringLiteral("config/Tessarine")));
        ManualClock::Enable(true);
        auto layer = std::make_unique<MemoryMidiLayer>();
        layer->sources = {Port};
        layer->destinations = {Port};
        m_layer = layer.get();
        App::Start(std::move(layer));
        EditorWindow* window = App::OpenMainWindow();
        // The splash comes and goes on the wall clock.
        bool shown = false;
        const QMetaObject::Connection splash =
            QObject::connect(window->IntroPanel, &SplashOverlay::showMainWindow, [&shown] { shown = true; });
        m_started = waitFor([&] { return shown && !window->IntroPanel->isVisible(); });
        QObject::disconnect(splash);
        App::FinishStart();
        m_started = m_started && Run([this] { return m_layer->DestinationOpen(); });
    }
    ~Editor() {
        App::QuitApp();
        App::Shutdown();
        ManualClock::Enable(false);
        PreferencesFolder::SetFolderPreference({});
    }
    bool Started() const { return m_started; }

    // Steps the clock a millisecond at a time until done (false: not within
    // a minute of the clock).
    bool Run(const std::function<bool()>& done) {
        for (int ms = 0; ms < 60'000; ++ms) {
            if (done()) return settle(), true;
            ManualClock::Advance(1);
            answer();
            QCoreApplication::processEvents();
        }
        return false;
    }

    bool Transmit() {
        R12Services& root = RunningServices();
        Transfer::Transfers& transfers = root.Transfers();
        transfers.SetSpoolPeriod(1);
        transfers.ShowAndSend(Transfer::BankRuns::Write_Bank(transfers.Staging(), root.State().Store(), 0, 0, false));
        auto* window = qobject_cast<TransmitWindow*>(root.Tools().Window(Tool::Transmit));
        if (!window) return false;
        // The window closes itself once every dump has left (a failure
        // stays on it); the instrument has then written them all.
        const int writes = m_sim.programWrites();
        window->StartCom->click();
        return Run([&] { return !root.Tools().IsOpen(Tool::Transmit); }) &&
               m_sim.programWrites() - writes == Transfer::StagedBank::Programs;
    }

    bool Receive() {
        R12Services& root = RunningServices();
        ToolRequest request;
        request.kind = 1;
        root.Tools().OpenFor(Tool::ReceiveWindow, request);
        auto* window = qobject_cast<ReceiveWindow*>(root.Tools().Window(Tool::ReceiveWindow));
        if (!window) return false;
        window->StartCom->click();
        const bool ended =
            Run([&] { return root.Transfer().GetState() != BankTransfer::State::Receiving; }) &&
            root.Transfer().GetState() == BankTransfer::State::Finished;
        root.Tools().Close(Tool::ReceiveWindow);
        settle();
        return ended;
    }

private:
    // What left reaches the instrument; its answers come back through the
    // layer.
    void answer() {
        const QList<MemoryMidiLayer::Sent> sent = std::exchange(m_layer->sent, {});
        for (const MemoryMidiLayer::Sent& s : sent)
            for (const QByteArray& reply : m_sim.feed(s.bytes)) m_layer->Deliver(MidiInput::Instrument, reply);
        m_sim.ForgetSeen();
    }
    // Windows closed are deleted once the event loop comes round.
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_prefs;
    MemoryMidiLayer* m_layer = nullptr;
    SimInstrument m_sim;
    bool m_started = false;
};

void heapOverTransfers(benchmark::State& state) {
    for (auto _ : state) {
        Editor editor;
        if (!editor.Started()) return state.SkipWithError("the editor did not start");
        const auto transfer = [&](int k) { return k % 2 == 0 ? editor.Transmit() : editor.Receive(); };
        for (int k = 0; k < FirstTransfers; ++k)
            if (!transfer(k)) return state.SkipWithError("a first transfer did not finish");
        const qint64 before = heapInUse();
        for (int k = 0; k < Transfers; ++k)
            if (!transfer(k)) return state.SkipWithError("a transfer did not finish");
        const double growth = double(heapInUse() - before);
        const double budget = double(oneBankOfImages()) / 10;
        state.counters["growth_kB"] = growth / 1024;
        state.counters["budget_kB"] = budget / 1024;
        state.counters["of_budget"] = growth / budget;
        if (growth > budget) {
            const std::string over = "over budget: the heap grew " + std::to_string(qint64(growth / 1024)) +
                                     " kB over " + std::to_string(Transfers) + " transfers, budget " +
                                     std::to_string(qint64(budget / 1024)) + " kB (a tenth of a bank's images)";
            return state.SkipWithError(over.c_str());
        }
    }
}

}  // namespace

BENCHMARK(heapOverTransfers)->Name("Transfers/HeapGrowth/200")->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (!tunables || !std::strstr(tunables, NoThreadCache)) {
        const std::string set = tunables && *tunables ? std::string(tunables) + ':' + NoThreadCache : NoThreadCache;
        setenv("GLIBC_TUNABLES", set.c_str(), 1);
        execv("/proc/self/exe", argv);
        perror("bench_transfer_memory: could not start again without the thread cache");
        return 1;
    }
    return Bench::Run<R12Application>(argc, argv);
}
