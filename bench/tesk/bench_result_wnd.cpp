// Opening a field result window on a 401 x 401 transverse field: reading the
// text file, building the raster data and the first render of the plot (image on
// every core). Run under a real X server at 96 dpi, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" build/bench/tesk_bench
// Reports the process's peak resident memory as a counter.
#include "plots/plot.h"
#include "files/read_from_file.h"
#include "result_files.h"
#include "results/result_wnd.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {

using tesk_bench::kNodes;

void reportPeakMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024; // kB on Linux
}

void BM_ReadFieldText(benchmark::State &state)
{
    const QString file = tesk_bench::fieldTextFile();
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
    tesk_bench::setFieldRun();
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
