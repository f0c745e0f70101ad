// The phantom banks beside plain baselines of the same run: the file of 1001
// banks (101 MB) read into the store against a plain QFile::readAll and
// written against a plain write, adding banks and filling the bank list at
// 100 and at 1001 banks (the time per bank should not grow), and 1,000 and
// 10,000 snapshots added to the list the window shows (the same per
// snapshot), and the memory a load takes at its peak against the file's
// size (Linux: the process's peak resident size, reset before an untimed
// load of its own). Each reports its ratio.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "BenchClock.h"
#include "BenchMain.h"
#include "core/WholeFiles.h"
#include "files/PhantomFile.h"
#include "model/PhantomBanks.h"
#include "model/PhantomLists.h"
#include "model/ProgramClipboard.h"
#include "model/SnapShots.h"

namespace {

QByteArray bankImage(int k) {
    QByteArray image(PhantomBanks::BankBytes, char(k));
    return image;
}

void fill(PhantomBanks& banks, int count) {
    const QByteArray image = bankImage(1);
    for (int i = 0; i < count; ++i) banks.AddBank(image, "BANK " + QByteArray::number(i));
}

// A size of /proc/self/status in bytes ("VmRSS", "VmHWM"); -1 where there
// is none.
double statusBytes(const QByteArray& field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() * 1024;
    return -1;
}

// Starts the peak resident size afresh at the present size.
bool resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The most memory a load of the file takes beyond what was in use before it,
// against the file's size; -1 where it can't be seen.
double loadPeakRatio(ProgramClipboard& clip, const QString& path, qsizetype fileSize) {
    if (!resetPeak()) return -1;
    const double before = statusBytes("VmRSS");
    PhantomBanks loaded{clip};
    PhantomFile::LoadAtStart(loaded, path);
    const double peak = statusBytes("VmHWM");
    return before > 0 && peak > 0 ? (peak - before) / double(fileSize) : -1;
}

void BM_PhantomFileOf1001Banks(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(PhantomFile::FileName);
    ProgramClipboard clip;
    PhantomBanks banks{clip};
    fill(banks, PhantomBanks::MaxBanks);
    const QByteArray data = PhantomFile::Format(banks);
    for (auto _ : state) {
        double t0 = threadSeconds();
        {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(data);
        }
        double t1 = threadSeconds();
        const bool saved = PhantomFile::Save(banks, path);
        double t2 = threadSeconds();
        if (!saved) {
            state.SkipWithError("the file could not be written");
            break;
        }
        QByteArray plain;
        {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            plain = f.readAll();
        }
        double t3 = threadSeconds();
        PhantomBanks loaded{clip};
        PhantomFile::LoadAtStart(loaded, path);
        double t4 = threadSeconds();
        benchmark::DoNotOptimize(plain.size());
        state.counters["write_ratio_to_plain"] = (t2 - t1) / (t1 - t0);
        state.counters["load_ratio_to_readAll"] = (t4 - t3) / (t3 - t2);
        plain = QByteArray();
        if (const double ratio = loadPeakRatio(clip, path, data.size()); ratio > 0)
            state.counters["load_peak_memory_to_file"] = ratio;
    }
}
BENCHMARK(BM_PhantomFileOf1001Banks)->Iterations(1)->Unit(benchmark::kMillisecond);

double secondsPerBank(int count) {
    ProgramClipboard clip;
    PhantomBanks banks{clip};
    banks.SetActive(true);
    PhantomBankList list(banks);
    const double t0 = threadSeconds();
    fill(banks, count);
    return (threadSeconds() - t0) / count;
}

void BM_PhantomAddBanks(benchmark::State& state) {
    for (auto _ : state) state.counters["per_bank_ratio_1001_to_100"] = secondsPerBank(1001) / secondsPerBank(100);
}
BENCHMARK(BM_PhantomAddBanks)->Iterations(1)->Unit(benchmark::kMillisecond);

double secondsPerSnapshot(int count) {
    SnapShots snaps;
    QOR_PROGRAM p;
    p.SetData(QByteArray(1024, 3));
    const double t0 = threadSeconds();
    for (int i = 0; i < count; ++i) snaps.Add(p);
    return (threadSeconds() - t0) / count;
}

void BM_SnapshotsAdded(benchmark::State& state) {
    for (auto _ : state)
        state.counters["per_snapshot_ratio_10000_to_1000"] = secondsPerSnapshot(10000) / secondsPerSnapshot(1000);
}
BENCHMARK(BM_SnapshotsAdded)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Bench::Run<QCoreApplication>(argc, argv); }
