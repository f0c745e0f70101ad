// Loading the data files: the user data file "vedav12.dat" and the factory
// data file "vedav12fk.dat" read and restored into the program store, and a
// 1 MB raw sysex file read, cut into messages and checked for the bank
// loader; each beside a plain read and a plain memory copy of the same bytes
// in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "core/App_Module.h"
#include "protocol/DataFiles.h"
#include "model/Declaration_Module.h"
#include "protocol/FileServices.h"
#include "model/R12Module.h"
#include "protocol/VOD_FileL_Module.h"
#include "core/VOD_Zip.h"
#include "core/WholeFiles.h"

namespace {

QTemporaryDir* g_dir = nullptr;

QString filePath(const char* name) { return QDir(g_dir->path()).filePath(QString::fromLatin1(name)); }

// The user and factory data files of a first start, and a sysex file of
// 1 MB: program dumps with a few stray bytes between them.
bool prepare() {
    g_dir = new QTemporaryDir;
    if (!g_dir->isValid()) return false;
    App_Module::SetFolderPreference(g_dir->path());
    R12Module::Load_R12_Parameters();
    VOD_FileL_Module::PreLoad_Falstory({});
    VOD_FileL_Module::PreLoad_App({});
    if (!VOD_FileL_Module::PreSave_App() || !VOD_FileL_Module::PreSave_Factory()) return false;
    QByteArray syx;
    for (int k = 0; syx.size() < 1024 * 1024; ++k) {
        syx += Declaration_Module::Slot(k % 8, k % 99)->Format_Program_ROM(k % 8, k % 99);
        syx += "\x01\x02";
    }
    return WholeFiles::Write(filePath("big.syx"), syx.left(1024 * 1024));
}

void loadUser(benchmark::State& state) {
    for (auto _ : state) {
        const QByteArray content = App_Module::Load_PREFER(QStringLiteral("vedav12.dat"));
        benchmark::DoNotOptimize(VOD_FileL_Module::PreLoad_App(content));
    }
    state.SetBytesProcessed(state.iterations() * DataFiles::UserFileSize);
}

void loadFactory(benchmark::State& state) {
    for (auto _ : state) {
        const QByteArray content = App_Module::Load_PREFER(QStringLiteral("vedav12fk.dat"));
        benchmark::DoNotOptimize(VOD_FileL_Module::PreLoad_Falstory(content));
    }
    state.SetBytesProcessed(state.iterations() * DataFiles::FactoryFileSize);
}

void loadSysex(benchmark::State& state) {
    const QString path = filePath("big.syx");
    int dumps = 0;
    for (auto _ : state) {
        const QByteArray content = WholeFiles::Read(path);
        VOD_FileL_Module::SortSysexFile(content);
        dumps = 0;
        for (const QByteArray& m : std::as_const(VOD_FileL_Module::SysexCol))
            if (DataFiles::IsProgramDump(m, true)) ++dumps;
        benchmark::DoNotOptimize(dumps);
    }
    state.counters["dumps"] = dumps;
    state.SetBytesProcessed(state.iterations() * 1024 * 1024);
}

void loadSysexUnpacked(benchmark::State& state) {
    const QString path = filePath("big.syx");
    for (auto _ : state) {
        const QByteArray content = WholeFiles::Read(path);
        QByteArray images;
        for (const QByteArray& m : DataFiles::CutMessages(content))
            if (DataFiles::IsProgramDump(m, true)) images += VOD_Zip::UnPackData(m);
        benchmark::DoNotOptimize(images.size());
    }
    state.SetBytesProcessed(state.iterations() * 1024 * 1024);
}

void plainRead(benchmark::State& state, const char* name) {
    const QString path = filePath(name);
    qint64 size = 0;
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void memoryCopy(benchmark::State& state, const char* name) {
    QFile f(filePath(name));
    f.open(QIODevice::ReadOnly);
    const QByteArray source = f.readAll();
    QByteArray target(source.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), source.constData(), size_t(source.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * source.size());
}

}  // namespace

BENCHMARK(loadUser)->Name("LoadUserDataFile")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainRead, UserDataFile, "vedav12.dat")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(memoryCopy, UserDataFile, "vedav12.dat")->Unit(benchmark::kMicrosecond);
BENCHMARK(loadFactory)->Name("LoadFactoryDataFile")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainRead, FactoryDataFile, "vedav12fk.dat")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(memoryCopy, FactoryDataFile, "vedav12fk.dat")->Unit(benchmark::kMicrosecond);
BENCHMARK(loadSysex)->Name("LoadSysexFile1MB")->Unit(benchmark::kMicrosecond);
BENCHMARK(loadSysexUnpacked)->Name("LoadSysexFile1MBUnpacked")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainRead, SysexFile1MB, "big.syx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(memoryCopy, SysexFile1MB, "big.syx")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // The application object locates the resources folder (the factory set).
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!prepare()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_dir;
    return 0;
}
