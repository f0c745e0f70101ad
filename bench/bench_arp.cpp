// The arpeggiator templates and canvases, each beside a baseline measured in
// the same run: a 10,000-template ".r12a" file (10 MB) read and loaded
// against a plain read of it ("ratio_to_read"); adding templates, the time
// per template at 10,000 against 1,000 ("ratio_to_1000"); a paint of the
// template grid holding 10,000 templates against one holding 10
// ("ratio_to_10"); one step change of the note grid against a repaint of all
// its columns ("ratio_to_paint_me").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "BenchClock.h"
#include "arp/ArpGridCont.h"
#include "arp/ArpSurf.h"
#include "arp/ArpTemplModule.h"
#include "core/WholeFiles.h"
#include "model/ModelState.h"

namespace {

QTemporaryDir* g_dir = nullptr;

QByteArray templateImage(int k) {
    QByteArray image(1024, '\0');
    for (int i = 0; i < 1024; ++i) image[i] = char((i * 31 + k) & 0x7F);
    image.replace(402, 20, QByteArray("TEMPLATE ").append(QByteArray::number(k)).leftJustified(20, ' '));
    return image;
}

QString templateFile() { return QDir(g_dir->path()).filePath(QStringLiteral("many.r12a")); }

bool prepare() {
    g_dir = new QTemporaryDir;
    if (!g_dir->isValid()) return false;
    ArpTemplModule t;
    for (int k = 0; k < 10000; ++k) t.Add(templateImage(k));
    return WholeFiles::Write(templateFile(), t.Save_Arp_Templates());
}

// CPU seconds per call, the mean of enough calls to take about 50 ms.
template <typename Work>
double secondsPer(Work&& work) {
    int rounds = 0;
    const double start = threadSeconds();
    double elapsed = 0;
    do {
        work();
        ++rounds;
        elapsed = threadSeconds() - start;
    } while (elapsed < 0.05 && rounds < 100000);
    return elapsed / rounds;
}

void loadTemplates(benchmark::State& state) {
    const QString path = templateFile();
    const double read = secondsPer([&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    });
    qint64 loaded = 0;
    const double start = threadSeconds();
    for (auto _ : state) {
        ArpTemplModule t;
        t.Load(WholeFiles::Read(path));
        loaded = t.ARP_COL_count();
        benchmark::ClobberMemory();
    }
    const double each = (threadSeconds() - start) / double(state.iterations());
    state.counters["ratio_to_read"] = each / read;
    state.counters["templates"] = double(loaded);
}

double addSeconds(int n, const QList<QByteArray>& images) {
    return secondsPer([&] {
        ArpTemplModule t;
        for (int k = 0; k < n; ++k) t.Add(images[k]);
        benchmark::DoNotOptimize(t.ARP_COL_count());
    }) / n;
}

void addTemplates(benchmark::State& state) {
    QList<QByteArray> images;
    for (int k = 0; k < 10000; ++k) images.append(templateImage(k));
    const double atThousand = addSeconds(1000, images);
    double atTenThousand = 0;
    for (auto _ : state) atTenThousand = addSeconds(10000, images);
    state.counters["ratio_to_1000"] = atTenThousand / atThousand;
}

double paintSeconds(ArpGridCont& grid) {
    QImage target(grid.size(), QImage::Format_RGB32);
    return secondsPer([&] {
        QPainter g(&target);
        grid.PaintMe(g);
        grid.Paint_Scroll(g);
    });
}

void paintGrid(benchmark::State& state) {
    ArpTemplModule few, many;
    for (int k = 0; k < 10; ++k) few.Add(templateImage(k));
    for (int k = 0; k < 10000; ++k) many.Add(templateImage(k));
    ArpGridCont small(few), large(many);
    for (ArpGridCont* grid : {&small, &large}) {
        grid->resize(321, 276);
        grid->setVisible_();
        grid->GetCaption = [](qint64 row, qint64 column) { return QString::number(row * 10 + column); };
        grid->Grid.SetMax();
        grid->Grid.SetPosition(5);
    }
    const double atTen = paintSeconds(small);
    double atTenThousand = 0;
    for (auto _ : state) atTenThousand = paintSeconds(large);
    state.counters["ratio_to_10"] = atTenThousand / atTen;
}

void stepChange(benchmark::State& state) {
    Model::StateScope scope;
    ArpSurf grid(scope.state());
    grid.resize(736, 400);
    grid.Cols = 32;
    grid.Rows = 36;
    grid.Offset = 36;
    grid.InitializeMe();
    const double whole = secondsPer([&] { grid.Paint_Me(); });
    qint64 note = 36;
    double one = 0;
    for (auto _ : state) one = secondsPer([&] { grid.PaintColumn(7, 36 + (note++ % 36), true); });
    state.counters["ratio_to_paint_me"] = one / whole;
}

}  // namespace

BENCHMARK(loadTemplates)->Name("Arp/LoadTemplates10k")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(addTemplates)->Name("Arp/AddTemplates")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(paintGrid)->Name("Arp/PaintTemplateGrid")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(stepChange)->Name("Arp/StepChange")->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!prepare()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_dir;
    return 0;
}
