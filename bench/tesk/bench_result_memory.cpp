// A long session's memory: a 401 x 401 result window of each kind is opened as
// its opener opens it, shown, and closed the way the user closes it (the close
// button, "Да" to the question), 20 times. Reports the process's resident memory
// before and after the 20 (after one first cycle, which loads fonts, the render
// threads and the other once-only parts) and the growth per window.
#include "files/grid.h"
#include "result_files.h"
#include "results/result_main_and_side_wnd.h"
#include "results/result_wnd.h"
#include "results/result_wnd_qual.h"
#include "tesk_test_support.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kCycles = 20;

enum Kind { Field, Quality, Combined };

double residentMB()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// The grid of the run, as the page that started the run holds it.
Grid &runGrid()
{
    static Grid g(tesk_bench::kNodes, tesk_bench::kNodes, 0.00005, 0.00005, -0.01, 0.01, -0.01, 0.01);
    return g;
}

// A new window of `kind`, filled as its opener fills it, not yet shown.
QWidget *openAsOpener(Kind kind)
{
    using namespace tesk_bench;
    switch (kind) {
    case Field: {
        setFieldRun();
        auto *w = new Result_wnd(nullptr, &runGrid());
        w->SetType(false);
        w->SetData(0, 0, 0, 0, 0, 0, 0.13, 0.01, 0.01, 201, 201, 0.00005, 0.00005);
        w->Axes_Title(QString(), 0, 0, 13);
        return w;
    }
    case Quality: {
        setQualityRuns(false);
        auto *w = new Result_Wnd_qual(nullptr, &runGrid());
        w->SetType(false);
        w->SetData(0, 0, 0, 0, 0, 0, 0.13, 0.01, 0.01, 201, 201, 0.00005, 0.00005, 0, 0, 0, 0, 0, 0, 0.13,
                   0.01, 0.01, 201, 201, 0.00005, 0.00005);
        w->Axes_Title(QString(), 1, {0.5, 0.7, 0.9}, false);
        return w;
    }
    case Combined: {
        setQualityRuns(false);
        auto *w = new Result_Main_and_Side_wnd(nullptr, false);
        w->SetType(false);
        w->SetData_poper(0.13, 0.01, 0.01, 201, 201, 0.00005, 0.00005, 0.13, 0.01, 0.01, 201, 201, 0.00005,
                         0.00005, 0.13, 0.01, 0.01, 201, 201, 0.00005, 0.00005);
        w->Axes_Title(1);
        return w;
    }
    }
    return nullptr;
}

// One window shown and drawn, then closed by the user with "Да". Whatever the
// program does with a closed window (hide it, free it) is left to it.
bool openAndClose(Kind kind)
{
    QWidget *w = openAsOpener(kind);
    w->move(100, 100);
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    tesk_test::ModalCatcher catcher({tesk_test::Answer::yes()});
    const bool closed = tesk_test::userClose(w);
    catcher.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return closed && catcher.count() == 1;
}

void BM_CloseResultWindows(benchmark::State &state)
{
    const Kind kind = Kind(state.range(0));
    double before = 0, after = 0;
    for (auto _ : state) {
        if (!openAndClose(kind)) {
            state.SkipWithError("the window did not open and close");
            return;
        }
        before = residentMB();
        for (int i = 0; i < kCycles; ++i)
            if (!openAndClose(kind)) {
                state.SkipWithError("the window did not open and close");
                return;
            }
        after = residentMB();
    }
    state.counters["rss_before_MB"] = before;
    state.counters["rss_after_MB"] = after;
    state.counters["growth_MB"] = after - before;
    state.counters["per_window_MB"] = (after - before) / kCycles;
}
BENCHMARK(BM_CloseResultWindows)
    ->ArgName("kind") // 0 field, 1 quality, 2 combined quality
    ->Arg(Field)
    ->Arg(Quality)
    ->Arg(Combined)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
