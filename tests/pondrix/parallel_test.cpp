#include "ovik/parallel.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace ovik;

TEST(CompletionQueue, PushWaitsWhileFull) {
    CompletionQueue q(3);
    std::atomic<bool> pushedAll{false};
    std::thread pusher([&] {
        for (int i = 0; i < 4; ++i) q.push();
        pushedAll = true;
    });
    while (q.size() < 3) std::this_thread::yield();
    // The fourth token cannot go in before one is taken.
    EXPECT_FALSE(pushedAll.load());
    q.pop();
    pusher.join();
    EXPECT_TRUE(pushedAll.load());
    EXPECT_EQ(q.size(), 3u);
}

TEST(CompletionQueue, PopUntilGivesUpAtTheDeadline) {
    CompletionQueue q(1);
    EXPECT_FALSE(q.popUntil(std::chrono::steady_clock::now()));
    q.push();
    EXPECT_TRUE(q.popUntil(std::chrono::steady_clock::now()));
    EXPECT_EQ(q.size(), 0u);
    EXPECT_EQ(CompletionQueue(0).capacity(), 1u);
}

TEST(PlaneWorkers, ThreadCountFromProc) {
    int hw = int(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(resolveThreadCount(0), hw);
    EXPECT_EQ(resolveThreadCount(-3), hw);
    EXPECT_EQ(resolveThreadCount(1), 1);
    EXPECT_EQ(resolveThreadCount(5), 5);
}

TEST(PlaneWorkers, EveryPlaneOnceAndNoMoreRunningThanTheLimit) {
    for (int limit : {1, 2, 5}) {
        SetThreadLimit(limit);
        std::atomic<int> running{0}, most{0};
        std::vector<int> rows(9, 0); // each plane writes only its own entry
        PlaneRun run;
        run.planes = 9;
        run.tokens = 9 * 4;
        RunPlaneWorkers(run, [&](int32_t plane, CompletionQueue &tokens) {
            int now = ++running;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            for (int j = 0; j < 4; ++j) {
                ++rows[size_t(plane)];
                tokens.push();
            }
            --running;
        });
        EXPECT_LE(most.load(), limit);
        EXPECT_EQ(rows, std::vector<int>(9, 4));
    }
    SetThreadLimit(0);
}

TEST(PlaneWorkers, TicksReportTheShareOfTokensReceived) {
    SetThreadLimit(1);
    std::atomic<bool> ticked{false};
    std::vector<int> reports; // written on the calling thread only
    PlaneRun run;
    run.planes = 1;
    run.tokens = 4;
    run.progressPeriod = std::chrono::milliseconds(1);
    run.onTick = [&](int percent) {
        reports.push_back(percent);
        if (percent == 25) {
            ticked = true;
            ticked.notify_all();
        }
    };
    RunPlaneWorkers(run, [&](int32_t, CompletionQueue &tokens) {
        tokens.push();
        ticked.wait(false); // hold the rest back until the clock has reported the first token
        for (int j = 0; j < 3; ++j) tokens.push();
    });
    // Ticks before the first token arrived report 0; a tick never counts as a token.
    EXPECT_NE(std::find(reports.begin(), reports.end(), 25), reports.end());
    for (int p : reports) EXPECT_TRUE(p == 0 || p == 25 || p == 50 || p == 75) << p;
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    SetThreadLimit(0);
}

TEST(PlaneWorkers, NoPlanesNoWait) {
    PlaneRun run; // zero planes, zero tokens
    bool called = false;
    RunPlaneWorkers(run, [&](int32_t, CompletionQueue &) { called = true; });
    EXPECT_FALSE(called);
}
