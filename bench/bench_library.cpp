// The program library's speed, each against a baseline measured in the same
// run:
// - Load/LibraryFile/<n>: reading and loading a library file of 10,000 and of
//   100,000 programs (every category used);
//   "ratio_to_read" is its CPU time over a plain read of the same file.
// - Search/FindSelected: filling the search list from the store and finding
//   a name missing from it; "ratio_to_compare" is its time over a plain
//   case-blind compare of the same names, "frames" its time over 16 ms.
// - Paint/<mode>: the rows of a 670-pixel library list painted into a
//   picture, 10,000 programs in the category; "ratio_to_text" is its time
//   over drawing the same names as plain text, "frames" over 16 ms.
// - Growth/<operation>: the time per program of an operation on 100,000
//   programs over that on 1,000 ("growth"; 1 is linear), and both times.
//   Growth/FreshMemoryCopy is the same measure for a plain copy of the
//   programs into memory just allocated: the floor of the operations that
//   make one copy. That memory mostly comes back from the filling just
//   before, already touched; memory the process never had costs far more on
//   its first touch, and save+load needs two copies (the file image and the
//   new library), one of them in such memory.
// - Growth/Save: LibraryFile::Save of the library (category 3) to a file of a
//   folder of its own, as the library's "Save" does: the file written whole
//   in parts through QSaveFile and committed (here: made durable with a sync,
//   then renamed over the file of the round before). Only the save is timed;
//   filling the library is not.
// - Growth/Load: LibraryCommands::LoadFile of the file just saved into the
//   same library emptied (ClearAll), as the library's "Load" does after
//   "New Library": the records read straight into the library's slots, in
//   the memory the emptied library kept. The save and the emptying are not
//   timed; the file's pages are in the page cache for both sizes (it was
//   written the moment before).
//   Both file lines also give ns_at_10k: a save has a fixed cost (making
//   the file, the sync, the rename) that weighs most at 1,000 programs.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>

#include "BenchClock.h"
#include "BenchMain.h"
#include "files/LibraryFile.h"
#include "files/RecordFiles.h"
#include "library/LibraryCommands.h"
#include "model/DragBroker.h"
#include "model/Library_Class.h"
#include "model/ModelState.h"
#include "model/ProgramClipboard.h"
#include "model/ProgramRows.h"
#include "model/ProgramSearch.h"
#include "model/ProgramStore.h"

namespace {

QByteArray image(qint64 k, int cat) {
    QByteArray d(ProgramImage::Size, char('a' + k % 26));
    d.replace(Library_Class::NameAt, Library_Class::NameLength,
              ("Program " + QByteArray::number(k)).leftJustified(Library_Class::NameLength, ' '));
    d[Library_Class::CategoryAt] = char(cat);
    return d;
}

void fill(Library_Class& lib, qint64 n, int cat) {
    std::vector<QByteArray> blocks;
    blocks.reserve(size_t(n));
    for (qint64 k = 0; k < n; ++k) blocks.push_back(image(k, cat));
    lib.AddItems(blocks, cat);
}

// CPU seconds of one run of f (see secondsPerRun).
double seconds(const std::function<void()>& f) { return secondsPerRun(f); }

// A library file of state.range(0) programs spread over categories 0-30
// (the last in 3), loaded into an empty library.
void loadLibraryFile(benchmark::State& state) {
    QTemporaryDir dir;
    Library_Class source;
    const qint64 n = state.range(0);
    for (int c = 0; c < Library_Class::Categories; ++c) fill(source, n / 40, c);
    fill(source, n - Library_Class::Categories * (n / 40), 3);
    const QString path = dir.filePath("library.r12l");
    LibraryFile::Save(source, path);
    const double read = seconds([&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll().constData());
    });
    const double start = threadSeconds();
    for (auto _ : state) {
        // As the library's commands load a file: the records read straight
        // into the library's slots.
        Library_Class lib;
        RecordFiles::Reader file(path, LibraryFile::MaxFileSize);
        LibraryFile::Load(lib, file);
        benchmark::DoNotOptimize(lib.Total());
    }
    const double each = (threadSeconds() - start) / double(state.iterations());
    state.counters["ratio_to_read"] = each / read;
}

void search(benchmark::State& state) {
    ProgramStore store;
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 99; ++p) store.Put(b, p, QByteArrayView(image(b * 99 + p, 0)));
    ProgramSearchList list;
    list.PREPARESEARCH(store, -1, QStringLiteral("4"));
    const QStringList names = list.ITEMZ();
    const QString missing = QStringLiteral("program none");
    const double compare = seconds([&] {
        qint64 found = -1;
        for (qsizetype i = 0; i < names.size() && found < 0; ++i)
            if (names[i].compare(missing, Qt::CaseInsensitive) == 0) found = i;
        benchmark::DoNotOptimize(found);
    });
    const double start = threadSeconds();
    for (auto _ : state) {
        list.PREPARESEARCH(store, -1, QStringLiteral("4"));
        benchmark::DoNotOptimize(list.FindSelected(missing));
    }
    const double each = (threadSeconds() - start) / double(state.iterations());
    state.counters["ratio_to_compare"] = each / compare;
    state.counters["frames"] = each / 0.016;
}

