// Opening a field result window on a 401 x 401 transverse field: reading the
// text file, building the raster data and the first render of the plot (image on
// every core). Run under a real X server at 96 dpi, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" build/bench/tesk_bench
// Reports the process's peak resident memory as a counter.
#include "plot.h"
#include "read_from_file.h"
#include "result_wnd.h"
#include "wizard_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kNodes = 401;

// A field text file as the calculator writes it: a focal spot over ripples.
QString fieldFile()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("AbsField_XY.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return path;
    const double step = 0.00005, first = -step * (kNodes / 2);
    // "%f" without the process locale's decimal comma.
    auto f6 = [](double v) { return QByteArray::number(v, 'f', 6); };
    QByteArray out;
    for (double h : {first, step, -first, first, step, -first, 19.5})
        out += f6(h) + "\r\n";
    for (int i = 0; i < kNodes; ++i)
        for (int j = 0; j < kNodes; ++j) {
            const double x = first + i * step, y = first + j * step;
            const double r = std::hypot(x, y) * 2000;
            const double v = 19.5 * std::exp(-r * r / 4) + std::fabs(std::sin(7 * r)) / (1 + r);
            out += f6(x) + ' ' + f6(y) + ' ' + f6(v) + "\r\n";
        }
    f.write(out);
    return path;
}

void setRun()
{
    wizard = WizardState();
    wizard.file_to_calc = fieldFile();
    wizard.Nx_G = kNodes;
    wizard.Ny_G = kNodes;
    wizard.is_poper = true;
    wizard.is_dl_press = true;
}

void reportPeakMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024; // kB on Linux
}

void BM_ReadFieldText(benchmark::State &state)
{
    const QString file = fieldFile();
    for (auto _ : state) {
        VDOUB3 z = read_from_file(file, kNodes, kNodes);
        benchmark::DoNotOptimize(z.data());
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_ReadFieldText)->Unit(benchmark::kMillisecond);

// Read, raster data, window and the first complete render of the plot.
void BM_OpenResultWindow(benchmark::State &state)
{
    setRun();
    for (auto _ : state) {
        auto w = std::make_unique<Result_wnd>(nullptr, nullptr);
        w->SetType(false);
        w->Axes_Title(QString(), 0, 0, 8);
        w->show();
        const QPixmap frame = w->findChild<Plot *>(QStringLiteral("widget"))->grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_OpenResultWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
