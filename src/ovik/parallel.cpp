#include "ovik/parallel.h"

#include "ovik/outdir.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace ovik {

CompletionQueue::CompletionQueue(size_t capacity) : m_capacity(std::max<size_t>(capacity, 1)) {}

void CompletionQueue::push(size_t count) {
    std::unique_lock lock(m_mutex);
    m_notFull.wait(lock, [&] { return m_count < m_capacity; });
    m_count += count;
    m_notEmpty.notify_one();
}

size_t CompletionQueue::take() {
    std::unique_lock lock(m_mutex);
    m_notEmpty.wait(lock, [&] { return m_count > 0; });
    const size_t taken = std::exchange(m_count, 0);
    m_notFull.notify_all();
    return taken;
}

size_t CompletionQueue::takeUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(m_mutex);
    if (!m_notEmpty.wait_until(lock, deadline, [&] { return m_count > 0; }))
        return 0;
    const size_t taken = std::exchange(m_count, 0);
    m_notFull.notify_all();
    return taken;
}

size_t CompletionQueue::size() const {
    std::lock_guard lock(m_mutex);
    return m_count;
}

namespace {
std::atomic<int> g_threadLimit{0};
std::atomic<int> g_refuseBeyond{-1};

// Keeps the ticks of the progress clock: a tick missed while printing is dropped,
// not caught up.
class ProgressClock {
public:
    explicit ProgressClock(const RowRun &run) : m_run(run), m_tick(run.startTime + run.progressPeriod) {}
    std::chrono::steady_clock::time_point next() const { return m_tick; }
    // Reports the share received when the tick has passed.
    void at(std::chrono::steady_clock::time_point now, int64_t received, int64_t tokens) {
        if (now < m_tick)
            return;
        m_tick += ((now - m_tick) / m_run.progressPeriod + 1) * m_run.progressPeriod;
        if (!m_run.printStat || tokens <= 0)
            return;
        const int percent = int(received * 100 / tokens);
        if (m_run.onTick)
            m_run.onTick(percent);
        else
            PrintStatus(percent, m_run.startTime);
    }

private:
    const RowRun &m_run;
    std::chrono::steady_clock::time_point m_tick;
};
} // namespace

int resolveThreadCount(int32_t procNumber) {
    if (procNumber >= 1) return procNumber;
    unsigned hw = std::thread::hardware_concurrency();
    return hw > 0 ? int(hw) : 1;
}

void SetThreadLimit(int n) { g_threadLimit.store(n); }

int ThreadLimit() {
    int n = g_threadLimit.load();
    return n >= 1 ? n : resolveThreadCount(0);
}

int64_t rowsPerItem(int64_t rowNodes, int64_t minNodes) {
    if (rowNodes <= 0 || minNodes <= rowNodes)
        return 1;
    return (minNodes + rowNodes - 1) / rowNodes;
}

void setWorkerThreadRefusalForTest(int threads) { g_refuseBeyond.store(threads); }

namespace {
// Starts up to `wanted` threads running work; fewer when the system refuses
// more (a -proc above what it allows), none when it refuses the first.
std::vector<std::thread> startWorkers(int wanted, const std::function<void()> &work) {
    std::vector<std::thread> threads;
    threads.reserve(size_t(std::max(wanted, 0)));
    for (int t = 0; t < wanted; ++t) {
        try {
            const int refuse = g_refuseBeyond.load();
            if (refuse >= 0 && t >= refuse)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            threads.emplace_back(work);
        } catch (const std::system_error &) {
            break; // the threads already running take the remaining items
        }
    }
    return threads;
}
} // namespace

void RunShared(int64_t items, const std::function<void(int64_t item)> &body) {
    std::atomic<int64_t> next{0};
    auto work = [&] {
        for (int64_t item; (item = next.fetch_add(1)) < items;)
            body(item);
    };
    std::vector<std::thread> threads = startWorkers(int(std::min<int64_t>(ThreadLimit(), items)), work);
    if (threads.empty())
        work();
    for (auto &t : threads) t.join();
}

void RunRowWorkers(const RowRun &run, const RowBody &body) {
    const int64_t rows = std::max<int64_t>(run.rows, 0);
    const int64_t perItem = std::max<int64_t>(run.rowsPerItem, 1);
    const int64_t items = (rows + perItem - 1) / perItem;
    const int64_t tokens = rows * run.tokensPerRow;
    auto compute = [&](int64_t item) {
        const int64_t first = item * perItem, count = std::min(perItem, rows - first);
        body(first, count);
        return size_t(count * run.tokensPerRow);
    };
    ProgressClock clock(run);

    const int wanted = int(std::min<int64_t>(ThreadLimit(), items));
    CompletionQueue queue(std::max<size_t>(run.queueCapacity, size_t(wanted)));
    // The workers take the items in order; as many run as the limit allows.
    std::atomic<int64_t> nextItem{0};
    std::vector<std::thread> threads = startWorkers(wanted, [&] {
        for (int64_t item; (item = nextItem.fetch_add(1)) < items;)
            queue.push(compute(item));
    });

    int64_t received = 0;
    if (threads.empty()) {
        // Not one worker could start: compute here, between the clock's ticks.
        for (int64_t item = 0; item < items; ++item) {
            received += int64_t(compute(item));
            clock.at(std::chrono::steady_clock::now(), received, tokens);
        }
        return;
    }
    while (received < tokens) {
        if (const size_t got = queue.takeUntil(clock.next())) {
            received += int64_t(got);
            continue;
        }
        clock.at(std::chrono::steady_clock::now(), received, tokens);
    }
    for (auto &t : threads) t.join();
}

} // namespace ovik