void paint(benchmark::State& state) {
    const int height = int(state.range(0));
    Library_Class lib;
    fill(lib, 10'000, 3);
    QImage picture(300, 670, QImage::Format_ARGB32_Premultiplied);
    const int rows = (670 + height - 1) / height;
    const qint64 top = 5'000;
    const double text = seconds([&] {
        QPainter g(&picture);
        g.fillRect(picture.rect(), Qt::black);
        g.setPen(Qt::white);
        for (int r = 0; r < rows; ++r) g.drawText(4, r * height + 14, lib.get_Name(3, top + r));
    });
    // As a library list paints: one row painter kept by the list.
    LibraryRowPainter rowPainter;
    const double start = threadSeconds();
    for (auto _ : state) {
        QPainter g(&picture);
        for (int r = 0; r < rows; ++r)
            rowPainter.Paint(g, height, r == 2, lib, 3, top + r, QRect(0, r * height, 300, height));
    }
    const double each = (threadSeconds() - start) / double(state.iterations());
    state.counters["ratio_to_text"] = each / text;
    state.counters["frames"] = each / 0.016;
}

// Time per program of an operation on n programs of category 3: the mean of
// rounds until the operation took 50 ms in all, at most 50 rounds, and no
// more than 3 once filling the library has taken 10 s of the run.
// A preparation, when given, runs after the filling, untimed.
using Operation = std::function<void(Model::State&, qint64 n)>;
double perProgram(const Operation& op, qint64 n, const Operation& prepare = {}) {
    double total = 0;
    int rounds = 0;
    const double begun = threadSeconds();
    while (total < 0.05 && rounds < 50 && (rounds < 3 || threadSeconds() - begun < 10)) {
        Model::StateScope scope;
        fill(scope.state().Library(), n, 3);
        if (prepare) prepare(scope.state(), n);
        const double start = threadSeconds();
        op(scope.state(), n);
        total += threadSeconds() - start;
        ++rounds;
    }
    return total / rounds / double(n);
}

QList<qint64> allRows(qint64 n) {
    QList<qint64> rows;
    rows.reserve(n);
    for (qint64 r = 0; r < n; ++r) rows << r;
    return rows;
}

void growth(benchmark::State& state, Operation op) {
    double small = 0, large = 0;
    for (auto _ : state) {
        large = perProgram(op, 100'000);
        small = perProgram(op, 1'000);
    }
    state.counters["growth"] = large / small;
    state.counters["ns_at_1k"] = small * 1e9;
    state.counters["ns_at_100k"] = large * 1e9;
}

// Save or load through a library file of a folder of its own.
void fileGrowth(benchmark::State& state, bool load) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("library.r12l"));
    const Operation save = [&](Model::State& s, qint64) {
        benchmark::DoNotOptimize(LibraryFile::Save(s.Library(), path));
    };
    const Operation saveAndEmpty = [&](Model::State& s, qint64 n) {
        save(s, n);
        s.Library().ClearAll();
    };
    const Operation loadOp = [&](Model::State& s, qint64) {
        benchmark::DoNotOptimize(LibraryCommands::LoadFile(s.Library(), path));
    };
    const Operation& op = load ? loadOp : save;
    // Each timed save replaces the file of an untimed one.
    const Operation prepare = load ? saveAndEmpty : save;
    double small = 0, middle = 0, large = 0;
    for (auto _ : state) {
        large = perProgram(op, 100'000, prepare);
        middle = perProgram(op, 10'000, prepare);
        small = perProgram(op, 1'000, prepare);
    }
    state.counters["growth"] = large / small;
    state.counters["ns_at_1k"] = small * 1e9;
    state.counters["ns_at_10k"] = middle * 1e9;
    state.counters["ns_at_100k"] = large * 1e9;
}

const Operation addOp = [](Model::State& s, qint64 n) {
    for (qint64 k = 0; k < n; ++k) s.Library().AddItem(image(k, 4), 4);
};
const Operation deleteOp = [](Model::State& s, qint64 n) {
    QList<qint64> odd;
    for (qint64 r = 1; r < n; r += 2) odd << r;
    s.Library().DeleteItemS(odd, 3);
};
const Operation moveOp = [](Model::State& s, qint64 n) { s.Library().MoveItems(allRows(n / 2), 3, 5); };
const Operation copyOp = [](Model::State& s, qint64 n) { s.Library().CopyToClip(3, allRows(n)); };
const Operation dragOp = [](Model::State& s, qint64 n) { s.DragP().drag_row_LIBLIST(3, allRows(n), 0); };

}  // namespace

BENCHMARK(loadLibraryFile)->Name("Load/LibraryFile")->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(search)->Name("Search/FindSelected")->Unit(benchmark::kMicrosecond);
BENCHMARK(paint)->Name("Paint/Rows")->Arg(48)->Arg(32)->Arg(20)->Unit(benchmark::kMicrosecond);
// The floor of every operation that makes a new copy of the programs (copy,
// drag collection, save and load): copying them into memory just allocated.
const Operation freshCopyOp = [](Model::State& s, qint64 n) {
    std::vector<ProgramImage> copies;
    copies.reserve(size_t(n));
    for (qint64 r = 0; r < n; ++r) copies.push_back(*s.Library().Item(3, r));
    benchmark::DoNotOptimize(copies.data());
};

BENCHMARK_CAPTURE(growth, Add, addOp)->Name("Growth/Add")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(growth, Delete, deleteOp)->Name("Growth/Delete")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(growth, Move, moveOp)->Name("Growth/Move")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(growth, Copy, copyOp)->Name("Growth/Copy")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(growth, Drag, dragOp)->Name("Growth/DragCollection")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fileGrowth, Save, false)->Name("Growth/Save")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fileGrowth, Load, true)->Name("Growth/Load")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(growth, FreshCopy, freshCopyOp)->Name("Growth/FreshMemoryCopy")->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return Bench::Run<QGuiApplication>(argc, argv); }
