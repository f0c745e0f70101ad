// The bank manager's redisplay after a library change (an item added to the
// shown category: the grid refilled, the label and the 26 counts redrawn and
// painted) beside a plain repaint of the library grid in the same run, at
// 10,000 programs, and the same change at 1,000 and 100,000 programs (as
// many as fit with room for the changes; the time per change should not
// grow with the library). Each reports its ratio;
// frame_ratio is the change's time over one frame of 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchClock.h"
#include "BenchMain.h"
#include "library/LibraryGrid.h"
#include "library/P_BANK.h"
#include "model/Library_Class.h"
#include "model/ModelState.h"
#include "protocol/ToolWindows.h"

namespace {

struct NoTools : ToolWindows {
    bool Exists(Tool) const override { return false; }
    bool IsOpen(Tool) const override { return false; }
    void Open(Tool) override {}
    void OpenFor(Tool, const ToolRequest&) override {}
    void Raise(Tool) override {}
    void Close(Tool) override {}
};

QByteArray image(int k) {
    QByteArray b(1024, char(k & 0x7F));
    b.replace(402, 20, QByteArray("PROGRAM").leftJustified(20, ' '));
    return b;
}

// Seconds per change with the library holding `programs`, half of them in
// the shown category; and, when asked, a plain repaint of the grid.
double secondsPerChange(int programs, double* gridRepaint = nullptr) {
    Model::StateScope scope;
    Library_Class& library = scope.state().Library();
    const QByteArray one = image(1);
    std::vector<QByteArray> many(size_t(programs / 2), one);
    library.AddItems(many, 3);
    library.AddItems(many, 7);
    library.SetCurrentCat(3);
    NoTools tools;
    P_BANK window(scope.state(), tools);
    window.show();
    // The window's first paint, when it is exposed, belongs to no change.
    for (int i = 0; i < 3; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Nor does the first addition after the fill: the category's list, filled
    // to the brim, doubles its room then (once in as many additions as it
    // holds, a copy of the whole list, at 100,000 programs more than all the
    // changes timed here).
    library.AddItem(one, 3);
    window.DISPLAY_CATS();
    QApplication::processEvents();
    constexpr int Changes = 20;
    const double t0 = threadSeconds();
    for (int i = 0; i < Changes; ++i) {
        library.AddItem(one, 3);
        // The window's redisplay, as its own commands run it after a change
        // to the library.
        window.DISPLAY_CATS();
        // What the change marked for repainting is painted.
        QApplication::processEvents();
    }
    const double t1 = threadSeconds();
    if (gridRepaint) {
        for (int i = 0; i < Changes; ++i) window.LibGrid()->viewport()->repaint();
        *gridRepaint = (threadSeconds() - t1) / Changes;
    }
    return (t1 - t0) / Changes;
}

void redisplay(benchmark::State& state) {
    for (auto _ : state) {
        double grid = 0;
        const double change = secondsPerChange(10'000, &grid);
        state.counters["frame_ratio"] = change / 0.016;
        state.counters["ratio_to_grid_repaint"] = change / grid;
    }
}

void growth(benchmark::State& state) {
    // As many as the library holds with room left for the changes (a full
    // library would take none).
    constexpr int Nearly100k = int(Library_Class::MaxPrograms) - 40;
    for (auto _ : state) state.counters["ratio_100k_to_1k"] = secondsPerChange(Nearly100k) / secondsPerChange(1'000);
}

}  // namespace

BENCHMARK(redisplay)->Name("BankManager/RedisplayAt10k")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(growth)->Name("BankManager/ChangeAt100kTo1k")->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return Bench::Run<QApplication>(argc, argv); }
