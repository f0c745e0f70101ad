// The quit of a run that changed nothing, over the preferences folder an
// earlier run wrote: the editor starts (an instrument plugged in through the
// in-memory MIDI layer), shows its main window and quits at once. For each
// library kept (empty, and 100,000 programs):
//   bytes_written  the bytes of the kept files the quit wrote or replaced
//   budget_bytes   what it may write: nothing
//   library_programs  the programs the start read back
// Time and CPU are the quit's alone; the start and the end of each run are
// not timed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstring>

#include "BenchMain.h"
#include "FolderWrites.h"
#include "MessageRecorder.h"
#include "app/Startup.h"
#include "core/PreferencesFolder.h"
#include "midi/MemoryMidiLayer.h"
#include "library/ProgramLibrary.h"
#include "model/ModelState.h"
#include "protocol/FileServices.h"
#include "app/LibraryRoot.h"
#include "RunningRoot.h"

namespace {

constexpr double BudgetBytes = 0;

// The start's steps over the in-memory layer, every message box answered
// at once.
void start(MessageRecorder& told) {
    auto layer = std::make_unique<MemoryMidiLayer>();
    layer->sources = {"Rodazed 12 MIDI 1"};
    layer->destinations = {"Rodazed 12 MIDI 1"};
    QList<App::StartStep> steps = App::StartSteps(std::move(layer));
    for (App::StartStep& step : steps)
        if (step.name == QLatin1String("the message boxes and file dialogs"))
            step.run = [&told] {
                FileServices::SetMessages(&told);
                return true;
            };
    App::RunStartSteps(steps);
    App::OpenMainWindow();
    QCoreApplication::processEvents();
}

void end() {
    App::Shutdown();
    FileServices::SetMessages(nullptr);
}

// Programs spread over every category, each named after its number.
QByteArray records(qint64 programs) {
    QByteArray out(programs * ProgramLibrary::ItemSize, '\0');
    for (qint64 k = 0; k < programs; ++k) {
        char* record = out.data() + k * ProgramLibrary::ItemSize;
        const QByteArray name = "PROGRAM " + QByteArray::number(k);
        std::memcpy(record + ProgramLibrary::NameAt, name.constData(), size_t(name.size()));
        record[ProgramLibrary::CategoryAt] = char(k % ProgramLibrary::Categories);
    }
    return out;
}

void BM_QuitWithNothingChanged(benchmark::State& state) {
    QTemporaryDir dir;
    PreferencesFolder::SetFolderPreference(dir.filePath(QStringLiteral("config/Tessarine")));
    QDir().mkpath(PreferencesFolder::Path());
    QDir().mkpath(PreferencesFolder::PanelStateFolder());
    MessageRecorder told;
    // The run before: the files as a quit writes them, with the library.
    start(told);
    RunningServices().Library().Library().AddRecords(records(state.range(0)));
    App::QuitApp();
    end();

    double bytes = 0;
    qint64 kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start(told);
        // What the start leaves for after the first frame (the library
        // autosave comes in then) is done before the quit is timed.
        App::FinishStart();
        kept = RunningServices().Library().Library().Total();
        FolderWrites writes({PreferencesFolder::Path(), PreferencesFolder::PanelStateFolder()});
        state.ResumeTiming();
        const auto begun = std::chrono::steady_clock::now();
        App::QuitApp();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
        state.PauseTiming();
        bytes = std::max(bytes, double(writes.Bytes()));
        end();
        state.ResumeTiming();
    }
    state.counters["bytes_written"] = bytes;
    state.counters["budget_bytes"] = BudgetBytes;
    state.counters["library_programs"] = double(kept);
    if (bytes > BudgetBytes) state.SetLabel("over budget");
    PreferencesFolder::ForgetUnreadableStateFiles();
    PreferencesFolder::SetFolderPreference({});
}

}  // namespace

BENCHMARK(BM_QuitWithNothingChanged)
    ->Name("Quit/NothingChanged/LibraryPrograms")
    ->Arg(0)
    ->Arg(100'000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return Bench::Run<QApplication>(argc, argv); }
