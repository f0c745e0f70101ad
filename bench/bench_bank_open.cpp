// The first opening of the "Program Bank Manager" (its menu command, Ctrl+L)
// and of "Search", each measured from the command to the window's first
// frame painted (offscreen), in the running editor: the start as the editor
// makes it, a library of nearly 100,000 programs over 25 categories. The
// time is the process's CPU time (every thread), what the command takes on a
// quiet core: ms beside budget_ms (2 frames of 16.7 ms for the bank manager,
// 1 for Search); wall_ms the same on the clock, made_ms and paint_ms its two
// parts (the window made and shown, its first paint), and again_ms a second
// opening. Each benchmark starts and ends the editor of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <ctime>
#include <functional>
#include <vector>

#include "BenchBudget.h"
#include "BenchMain.h"
#include "app/Startup.h"
#include "core/PreferencesFolder.h"
#include "mainwin/EditorWindow.h"
#include "midi/MemoryMidiLayer.h"
#include "library/ProgramLibrary.h"
#include "model/ModelState.h"
#include "commands/CommandService.h"
#include "menus/MenuHandlers.h"
#include "app/LibraryRoot.h"
#include "RunningRoot.h"

namespace {

// Notes the first frame of a top-level window of that class painted after
// it is armed: the paint pass has ended once a call posted at its paint
// event runs.
class FramePainted final : public QObject {
public:
    explicit FramePainted(const char* className) : m_class(className) { qApp->installEventFilter(this); }
    ~FramePainted() override { qApp->removeEventFilter(this); }
    bool done = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && watched->inherits(m_class)) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] { done = true; });
        }
        return false;
    }

private:
    const char* m_class;
    bool m_seen = false;
};

// The editor started for one benchmark.
struct Editor {
    Editor() {
        PreferencesFolder::SetFolderPreference(prefs.path());
        App::Start(std::make_unique<MemoryMidiLayer>());
        window = App::OpenMainWindow();
        FramePainted painted("EditorWindow");
        while (!painted.done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        App::FinishStart();
        ProgramLibrary& library = RunningServices().Library().Library();
        QByteArray image(int(ProgramLibrary::ItemSize), char(1));
        image.replace(ProgramLibrary::NameAt, ProgramLibrary::NameLength, QByteArray("PROGRAM").leftJustified(20, ' '));
        const std::vector<QByteArray> some(3999, image);
        for (int cat = 0; cat < 25; ++cat) library.AddItems(some, cat);
        // What the start does after its first frame, done before the
        // musician's first command.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ~Editor() {
        App::QuitApp();
        App::Shutdown();
        PreferencesFolder::SetFolderPreference({});
    }
    QTemporaryDir prefs;
    EditorWindow* window = nullptr;
};

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Took {
    double cpu = 0;   // seconds of the process's CPU
    double wall = 0;  // seconds on the clock
    double made = 0;  // seconds of CPU until the command returned (made and shown)
};

// From the command to its window's first frame.
Took commandToFrame(const char* windowClass, const std::function<void()>& command) {
    FramePainted painted(windowClass);
    QElapsedTimer clock;
    clock.start();
    const double start = processSeconds();
    command();
    const double made = processSeconds() - start;
    while (!painted.done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return {processSeconds() - start, double(clock.nsecsElapsed()) * 1e-9, made};
}

// Closes the open window of that class (the bank manager only hides).
void closeWindow(const char* windowClass) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(windowClass) && w->isVisible()) w->close();
    QApplication::processEvents();
}

void opening(benchmark::State& state, const char* windowClass, const std::function<void(Editor&)>& command,
             double frames) {
    Editor editor;
    const auto run = [&] { command(editor); };
    for (auto _ : state) {
        const Took first = commandToFrame(windowClass, run);
        closeWindow(windowClass);
        const Took again = commandToFrame(windowClass, run);
        closeWindow(windowClass);
        Bench::ReportBudget(state, first.cpu, frames * Bench::FrameSeconds);
        state.counters["wall_ms"] = first.wall * 1e3;
        state.counters["made_ms"] = first.made * 1e3;
        state.counters["paint_ms"] = (first.cpu - first.made) * 1e3;
        state.counters["again_ms"] = again.cpu * 1e3;
    }
}

void bankManager(benchmark::State& state) {
    opening(state, "BankManagerWindow",
            [](Editor& e) { e.window->Handlers().Run(QStringLiteral("FileKelvaneBankManagerLibrarian")); }, 2);
}

void search(benchmark::State& state) {
    opening(state, "SearchWindow", [](Editor& e) { e.window->Commands().ByName(QStringLiteral("Search")); }, 1);
}

}  // namespace

BENCHMARK(bankManager)->Name("BankManager/FirstOpening")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(search)->Name("Search/FirstOpening")->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return Bench::Run<QApplication>(argc, argv); }
