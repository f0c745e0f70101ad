// The program library at its cap of 100,000 programs, as a user waits for it:
// - Library/Load100k: a library file read into a new library as the
//   library's "Load" does, against twice a plain read of the same file into
//   new memory;
// - Library/Save100k: the library written as its "Save" does, against twice
//   a plain write of the same bytes by the editor's one writer;
// - Library/CopyCategory100k, Library/DragCategory100k: a whole category
//   of 100,000 programs copied (every row selected, COPY) / dragged, against
//   twice a plain copy of the same bytes into memory already touched; the
//   first copy's time counts (a later one may find the memory the first
//   touched), the later ones' mean shows beside it;
// - Library/Scroll100k: the library grid over a category of 100,000
//   programs scrolled a page and painted, against one frame at 60 Hz;
// - Library/Search: the search window's list filled from the eight banks
//   and a name looked for that none has, against one frame;
// - Library/AutosaveAtStart100k: the editor started on a library autosave
//   of 100,000 programs (most of them in the category the bank manager
//   shows first), from its main window's first frame until the library is
//   in, over three starts: the longest of the turns of the event loop that
//   took the library in, in frames ("stall_frames", budget 1: one frame at
//   60 Hz), in milliseconds on the clock and of the main thread's CPU
//   ("stall_ms", "stall_cpu_ms"), and how many took longer than a frame
//   ("long_turns"); the longest of every turn meanwhile, the start's other
//   steps after its first frame included ("any_stall_ms",
//   "any_stall_cpu_ms"); and the time from the first frame until the
//   library is in against twice a plain read of the file into new memory
//   (means of the three).
// The plain operations are timed after each run of the operation, in the
// same state of the machine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "BenchBudget.h"
#include "BenchMain.h"
#include "RunningRoot.h"
#include "app/LibraryRoot.h"
#include "app/Startup.h"
#include "app/ToolRegistry.h"
#include "core/PreferencesFolder.h"
#include "core/KeptFiles.h"
#include "core/WholeFiles.h"
#include "files/DataFiles.h"
#include "midi/MemoryMidiLayer.h"
#include "library/LibraryFile.h"
#include "library/LibraryCommands.h"
#include "library/DragBroker.h"
#include "library/LibraryGrid.h"
#include "library/LibraryTransfers.h"
#include "library/ProgramLibrary.h"
#include "model/ModelState.h"
#include "library/ProgramSearch.h"
#include "model/ProgramStore.h"
#include "protocol/FileServices.h"

namespace {

constexpr qint64 kPrograms = ProgramLibrary::MaxPrograms;

QByteArray image(qint64 k, int cat) {
    QByteArray d(ProgramImage::Size, char('a' + k % 26));
    d.replace(ProgramLibrary::NameAt, ProgramLibrary::NameLength,
              ("Program " + QByteArray::number(k)).leftJustified(ProgramLibrary::NameLength, ' '));
    d[ProgramLibrary::CategoryAt] = char(cat);
    return d;
}

void fill(ProgramLibrary& lib, qint64 n, int cat) {
    std::vector<QByteArray> blocks;
    blocks.reserve(size_t(n));
    for (qint64 k = 0; k < n; ++k) blocks.push_back(image(k, cat));
    lib.AddItems(blocks, cat);
}

// 100,000 programs over every category, most of them in category 3.
void fillSpread(ProgramLibrary& lib) {
    for (int c = 0; c < ProgramLibrary::Categories; ++c) fill(lib, kPrograms / 40, c);
    fill(lib, kPrograms - ProgramLibrary::Categories * (kPrograms / 40), 3);
}

// A library of 100,000 programs and its file.
struct SavedLibrary {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("library.r12l"));
    ProgramLibrary lib;

    // False when the file could not be written.
    bool Make() {
        fillSpread(lib);
        return dir.isValid() && LibraryFile::Save(lib, path) == LibraryFile::Saved::Written;
    }
};

void load(benchmark::State& state) {
    SavedLibrary saved;
    if (!saved.Make()) return state.SkipWithError("the library file could not be written");
    saved.lib.ClearAll();
    Bench::TimeAgainstPlain(
        state, 2.0,
        [&] {
            auto lib = std::make_unique<ProgramLibrary>();
            MessageBoxService* const noBoxes = nullptr;
            FileDialogService* const noDialogs = nullptr;
            if (!LibraryCommands(*lib, noBoxes, noDialogs).LoadFile(saved.path) || lib->Total() != kPrograms)
                state.SkipWithError("the library file was not loaded whole");
            return lib;
        },
        [&] { return WholeFiles::Read(saved.path, nullptr, LibraryFile::MaxFileSize); });
}

void save(benchmark::State& state) {
    SavedLibrary saved;
    if (!saved.Make()) return state.SkipWithError("the library file could not be written");
    const QByteArray bytes = WholeFiles::Read(saved.path, nullptr, LibraryFile::MaxFileSize);
    const QString plainPath = saved.dir.filePath(QStringLiteral("plain.r12l"));
    Bench::TimeAgainstPlain(
        state, 2.0, [&] { benchmark::DoNotOptimize(LibraryFile::Save(saved.lib, saved.path)); },
        [&] { benchmark::DoNotOptimize(WholeFiles::Write(plainPath, bytes)); });
}

