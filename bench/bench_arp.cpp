// The arpeggiator template library read from a file of 10,000 templates
// (10 MB), as a user waits for it: one frame at 60 Hz.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchBudget.h"
#include "BenchMain.h"
#include "arp/ArpTemplateLibrary.h"
#include "core/WholeFiles.h"

namespace {

QByteArray templateImage(int k) {
    QByteArray image(1024, '\0');
    for (int i = 0; i < 1024; ++i) image[i] = char((i * 31 + k) & 0x7F);
    image.replace(402, 20, QByteArray("TEMPLATE ").append(QByteArray::number(k)).leftJustified(20, ' '));
    return image;
}

void loadTemplates(benchmark::State& state) {
    QTemporaryDir dir;
    KeptFiles::Register files;  // the library file is not used
    const QString path = dir.filePath(QStringLiteral("many.r12a"));
    {
        ArpTemplateLibrary saved(files, {});
        for (int k = 0; k < 10000; ++k) saved.Add(templateImage(k));
        if (!dir.isValid() || !WholeFiles::Write(path, saved.Save_Arp_Templates()))
            return state.SkipWithError("the template file could not be written");
    }
    Bench::TimeAgainstFrame(state, [&] {
        ArpTemplateLibrary t(files, {});
        t.Load(WholeFiles::Read(path));
        benchmark::DoNotOptimize(t.ARP_COL_count());
    });
}

}  // namespace

BENCHMARK(loadTemplates)->Name("Arp/LoadTemplates10k")->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return Bench::Run<QCoreApplication>(argc, argv); }
