#include "ovik/parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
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

// Closing lets a push waiting on a full queue go (its tokens dropped) and a take
// waiting on an empty one return.
TEST(CompletionQueue, CloseReleasesEveryWaiter) {
    CompletionQueue full(1);
    full.push();
    std::thread pusher([&] { full.push(4); });
    CompletionQueue empty(1);
    std::thread taker([&] { EXPECT_EQ(empty.take(), 0u); });
    const bool bothWait = eventually([&] { return full.waiting() == 1 && empty.waiting() == 1; });
    full.close();
    empty.close();
    pusher.join();
    taker.join();
    EXPECT_TRUE(bothWait);
    EXPECT_EQ(full.take(), 1u);
    EXPECT_EQ(full.take(), 0u);
    EXPECT_TRUE(full.closed());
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
            if (limit > 1) {
                EXPECT_TRUE(eventually([&] { return most.load() >= 2; }));
            }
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

// Out of memory in one item, on a worker or on the calling thread: no further item
// is handed out, the exception reaches the caller only once no item runs any
// more, and the frame serves the next computation.
TEST_F(Frame, AnItemThatThrowsEndsTheRunOnTheCallingThread) {
    struct Case {
        int limit, started; // started: threads the system allows (-1: all)
    } cases[] = {{4, -1}, {1, -1}, {4, 0}};
    constexpr int64_t kItems = 200, kFailing = 57;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", started " << c.started);
        SetThreadLimit(c.limit);
        setWorkerThreadRefusalForTest(c.started);
        const bool several = c.limit > 1 && c.started != 0;
        std::atomic<int> running{0}, started{0};
        std::atomic<bool> thrown{false};
        auto item = [&](int64_t index) {
            ++started;
            ++running;
            if (index == kFailing) {
                // Throw while the other workers are inside items of their own.
                if (several) {
                    EXPECT_TRUE(eventually([&] { return running.load() >= 2; }));
                }
                --running;
                thrown = true;
                throw std::bad_alloc();
            }
            if (index > kFailing && several) {
                EXPECT_TRUE(eventually([&] { return thrown.load(); }));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            --running;
        };
        auto fails = [&](const std::function<void()> &compute) {
            started = 0;
            thrown = false;
            EXPECT_THROW(compute(), std::bad_alloc);
            EXPECT_EQ(running.load(), 0);
            // One thread stops at the failing item; several finish the items they hold.
            if (several) {
                EXPECT_LT(started.load(), kItems);
            } else {
                EXPECT_EQ(started.load(), kFailing + 1);
            }
        };
        RowRun run;
        run.rows = kItems;
        run.tokensPerRow = 3;
        run.progressPeriod = std::chrono::microseconds(100);
        run.onTick = [](int) {};
        fails([&] { RunRowWorkers(run, [&](int64_t first, int64_t) { item(first); }); });
        fails([&] { RunShared(kItems, item); });

        std::vector<int> done(30, 0);
        RowRun again;
        again.rows = 30;
        RunRowWorkers(again, [&](int64_t first, int64_t count) {
            for (int64_t r = first; r < first + count; ++r) ++done[size_t(r)];
        });
        EXPECT_EQ(done, std::vector<int>(30, 1));
        std::vector<int> shared(9, 0);
        RunShared(9, [&](int64_t i) { ++shared[size_t(i)]; });
        EXPECT_EQ(shared, std::vector<int>(9, 1));
    }
}

// A progress report that throws on the calling thread ends the run the same way:
// the workers are quiet before the exception leaves.
TEST_F(Frame, AFailingProgressReportStopsTheWorkers) {
    SetThreadLimit(3);
    std::atomic<int> running{0};
    std::atomic<bool> reported{false};
    RowRun run;
    run.rows = 60;
    run.progressPeriod = std::chrono::nanoseconds(1);
    run.onTick = [&](int) {
        reported = true;
        throw std::runtime_error("report failed");
    };
    EXPECT_THROW(RunRowWorkers(run,
                               [&](int64_t, int64_t) {
                                   ++running;
                                   EXPECT_TRUE(eventually([&] { return reported.load(); }));
                                   std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                   --running;
                               }),
                 std::runtime_error);
    EXPECT_EQ(running.load(), 0);
}
