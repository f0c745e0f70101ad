// The editor's start to its first painted frame beside a minimal Qt Widgets
// window's in the same run: both programs (bench/startup) report the CPU
// time of the whole process when their main window's first frame is on the
// screen, and end. Pairs are started back to back, offscreen, on a
// preferences folder that is empty or holds a library autosave of 100,000
// programs, both starts of a pair on the one core the benchmark runs on
// then (the cores of a virtual machine are not alike: the same program takes
// a third more CPU on one than on another). "ms" is the median over the
// pairs of the CPU the editor takes to its first frame beyond the minimal
// window's, beside a budget of one frame ("budget_ms"): what a musician can
// feel of the editor's start past any window's. cpu_ratio and wall_ratio are
// the medians of the editor's CPU and time from the start of the process to
// the line over the minimal window's; the medians of each program's CPU are
// printed as well. MIDI starts
// after the editor's first frame; run under a JACK server
// (JACK_DEFAULT_SERVER) to have it start as in use.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <string>
#include <sched.h>
#include <unistd.h>
#include <vector>

#include "core/KeptFiles.h"
#include "BenchBudget.h"
#include "BenchMain.h"
#include "library/LibraryFile.h"
#include "library/ProgramLibrary.h"

namespace {

constexpr int Pairs = 15;

struct Start {
    double cpu = 0;   // seconds of CPU, every thread
    double wall = 0;  // seconds from the process's start
};

// One start of the program on the home folder; none when it did not report,
// and `failure` then names the program and says what it did.
std::optional<Start> startOnce(const QString& program, const QString& home, int core, std::string& failure) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No MIDI server is started for it: it uses the JACK server the caller
    // names (the end-to-end run's), else none.
    if (!env.contains(QStringLiteral("JACK_DEFAULT_SERVER")))
        env.insert(QStringLiteral("JACK_DEFAULT_SERVER"), QStringLiteral("r12-bench-absent"));
    env.insert(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setChildProcessModifier([core] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        sched_setaffinity(0, sizeof one, &one);
    });
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, {});
    QByteArray out;
    while (!out.contains('\n') && process.waitForReadyRead(30000)) out += process.readAllStandardOutput();
    const double wall = double(clock.nsecsElapsed()) * 1e-9;
    process.waitForFinished(10000);
    const QByteArray prefix("first frame: cpu ");
    const qsizetype at = out.indexOf(prefix);
    bool ok = false;
    const double cpu = at < 0 ? 0 : out.mid(at + prefix.size()).trimmed().toDouble(&ok);
    if (ok) return Start{cpu, wall};
    const bool running = process.state() != QProcess::NotRunning;
    if (running) {
        // Asked first, as every JACK process of the tests is: killed while
        // its MIDI opens, it could leave JACK's metadata store half made.
        process.terminate();
        if (!process.waitForFinished(10000)) process.kill();
    }
    failure = program.toStdString() + " did not report its first frame (" +
              (running ? std::string("still running after ") + std::to_string(int(wall)) + " s, ended"
               : process.exitStatus() == QProcess::CrashExit ? std::string("it crashed")
                                                             : "it ended with " + std::to_string(process.exitCode())) +
              "); it wrote: \"" + out.trimmed().toStdString() + "\", on its errors: \"" +
              process.readAllStandardError().trimmed().right(500).toStdString() + "\"";
    return std::nullopt;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A preferences folder holding the autosave of a full library.
void keepLibrary(const QString& home) {
    ProgramLibrary library;
    QByteArray image(int(ProgramLibrary::ItemSize), char(1));
    image.replace(ProgramLibrary::NameAt, ProgramLibrary::NameLength, QByteArray("PROGRAM").leftJustified(20, ' '));
    const std::vector<QByteArray> category(size_t(ProgramLibrary::MaxPrograms / 4), image);
    for (int cat = 0; cat < 4; ++cat) library.AddItems(category, cat);
    LibraryFile::SaveAutosave(KeptFiles::Run(), library, QDir(home).filePath(QStringLiteral(".config/Tessarine")));
    // On the disk before the starts, not written out while they run.
    ::sync();
}

void measure(benchmark::State& state, bool library) {
    for (auto _ : state) {
        QTemporaryDir kept;
        if (library) keepLibrary(kept.path());
        std::vector<double> editorCpu, minimalCpu, cpuOver, cpuRatios, wallRatios;
        // A first pair, not counted, brings the programs into the disk cache.
        for (int i = -1; i < Pairs; ++i) {
            // An empty preferences folder is made anew for each start.
            QTemporaryDir fresh;
            const QString home = library ? kept.path() : fresh.path();
            const int core = std::max(0, sched_getcpu());
            std::string failure;
            const auto minimal = startOnce(QStringLiteral("r12_minimal_first_frame"), home, core, failure);
            const auto editor = minimal ? startOnce(QStringLiteral("r12_editor_first_frame"), home, core, failure)
                                        : std::nullopt;
            if (!minimal || !editor) {
                state.SkipWithError(failure.c_str());
                return;
            }
            if (i < 0) continue;
            minimalCpu.push_back(minimal->cpu);
            editorCpu.push_back(editor->cpu);
            cpuOver.push_back(editor->cpu - minimal->cpu);
            cpuRatios.push_back(editor->cpu / minimal->cpu);
            wallRatios.push_back(editor->wall / minimal->wall);
        }
        Bench::ReportBudget(state, median(cpuOver), Bench::FrameSeconds);
        state.counters["cpu_ratio"] = median(cpuRatios);
        state.counters["wall_ratio"] = median(wallRatios);
        state.counters["editor_cpu_ms"] = median(editorCpu) * 1e3;
        state.counters["minimal_cpu_ms"] = median(minimalCpu) * 1e3;
    }
}

}  // namespace

BENCHMARK_CAPTURE(measure, EmptyPreferences, false)
    ->Name("Startup/FirstFrameEmptyPreferences")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(measure, Library100k, true)
    ->Name("Startup/FirstFrameLibrary100k")->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return Bench::Run<QCoreApplication>(argc, argv); }
