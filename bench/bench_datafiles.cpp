// Every file loader of the editor, each beside a plain read of the same file
// measured in the same run: the user data file "vedav12.dat" and the factory
// data file "vedav12fk.dat" restored into the program store, an all-data file
// and a bank file handed to the bank loader, a library file and a snapshot
// file of 10,000 programs appended to the snapshot list (and a library file of
// 100,000 programs, above the cap of every other file), a 1 MB sysex file of
// program dumps (cut, checked and staged; once more with every dump unpacked)
// and a 60 MB file of empty F0 F7 messages. Each loader reports
// "ratio_to_read": its CPU time per file over the plain read's.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>

#include "BenchClock.h"
#include "core/R12Sysex.h"
#include "core/App_Module.h"
#include "core/VOD_Zip.h"
#include "core/WholeFiles.h"
#include "model/Declaration_Module.h"
#include "model/ModelState.h"
#include "model/QOR_PROGRAM.h"
#include "model/R12Module.h"
#include "files/DataFiles.h"
#include "files/FilesState.h"
#include "protocol/FileServices.h"
#include "protocol/ProtocolState.h"
#include "files/File_Manager.h"
#include "files/Files_Module.h"
#include "files/VOD_FileL_Module.h"

namespace {

QTemporaryDir* g_dir = nullptr;

QString filePath(const char* name) { return QDir(g_dir->path()).filePath(QString::fromLatin1(name)); }

// Every open dialog chooses the file of the running benchmark; every message
// box is answered with OK, silently.
struct Chooser : FileDialogService, MessageBoxService {
    QString path;
    int told = 0;
    QString openPath(const QString&, const QList<FileType>&, const QString&) override { return path; }
    QString savePath(const QString&, const QList<FileType>&, const QString&) override { return {}; }
    int ask(const QString&, bool, bool, bool) override {
        ++told;
        return 1;
    }
} g_chooser;

// What the windows behind the loaders keep: the images, copied, unpacked or
// read straight into one block, and how many programs reached them.
QByteArray g_images;
qsizetype g_programs = 0;
bool g_unpack = false;

// The bank loader and the snapshot list as the windows behind them take the
// views the loaders hand on.
struct Receivers : FileHooks::BankLoader, FileHooks::SnapshotList {
    void Load_BanksToBanks(QByteArrayView banks, const QString&, int) override { keep(banks); }
    void Load_SysexToBanks(const QList<QByteArrayView>& dumps, const QString&, int) override {
        g_programs = dumps.size();
        if (!g_unpack) return;
        g_images.resize(dumps.size() * VOD_Zip::ImageSize);
        char* out = g_images.data();
        for (const QByteArrayView dump : dumps) {
            R12Sysex::UnpackDumpInto(dump, out);
            out += VOD_Zip::ImageSize;
        }
    }
    // Dumps taken by their frames: checked as the bank loader checks them,
    // on their own pass when nothing is unpacked, else as they are unpacked.
    bool Load_FramedSysexToBanks(const QList<QByteArrayView>& dumps, const QString& name, int bank) override {
        if (!g_unpack) return BankLoader::Load_FramedSysexToBanks(dumps, name, bank);
        g_images.resize(dumps.size() * VOD_Zip::ImageSize);
        char* out = g_images.data();
        for (const QByteArrayView dump : dumps) {
            if (!R12Sysex::UnpackProgramDumpChecked(dump, out)) return false;
            out += VOD_Zip::ImageSize;
        }
        g_programs = dumps.size();
        return true;
    }
    char* SnapShotRoom(qsizetype images) override {
        g_images.resize(images * VOD_Zip::ImageSize);
        return g_images.data();
    }
    void AddSnapShots(qsizetype images) override { g_programs = images; }
    QList<QByteArray> SnapShotImages() const override { return {}; }
    static void keep(QByteArrayView images) {
        g_images.resize(images.size());
        std::memcpy(g_images.data(), images.data(), size_t(images.size()));
        g_programs = images.size() / VOD_Zip::ImageSize;
    }
} g_receivers;

QByteArray programImage(int k) {
    QByteArray image = Declaration_Module::Slot(k % 8, k % 99)->GetData();
    image[0] = char(k);  // distinct programs
    return image;
}

bool write(const char* name, const QByteArray& bytes) { return !bytes.isEmpty() && WholeFiles::Write(filePath(name), bytes); }

bool prepare() {
    g_dir = new QTemporaryDir;
    if (!g_dir->isValid()) return false;
    App_Module::SetFolderPreference(g_dir->path());
    R12Module::Load_R12_Parameters();
    VOD_FileL_Module::PreLoad_Falstory({});
    VOD_FileL_Module::PreLoad_App({});
    if (!VOD_FileL_Module::PreSave_App() || !VOD_FileL_Module::PreSave_Factory()) return false;
    bool ok = write("all.p_12", VOD_FileL_Module::Save_Synth_All_Banks());

    QByteArray bank;
    for (int p = 0; p < DataFiles::BankPrograms; ++p) bank += Declaration_Module::Slot(1, p)->Format_Program_ROM(1, p);
    ok = write("bank.r12b", bank) && ok;

    // A snapshot file, and a library file: the same with category names behind
    // its close marker.
    QByteArray snap = DataFiles::LibrOpen;
    snap.reserve(10000 * DataFiles::ProgramSize + 64);
    for (int k = 0; k < 10000; ++k) snap += programImage(k);
    snap += DataFiles::LibrClose;
    ok = write("snap.r12l", snap) && ok;
    QByteArray names;
    for (int c = 0; c < 26; ++c) names += "Category " + QByteArray::number(c) + '\r';
    ok = write("library.r12l", snap + names) && ok;
    // A library of 100,000 programs: past the cap of every other file, within
    // the libraries' own.
    QByteArray library = DataFiles::LibrOpen;
    library.reserve(100000 * DataFiles::ProgramSize + 64);
    for (int k = 0; k < 100000; ++k) library += programImage(k);
    library += DataFiles::LibrClose;
    ok = write("library100k.r12l", library + names) && ok;

    // 1 MB of program dumps with a few stray bytes between them.
    QByteArray syx;
    for (int k = 0; syx.size() < 1024 * 1024; ++k) {
        syx += Declaration_Module::Slot(k % 8, k % 99)->Format_Program_ROM(k % 8, k % 99);
        syx += "\x01\x02";
    }
    ok = write("big.syx", syx.left(1024 * 1024)) && ok;

    QByteArray pairs;
    pairs.reserve(60 * 1000 * 1000);
    while (pairs.size() < 60 * 1000 * 1000) pairs += "\xF0\xF7";
    ok = write("pairs.syx", pairs) && ok;

    FileServices::SetDialogs(&g_chooser);
    FileServices::SetMessages(&g_chooser);
    Protocol::Current().Loader = &g_receivers;
    Protocol::Current().Snapshots = &g_receivers;
    return ok;
}

qint64 fileSize(const QString& path) { return QFileInfo(path).size(); }

// CPU seconds per plain read of the whole file, the mean of enough reads to
// take about 50 ms.
double plainReadSeconds(const QString& path) {
    int rounds = 0;
    const double start = threadSeconds();
    double elapsed = 0;
    do {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.constData());
        ++rounds;
        elapsed = threadSeconds() - start;
    } while (elapsed < 0.05 && rounds < 100000);
    return elapsed / rounds;
}