// A category of 100,000 programs, every row selected, timed as it is
// taken whole by take against twice a plain copy of its bytes into memory
// already touched.
template <class Take>
void takeCategory(benchmark::State& state, ProgramLibrary& lib, Take&& take) {
    fill(lib, kPrograms, 3);
    QList<qint64> rows(kPrograms);
    std::iota(rows.begin(), rows.end(), 0);
    const qsizetype bytes = kPrograms * ProgramImage::Size;
    const char* from = lib.Item(3, 0)->Bytes().data();
    std::vector<char> to(size_t(bytes), '\0');
    Bench::TimeAgainstPlain(
        state, 2.0, [&] { take(rows); },
        [&] {
            std::memcpy(to.data(), from, size_t(bytes));
            benchmark::DoNotOptimize(to.data());
        },
        Bench::Report::First);
}

void copyCategory(benchmark::State& state) {
    ProgramLibrary lib;
    takeCategory(state, lib, [&](const QList<qint64>& rows) { lib.CopyToClip(3, rows); });
    if (lib.Clip().Count() != kPrograms) state.SkipWithError("the category was not copied whole");
}

void dragCategory(benchmark::State& state) {
    ProgramLibrary lib;
    ProgramStore store;
    DragBroker drags(store, lib);
    takeCategory(state, lib, [&](const QList<qint64>& rows) { drags.drag_row_LIBLIST(3, rows, 0); });
    if (drags.DRAG_COUNT() != kPrograms) state.SkipWithError("the category was not dragged whole");
}

// The grid's writes into a bank go nowhere here.
struct NoWrites final : BankWriteQueue {
    bool Queue(const LibraryTransfers::BankWrite&) override { return false; }
};

void scroll(benchmark::State& state) {
    Model::StateScope scope;
    ProgramLibrary library;
    fill(library, kPrograms, 3);
    library.SetCurrentCat(3);
    DragBroker drags(scope.state().Store(), library);
    NoWrites writes;
    Core::State::Loading loading;
    ToolRegistry tools;
    LibraryGrid grid({library, scope.state().Store(), scope.state().Edit(), drags, writes, loading}, tools);
    grid.resize(307, 670);
    grid.show();
    // Painted only once the window is on the screen.
    while (!grid.windowHandle() || !grid.windowHandle()->isExposed()) QCoreApplication::processEvents();
    QScrollBar* bar = grid.verticalScrollBar();
    int value = bar->maximum() / 2;
    Bench::TimeAgainstFrame(state, [&] {
        value = value + bar->pageStep() <= bar->maximum() ? value + bar->pageStep() : 0;
        bar->setValue(value);
        grid.viewport()->repaint();
    });
}

void search(benchmark::State& state) {
    ProgramStore store;
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 99; ++p) store.Put(b, p, QByteArrayView(image(b * 99 + p, 0)));
    ProgramSearchList list;
    Bench::TimeAgainstFrame(state, [&] {
        list.PREPARESEARCH(store, -1, QStringLiteral("4"));
        benchmark::DoNotOptimize(list.FindSelected(QStringLiteral("program none")));
    });
}

// The turns of the event loop from a top-level window's first paint on: a
// timer due every 2 ms, so the time between two of its calls is what the
// loop did in between, or the 2 ms it had nothing to do (a timer due at once
// would keep the main thread busy, and take the CPU from the threads it
// waits for). A turn is the library's when the
// library's programs changed in it, or the start took in what its reading
// thread read (a queued call to the start's after-the-first-frame steps
// other than their own start). Each turn's time is taken on the clock and
// in the main thread's CPU (what the turn cost, whatever else the machine
// ran meanwhile).
class TurnWatch final : public QObject {
public:
    TurnWatch(const char* windowClass, const ProgramLibrary& library) : m_class(windowClass), m_library(library) {
        qApp->installEventFilter(this);
        m_beat.setInterval(BeatMs);
        m_beat.setTimerType(Qt::PreciseTimer);
        connect(&m_beat, &QTimer::timeout, this, [this] { note(); });
        m_clock.start();
    }
    ~TurnWatch() override { qApp->removeEventFilter(this); }
    // Runs the event loop from the first paint until done() answers true.
    void RunUntil(const std::function<bool()>& done) {
        m_done = done;
        m_loop.exec();
    }
    struct Turns {
        double longest = 0, longestCpu = 0;  // seconds
        int overAFrame = 0;
    };
    // Those of another watch too.
    static void Add(Turns& turns, const Turns& more) {
        turns.longest = std::max(turns.longest, more.longest);
        turns.longestCpu = std::max(turns.longestCpu, more.longestCpu);
        turns.overAFrame += more.overAFrame;
    }
    double FromPaintSeconds() const { return double(m_end - m_painted) * 1e-9; }
    const Turns& All() const { return m_all; }
    const Turns& Library() const { return m_own; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MetaCall && watched->inherits("AfterFirstFrame") && m_startCalls++ > 0)
            m_libraryTurn = true;
        if (m_painted < 0 && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && watched->inherits(m_class)) {
            m_painted = m_clock.nsecsElapsed();
            // The frame is on the screen once its paint pass has ended.
            QTimer::singleShot(0, this, [this] {
                m_last = m_clock.nsecsElapsed();
                m_lastCpu = threadSeconds();
                m_total = m_library.Total();
                m_beat.start();
            });
        }
        return false;
    }

