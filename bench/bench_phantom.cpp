// The file of the most phantom banks there may be (1001 banks, 101 MB) as a
// user waits for it: read into the store as at the start, against twice a
// plain read of the same file into new memory, and written as the store is
// kept, against twice a plain write of the same bytes by the editor's one
// writer. The plain operations are timed after each run of the operation,
// in the same state of the machine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "BenchBudget.h"
#include "BenchMain.h"
#include "core/KeptFiles.h"
#include "core/WholeFiles.h"
#include "model/ProgramClipboard.h"
#include "phantom/PhantomBanks.h"
#include "phantom/PhantomFile.h"

namespace {

struct Setup {
    QTemporaryDir dir;
    QString path = dir.filePath(PhantomFile::FileName);
    ProgramClipboard clip;
    PhantomBanks banks{clip};

    // False when the file could not be written.
    bool Make() {
        const QByteArray image(PhantomBanks::BankBytes, char(1));
        for (int i = 0; i < PhantomBanks::MaxBanks; ++i) banks.AddBank(image, "BANK " + QByteArray::number(i));
        return dir.isValid() && PhantomFile::Save(KeptFiles::Run(), banks, path);
    }
};

void load(benchmark::State& state) {
    Setup s;
    if (!s.Make()) return state.SkipWithError("the file could not be written");
    Bench::TimeAgainstPlain(
        state, 2.0,
        [&] {
            auto loaded = std::make_unique<PhantomBanks>(s.clip);
            PhantomFile::LoadAtStart(KeptFiles::Run(), *loaded, s.path);
            if (loaded->Count() != PhantomBanks::MaxBanks) state.SkipWithError("the file was not read whole");
            return loaded;
        },
        [&] { return PhantomFile::Read(s.path); });
}

void save(benchmark::State& state) {
    Setup s;
    if (!s.Make()) return state.SkipWithError("the file could not be written");
    const QByteArray bytes = PhantomFile::Format(s.banks);
    const QString plainPath = s.dir.filePath(QStringLiteral("plain"));
    Bench::TimeAgainstPlain(
        state, 2.0,
        [&] {
            // A save writes only a file whose banks changed: mark them so, as an edit would.
            KeptFiles::Run().Changed(s.path);
            if (!PhantomFile::Save(KeptFiles::Run(), s.banks, s.path) || KeptFiles::Run().IsChanged(s.path))
                state.SkipWithError("the file was not written");
        },
        [&] { benchmark::DoNotOptimize(WholeFiles::Write(plainPath, bytes)); });
}

}  // namespace

BENCHMARK(load)->Name("Phantom/Load1001Banks")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(save)->Name("Phantom/Save1001Banks")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return Bench::Run<QCoreApplication>(argc, argv); }
