// The Bank Loader's files beside baselines of the same run:
// - Staging/SysexFileOfEightBanks: a sysex file of all eight banks (792
//   program dumps, 932,976 bytes) opened through the file menu's loader and
//   staged in the staging banks, every dump unpacked into its program;
//   "ratio_to_read" is its CPU time over a plain read of the same file.
// - Save/EightBanks: the bytes "Save As SysEx File" writes for all eight
//   banks of the store (every program packed into its dump); "ratio_to_copy"
//   is its CPU time over a copy of the same number of bytes.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "BenchClock.h"
#include "BenchMain.h"
#include "core/WholeFiles.h"
#include "files/Files_Module.h"
#include "files/FilesState.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "protocol/BankStaging.h"
#include "protocol/FileServices.h"
#include "protocol/ProtocolState.h"

namespace {

const QList<qint64> AllBanks{0, 1, 2, 3, 4, 5, 6, 7};

// A store whose every program differs from the others.
void fillStore(ProgramStore& store) {
    for (int b = 0; b < Transfer::StagingBanks::FileBanks; ++b)
        for (int p = 0; p < Transfer::BankClass::Programs; ++p) {
            QByteArray image(ProgramImage::Size, Qt::Uninitialized);
            for (qsizetype i = 0; i < image.size(); ++i) image[i] = char((i * 7 + b * 99 + p) & 0x7F);
            store.Put(b, p, QByteArrayView(image));
        }
}

// The open dialog chooses the benchmark's file; messages are answered at once.
struct Chooser : FileDialogService, MessageBoxService {
    QString path;
    QString openPath(const QString&, const QList<FileType>&, const QString&) override { return path; }
    QString savePath(const QString&, const QList<FileType>&, const QString&) override { return {}; }
    int ask(const QString&, bool, bool, bool) override { return 1; }
};

// The bank loader's side: the dumps staged as the transfers object stages them.
struct Staging : FileHooks::BankLoader {
    Transfer::StagingBanks banks;
    int staged = 0;
    void Load_BanksToBanks(QByteArrayView data, const QString&, int) override {
        staged = banks.LoadBankColection(data);
    }
    void Load_SysexToBanks(const QList<QByteArrayView>& dumps, const QString&, int) override {
        staged = banks.LoadSysexColection(dumps);
    }
    bool Load_FramedSysexToBanks(const QList<QByteArrayView>& dumps, const QString&, int) override {
        staged = banks.LoadFramedSysexColection(dumps);
        return staged >= 0;
    }
};

void stageSysexFile(benchmark::State& state) {
    Model::StateScope scope;
    Protocol::StateScope protocol;
    Files::StateScope files;
    fillStore(scope.state().Store());
    QTemporaryDir dir;
    Chooser chooser;
    chooser.path = dir.filePath(QStringLiteral("eight.syx"));
    if (!WholeFiles::Write(chooser.path, Transfer::BanksAsSysex(scope.state().Store(), AllBanks))) {
        state.SkipWithError("the file could not be written");
        return;
    }
    Staging staging;
    FileServices::SetDialogs(&chooser);
    FileServices::SetMessages(&chooser);
    protocol.state().Loader = &staging;
    const double read = secondsPerRun([&] {
        QFile f(chooser.path);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll().constData());
    });
    const double start = threadSeconds();
    for (auto _ : state) Files_Module::F_LOAD(15, QString(), 98);
    const double each = (threadSeconds() - start) / double(state.iterations());
    state.counters["ratio_to_read"] = each / read;
    state.counters["staged"] = staging.staged;
    FileServices::SetDialogs(nullptr);
    FileServices::SetMessages(nullptr);
}

void saveEightBanks(benchmark::State& state) {
    ProgramStore store;
    fillStore(store);
    const qsizetype size = Transfer::BanksAsSysex(store, AllBanks).size();
    const QByteArray source(size, 'x');
    const double copy = secondsPerRun([&] {
        QByteArray bytes(size, Qt::Uninitialized);
        std::memcpy(bytes.data(), source.constData(), size_t(size));
        benchmark::DoNotOptimize(bytes.constData());
    });
    const double start = threadSeconds();
    for (auto _ : state) benchmark::DoNotOptimize(Transfer::BanksAsSysex(store, AllBanks).constData());
    const double each = (threadSeconds() - start) / double(state.iterations());
    state.counters["ratio_to_copy"] = each / copy;
    state.counters["bytes"] = double(size);
}

}  // namespace

BENCHMARK(stageSysexFile)->Name("Staging/SysexFileOfEightBanks")->Unit(benchmark::kMicrosecond);
BENCHMARK(saveEightBanks)->Name("Save/EightBanks")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return Bench::Run<QCoreApplication>(argc, argv); }
