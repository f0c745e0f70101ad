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
//   and a name looked for that none has, against one frame.
// The plain operations are timed after each run of the operation, in the
// same state of the machine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

#include "BenchBudget.h"
#include "BenchMain.h"
#include "app/ToolRegistry.h"
#include "core/WholeFiles.h"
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

}  // namespace

BENCHMARK(load)->Name("Library/Load100k")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(save)->Name("Library/Save100k")->UseManualTime()->Unit(benchmark::kMillisecond);
// Three copies: the first counts, the later ones show beside it.
BENCHMARK(copyCategory)->Name("Library/CopyCategory100k")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(dragCategory)->Name("Library/DragCategory100k")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(scroll)->Name("Library/Scroll100k")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(search)->Name("Library/Search")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return Bench::Run<QApplication>(argc, argv); }
