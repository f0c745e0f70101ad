// The editor's resident memory over many bank transfers, as a musician makes
// them: the whole editor (its application object with its look, its start,
// its main window with its menus) over the JACK layer, on a JACK server with
// the simulated instrument as a process of its own. Run it on a server of
// its own, offscreen as the test suite runs it or on a display of its own:
//   tests/midi/e2e/run_e2e.sh build/bin/bench_transfer_memory
//   tests/midi/e2e/run_e2e.sh bash tests/common/run_under_wm.sh build/bin/bench_transfer_memory
// After the start and a few first transfers (what they make once is the
// editor's to keep), 200 more (20 in the test suite, whose time is short),
// in turn: "MIDI" > "Transmit Bank" > "Program Bank U1", Start, and Close
// once it says "Sent!" and the instrument stored the 99 programs; "MIDI" >
// "Receive Bank" > "Program Bank U1" and Start, whose window closes itself
// once the bank arrived.
//   growth_kB   the resident memory the transfers left behind
//   budget_kB   what they may leave
//   of_budget   their ratio (1 or less is within)
// Over its budget the benchmark fails ("ERROR OCCURRED") with both figures,
// and the program ends with 1.
//
// Resident memory here is the process's anonymous pages (RssAnon of
// /proc/self/status): every thread's heap, the MIDI layer's rings, the
// stacks, what the allocator holds and has not given back. VmRSS adds the
// pages of the files mapped (the libraries' code, the fonts), which come in
// as code first runs and go when the system wants them back, and the JACK
// server's shared memory: neither grows with what the editor keeps.
//
// The budget is the allocator's own: what the transfers allocate is all
// freed again (a heap profile of 40 transfers holds what one of 10 holds;
// the blocks of 100 kB and more a transfer makes are the backing stores of
// the Transmit and Receive windows, about 180 kB each), but malloc keeps
// what is freed, and a block it hands out again may lie on pages of its
// heap never written before, which then become resident. That stays within
// the heap malloc already has, comes by chance in steps of up to 128 kB at
// once, not in proportion to the number of transfers, and more often the
// busier the machine is. Measured over 200 transfers: 0 to 4 kB offscreen
// (four runs, load averages 0.3 to 9), 84 kB on a display, 176 kB offscreen
// with two busy processes to a core; over 20 and 40: 0 kB (three runs, load
// averages 2 to 13). The budget, 256 kB for either count, is two such
// steps, above the most seen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QByteArrayView>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "BenchMain.h"
#include "JackBench.h"
#include "MessageRecorder.h"
#include "RunningRoot.h"
#include "app/R12Application.h"
#include "app/Startup.h"
#include "app/ToolRegistry.h"
#include "core/PreferencesFolder.h"
#include "mainwin/EditorWindow.h"
#include "midi/JackMidiLayer.h"
#include "midi/OnLineCheck.h"
#include "protocol/FileServices.h"
#include "shellwin/SplashOverlay.h"
#include "transfer/BankTransfer.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/ReceiveWindow.h"