template <typename Load>
void loader(benchmark::State& state, const char* name, Load&& load) {
    const QString path = filePath(name);
    g_chooser.path = path;
    const double read = plainReadSeconds(path);
    const double start = threadSeconds();
    for (auto _ : state) {
        g_programs = 0;
        load(path);
        benchmark::ClobberMemory();
    }
    const double each = (threadSeconds() - start) / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * fileSize(path));
    state.counters["read_us"] = read * 1e6;
    state.counters["ratio_to_read"] = each / read;
    state.counters["programs"] = double(g_programs);
}

void plainRead(benchmark::State& state, const char* name) {
    const QString path = filePath(name);
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * fileSize(path));
}

void loadUser(benchmark::State& state) {
    loader(state, "vedav12.dat", [](const QString&) {
        benchmark::DoNotOptimize(VOD_FileL_Module::PreLoad_App(App_Module::Load_PREFER(QStringLiteral("vedav12.dat"))));
    });
}

void loadFactory(benchmark::State& state) {
    loader(state, "vedav12fk.dat", [](const QString&) {
        benchmark::DoNotOptimize(
            VOD_FileL_Module::PreLoad_Falstory(App_Module::Load_PREFER(QStringLiteral("vedav12fk.dat"))));
    });
}

void loadAllData(benchmark::State& state) {
    loader(state, "all.p_12", [](const QString&) { benchmark::DoNotOptimize(File_Manager::Load_All_Data_As()); });
}

