#include "ovik/parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace ovik;

namespace {

// Restores the process-wide settings the frame tests change.
class Frame : public ::testing::Test {
protected:
    void TearDown() override {
        SetThreadLimit(0);
        setWorkerThreadRefusalForTest(-1);
    }
};

// Waits (generously) until pred holds; false if it never does.
template <class Pred>
bool eventually(Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace

TEST(CompletionQueue, PushWaitsWhileFullAndTakeEmptiesIt) {
    CompletionQueue q(3);
    std::atomic<bool> pushedAll{false};
    std::thread pusher([&] {
        q.push(2);
        q.push();
        q.push(5); // waits: three tokens are in
        pushedAll = true;
    });
    ASSERT_TRUE(eventually([&] { return q.size() == 3; }));
    EXPECT_FALSE(pushedAll.load());
    EXPECT_EQ(q.take(), 3u);
    pusher.join();
    EXPECT_EQ(q.take(), 5u);
    EXPECT_EQ(q.takeUntil(std::chrono::steady_clock::now()), 0u);
    EXPECT_EQ(CompletionQueue(0).capacity(), 1u);
}

TEST_F(Frame, ThreadCountFromProc) {
    int hw = int(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(resolveThreadCount(0), hw);
    EXPECT_EQ(resolveThreadCount(-3), hw);
    EXPECT_EQ(resolveThreadCount(1), 1);
    EXPECT_EQ(resolveThreadCount(5), 5);
}

TEST_F(Frame, ItemsAreWholeRowsOfAtLeastTheNodesAsked) {
    struct Case {
        int64_t rowNodes, minNodes, rows;
    } cases[] = {{201, 192, 1}, {101, 192, 2}, {1, 192, 192}, {3, 192, 64}, {7, 8, 2}, {8, 8, 1}, {0, 192, 1}};
    for (const Case &c : cases) EXPECT_EQ(rowsPerItem(c.rowNodes, c.minNodes), c.rows) << c.rowNodes;
}

// One plane's rows spread over the threads (never more at once than the limit),
// every row computed once, and its tokens counted.
TEST_F(Frame, RowsOfOnePlaneAreSharedUpToTheLimit) {
    for (int limit : {1, 2, 5}) {
        SetThreadLimit(limit);
        std::atomic<int> running{0}, most{0};
        std::vector<int> done(37, 0); // each row written by the worker of its item only
        RowRun run;
        run.rows = 37;
        run.rowsPerItem = 3;
        run.tokensPerRow = 2;
        RunRowWorkers(run, [&](int64_t first, int64_t count) {
            int now = ++running;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            EXPECT_EQ(first % 3, 0);
            EXPECT_LE(count, 3);
            // Hold the first items until a second worker has joined in.
            if (limit > 1) EXPECT_TRUE(eventually([&] { return most.load() >= 2; }));
            for (int64_t r = first; r < first + count; ++r) ++done[size_t(r)];
            --running;
        });
        EXPECT_LE(most.load(), limit);
        EXPECT_EQ(done, std::vector<int>(37, 1));
    }
}

TEST_F(Frame, TicksReportTheShareOfTokensReceived) {
    SetThreadLimit(1);
    std::atomic<bool> ticked{false};
    std::vector<int> reports; // written on the calling thread only
    RowRun run;
    run.rows = 4;
    run.progressPeriod = std::chrono::milliseconds(1);
    run.onTick = [&](int percent) {
        reports.push_back(percent);
        if (percent == 25) {
            ticked = true;
            ticked.notify_all();
        }
    };
    RunRowWorkers(run, [&](int64_t first, int64_t) {
        if (first == 1) ticked.wait(false); // hold the rest back until the clock has reported the first row
    });
    // Ticks before the first token arrived report 0; a tick never counts as a token.
    EXPECT_NE(std::find(reports.begin(), reports.end(), 25), reports.end());
    for (int p : reports) EXPECT_TRUE(p == 0 || p == 25 || p == 50 || p == 75) << p;
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
}

TEST_F(Frame, NoRowsNoWait) {
    RowRun run; // zero rows, zero tokens
    bool called = false;
    RunRowWorkers(run, [&](int64_t, int64_t) { called = true; });
    EXPECT_FALSE(called);
}

// The system refuses threads: with none at all the calling thread computes every
// row (and still reports progress); with one, that one takes all the rows.
TEST_F(Frame, RefusedThreadsLeaveTheWorkToThoseThatStarted) {
    SetThreadLimit(4);
    for (int started : {0, 1}) {
        setWorkerThreadRefusalForTest(started);
        std::mutex m;
        std::set<std::thread::id> ids;
        std::vector<int> done(20, 0);
        std::vector<int> reports;
        RowRun run;
        run.rows = 20;
        run.progressPeriod = std::chrono::nanoseconds(1);
        run.onTick = [&](int percent) { reports.push_back(percent); };
        RunRowWorkers(run, [&](int64_t first, int64_t count) {
            std::lock_guard lock(m);
            ids.insert(std::this_thread::get_id());
            for (int64_t r = first; r < first + count; ++r) ++done[size_t(r)];
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        });
        EXPECT_EQ(done, std::vector<int>(20, 1));
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(*ids.begin() == std::this_thread::get_id(), started == 0);
        EXPECT_FALSE(reports.empty());
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));

        std::vector<int> shared(9, 0);
        RunShared(9, [&](int64_t item) { ++shared[size_t(item)]; });
        EXPECT_EQ(shared, std::vector<int>(9, 1));
    }
}