private:
    static constexpr int BeatMs = 2;
    static double threadSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    static void count(Turns& turns, double wall, double cpu) { Add(turns, {wall, cpu, wall > Bench::FrameSeconds}); }
    void note() {
        const qint64 now = m_clock.nsecsElapsed();
        const double cpuNow = threadSeconds();
        const double wall = double(now - m_last) * 1e-9, cpu = cpuNow - m_lastCpu;
        count(m_all, wall, cpu);
        if (m_libraryTurn || m_library.Total() != m_total) count(m_own, wall, cpu);
        m_libraryTurn = false;
        m_total = m_library.Total();
        m_last = now;
        m_lastCpu = cpuNow;
        if (m_done && m_done()) {
            m_end = now;
            m_beat.stop();
            m_loop.quit();
        }
    }
    const char* m_class;
    const ProgramLibrary& m_library;
    QElapsedTimer m_clock;
    QTimer m_beat;
    QEventLoop m_loop;
    std::function<bool()> m_done;
    qint64 m_painted = -1, m_last = 0, m_end = 0, m_total = 0;
    double m_lastCpu = 0;
    int m_startCalls = 0;
    bool m_libraryTurn = false;
    Turns m_all, m_own;
};

// 100,000 programs, most of them in category 0 (the one the bank manager
// shows first), a thousand in each other one.
void fillMostInOne(ProgramLibrary& lib) {
    constexpr qint64 Each = 1000;
    for (int c = 1; c < ProgramLibrary::Categories; ++c) fill(lib, Each, c);
    fill(lib, kPrograms - (ProgramLibrary::Categories - 1) * Each, 0);
}

void autosaveAtStart(benchmark::State& state) {
    QTemporaryDir prefs;
    const QString folder = prefs.filePath(QStringLiteral("Tessarine"));
    {
        ProgramLibrary lib;
        fillMostInOne(lib);
        KeptFiles::Register files;
        if (!prefs.isValid() || !LibraryFile::SaveAutosave(files, lib, folder))
            return state.SkipWithError("the library autosave could not be written");
    }
    const QString path = QDir(folder).filePath(LibraryFile::AutosaveName);
    double reads = 0, plains = 0;
    TurnWatch::Turns own, all;
    for (auto _ : state) {
        PreferencesFolder::SetFolderPreference(folder);
        App::Start(std::make_unique<MemoryMidiLayer>());
        const ProgramLibrary& library = RunningServices().Library().Library();
        TurnWatch turns("EditorWindow", library);
        App::OpenMainWindow();
        turns.RunUntil([&] { return library.Total() == kPrograms; });
        const double read = turns.FromPaintSeconds();
        state.SetIterationTime(read);
        reads += read;
        App::QuitApp();
        App::Shutdown();
        PreferencesFolder::SetFolderPreference({});
        plains += Bench::WallSeconds([&] { return WholeFiles::Read(path, nullptr, DataFiles::MaxLibraryFileSize); });
        TurnWatch::Add(own, turns.Library());
        TurnWatch::Add(all, turns.All());
    }
    const double runs = double(state.iterations());
    Bench::ReportBudget(state, reads / runs, 2 * plains / runs);
    state.counters["stall_frames"] = own.longest / Bench::FrameSeconds;
    state.counters["stall_budget_frames"] = 1;
    state.counters["stall_ms"] = own.longest * 1e3;
    state.counters["stall_cpu_ms"] = own.longestCpu * 1e3;
    state.counters["long_turns"] = own.overAFrame;
    // Every turn meanwhile, the start's other steps after its first frame
    // included.
    state.counters["any_stall_ms"] = all.longest * 1e3;
    state.counters["any_stall_cpu_ms"] = all.longestCpu * 1e3;
}

}  // namespace

BENCHMARK(load)->Name("Library/Load100k")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(save)->Name("Library/Save100k")->UseManualTime()->Unit(benchmark::kMillisecond);
// Three copies: the first counts, the later ones show beside it.
BENCHMARK(copyCategory)->Name("Library/CopyCategory100k")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(dragCategory)->Name("Library/DragCategory100k")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(scroll)->Name("Library/Scroll100k")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(search)->Name("Library/Search")->UseManualTime()->Unit(benchmark::kMillisecond);
// Three starts: the reads' mean against the plain reads' mean, the
// longest turn of all three.
BENCHMARK(autosaveAtStart)->Name("Library/AutosaveAtStart100k")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return Bench::Run<QApplication>(argc, argv); }