void loadBank(benchmark::State& state) {
    loader(state, "bank.r12b",
           [](const QString&) { benchmark::DoNotOptimize(File_Manager::Load_Single_Bank_As(1, QString())); });
}

void loadSnapshots(benchmark::State& state, const char* name) {
    loader(state, name, [](const QString&) { benchmark::DoNotOptimize(File_Manager::Load_Snap_Shots(QString())); });
}

void loadSysex(benchmark::State& state, const char* name) {
    loader(state, name, [](const QString&) { Files_Module::F_LOAD(15, QString(), 98); });
}

// The sysex file as the bank loader takes it: every staged dump unpacked into
// one block of images.
void loadSysexUnpacked(benchmark::State& state) {
    g_unpack = true;
    loader(state, "big.syx", [](const QString&) { Files_Module::F_LOAD(15, QString(), 98); });
    g_unpack = false;
}

}  // namespace

BENCHMARK(loadUser)->Name("Load/UserDataFile")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainRead, UserDataFile, "vedav12.dat")->Unit(benchmark::kMicrosecond);
BENCHMARK(loadFactory)->Name("Load/FactoryDataFile")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainRead, FactoryDataFile, "vedav12fk.dat")->Unit(benchmark::kMicrosecond);
BENCHMARK(loadAllData)->Name("Load/AllDataFile")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainRead, AllDataFile, "all.p_12")->Unit(benchmark::kMicrosecond);
BENCHMARK(loadBank)->Name("Load/BankFile")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainRead, BankFile, "bank.r12b")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(loadSnapshots, LibraryFile10k, "library.r12l")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainRead, LibraryFile10k, "library.r12l")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(loadSnapshots, LibraryFile100k, "library100k.r12l")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plainRead, LibraryFile100k, "library100k.r12l")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadSnapshots, SnapshotFile10k, "snap.r12l")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainRead, SnapshotFile10k, "snap.r12l")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(loadSysex, SysexFile1MB, "big.syx")->Unit(benchmark::kMicrosecond);
BENCHMARK(loadSysexUnpacked)->Name("loadSysex/SysexFile1MBUnpacked")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainRead, SysexFile1MB, "big.syx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(loadSysex, EmptyMessages60MB, "pairs.syx")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(plainRead, EmptyMessages60MB, "pairs.syx")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The application object locates the resources folder (the factory set).
    QCoreApplication app(argc, argv);
    // The program store and edit buffer the loaders fill, the seams and the
    // file code's state they use.
    Model::StateScope state;
    Protocol::StateScope protocol;
    Files::StateScope files;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!prepare()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FileServices::SetDialogs(nullptr);
    FileServices::SetMessages(nullptr);
    delete g_dir;
    return 0;
}