namespace {

constexpr int FirstTransfers = 6;
constexpr int BankPrograms = 99;
constexpr double BudgetBytes = 256 * 1024;

// The process's anonymous resident memory in bytes (-1: not read).
qint64 residentAnon() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("RssAnon:")) return line.mid(8).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// What the editor is given to do at most.
bool waitFor(const std::function<bool()>& done) { return waitUntil(done, 30'000); }

void key(QWidget* widget, int code) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The editor over JACK, the simulated instrument at its port.
class Editor {
public:
    Editor() {
        PreferencesFolder::SetFolderPreference(m_prefs.filePath(QStringLiteral("config/Tessarine")));
        if (!startSim(m_sim, {QStringLiteral("--jack")})) {
            m_failure = "the simulated instrument did not start";
            return;
        }
        // What the editor tells or asks is written down and answered at once
        // (a box nobody answers would hold the benchmark for good), and ends
        // the benchmark with its words.
        QList<App::StartStep> steps = App::StartSteps(std::make_unique<JackMidiLayer>(QStringLiteral("CoreMIDI")));
        for (App::StartStep& step : steps)
            if (step.name == QLatin1String("the message boxes and file dialogs"))
                step.run = [this, run = step.run] {
                    const bool done = run();
                    FileServices::SetMessages(&m_told);
                    return done;
                };
        const QStringList failed = App::RunStartSteps(steps);
        m_window = App::OpenMainWindow();
        if (!failed.isEmpty()) {
            m_failure = "the editor's start failed at: " + failed.join(QStringLiteral(", ")).toStdString() + Told();
            return;
        }
        // The splash comes and goes on the wall clock.
        bool shown = false;
        const QMetaObject::Connection splash =
            QObject::connect(m_window->IntroPanel, &SplashOverlay::showMainWindow, [&shown] { shown = true; });
        const bool started = waitFor([&] { return shown && !m_window->IntroPanel->isVisible(); });
        QObject::disconnect(splash);
        App::FinishStart();
        if (!started)
            m_failure = "the editor did not start" + Told();
        else if (!waitFor([] { return OnLineCheck::ON_LINE(); }))
            m_failure = "the editor did not find the simulated instrument" + Told();
    }
    ~Editor() {
        if (m_window) {
            App::QuitApp();
            App::Shutdown();
        }
        FileServices::SetMessages(nullptr);
        stopSim(m_sim);
        PreferencesFolder::SetFolderPreference({});
    }
    // Why the editor is not ready (empty: it is).
    const std::string& Failure() const { return m_failure; }
    // What the editor told or asked so far, as the end of a failure's text.
    std::string Told() const {
        return m_told.texts.isEmpty() ? std::string()
                                      : "; the editor said: " + m_told.texts.join(QStringLiteral(" / ")).toStdString();
    }

    // "MIDI" > "Transmit Bank" > "Program Bank U1", Start, and Close once
    // the window said it was sent and the instrument stored every program.
    bool Transmit() {
        ToolRegistry& tools = RunningServices().Tools();
        if (!choose("TransmitBankProgramBankU1")) return false;
        auto* window = qobject_cast<QueueTransmitWindow*>(tools.Window(Tool::TransmitQueue));
        if (!window) return false;
        m_stored = 0;
        window->StartCom->click();
        const bool sent = waitFor([&] { return window->Stat->text().endsWith(QStringLiteral("Sent!")); }) &&
                          waitFor([&] { return stored() == BankPrograms; });
        window->PushButton1->click();
        return waitFor([&] { return !tools.Window(Tool::TransmitQueue); }) && sent;
    }

    // "MIDI" > "Receive Bank" > "Program Bank U1" and Start: the window
    // closes itself once the bank arrived.
    bool Receive() {
        R12Services& root = RunningServices();
        if (!choose("ReceiveBankProgramBankU1")) return false;
        auto* window = qobject_cast<ReceiveWindow*>(root.Tools().Window(Tool::ReceiveWindow));
        if (!window) return false;
        window->StartCom->click();
        return waitFor([&] { return !root.Tools().Window(Tool::ReceiveWindow); }) &&
               root.Transfer().GetState() == BankTransfer::State::Finished;
    }

private:
    // Chooses the item of the main window's menu bar as a hand does: a click
    // on the bar opens its menu, the arrow keys go down to each submenu on
    // the way and open it, and Return chooses the item.
    bool choose(const char* item) {
        QMenuBar* bar = m_window->menuBar();
        QAction* action = bar->findChild<QAction*>(QString::fromLatin1(item));
        if (!action) return false;
        QList<QMenu*> menus;  // from the bar's down to the item's
        for (auto* m = qobject_cast<QMenu*>(action->parent()); m; m = qobject_cast<QMenu*>(m->parent()))
            menus.prepend(m);
        if (menus.isEmpty()) return false;
        const QPoint at = bar->actionGeometry(menus.first()->menuAction()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        for (qsizetype level = 0; level < menus.size(); ++level) {
            QMenu* menu = menus[level];
            if (!waitFor([menu] { return menu->isVisible(); })) return false;
            const bool last = level + 1 == menus.size();
            QAction* next = last ? action : menus[level + 1]->menuAction();
            for (qsizetype k = 0; k < menu->actions().size() && menu->activeAction() != next; ++k)
                key(menu, Qt::Key_Down);
            if (menu->activeAction() != next || !next->isEnabled()) return false;
            key(menu, last ? Qt::Key_Return : Qt::Key_Right);
        }
        return waitFor([&] { return !menus.first()->isVisible(); });
    }
    // The programs the instrument stored in bank U1 since the count was
    // reset (its "WRITE 0 p" lines). Each line is read into the same buffer
    // (its lines are far shorter): a line read as a new QByteArray is a block
    // of 8 kB, and the benchmark keeps its own allocations out of what it
    // measures.
    int stored() {
        while (m_sim.canReadLine())
            if (m_sim.readLine(m_line.data(), qint64(m_line.size())) > 0 &&
                QByteArrayView(m_line.data()).startsWith("WRITE 0 "))
                ++m_stored;
        return m_stored;
    }

    QTemporaryDir m_prefs;
    MessageRecorder m_told;
    QProcess m_sim;
    EditorWindow* m_window = nullptr;
    std::string m_failure;
    int m_stored = 0;
    std::array<char, 512> m_line{};
};

void residentOverTransfers(benchmark::State& state) {
    if (jackNumber(QStringLiteral("jack_bufsize")) <= 0) return state.SkipWithError("no JACK server");
    const int transfers = int(state.range(0));
    for (auto _ : state) {
        Editor editor;
        if (!editor.Failure().empty()) return state.SkipWithError(editor.Failure().c_str());
        const auto transfer = [&](int k) { return k % 2 == 0 ? editor.Transmit() : editor.Receive(); };
        for (int k = 0; k < FirstTransfers; ++k)
            if (!transfer(k)) return state.SkipWithError(("a first transfer did not finish" + editor.Told()).c_str());
        const qint64 before = residentAnon();
        for (int k = 0; k < transfers; ++k)
            if (!transfer(k)) return state.SkipWithError(("a transfer did not finish" + editor.Told()).c_str());
        const qint64 after = residentAnon();
        if (before < 0 || after < 0) return state.SkipWithError("no RssAnon in /proc/self/status");
        const double growth = double(after - before);
        state.counters["growth_kB"] = growth / 1024;
        state.counters["budget_kB"] = BudgetBytes / 1024;
        state.counters["of_budget"] = growth / BudgetBytes;
        if (growth > BudgetBytes) {
            const std::string over = "over budget: the resident memory grew " + std::to_string(qint64(growth / 1024)) +
                                     " kB over " + std::to_string(transfers) + " transfers, budget " +
                                     std::to_string(qint64(BudgetBytes / 1024)) + " kB";
            return state.SkipWithError(over.c_str());
        }
    }
}

}  // namespace

// The argument is the number of transfers measured.
BENCHMARK(residentOverTransfers)
    ->Name("Transfers/ResidentGrowth")
    ->Arg(200)
    ->Arg(20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return Bench::Run<R12Application>(argc, argv); }
