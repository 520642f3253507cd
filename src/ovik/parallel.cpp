#include "ovik/parallel.h"

#include "ovik/outdir.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace ovik {

CompletionQueue::CompletionQueue(size_t capacity) : m_capacity(std::max<size_t>(capacity, 1)) {}

template <class Ready>
bool CompletionQueue::waitCounted(std::condition_variable &cv, std::unique_lock<std::mutex> &lock, Ready ready,
                                  std::chrono::steady_clock::time_point deadline) {
    if (ready()) return true;
    ++m_waiting;
    const bool done = deadline == std::chrono::steady_clock::time_point::max() ? (cv.wait(lock, ready), true)
                                                                               : cv.wait_until(lock, deadline, ready);
    --m_waiting;
    return done;
}

void CompletionQueue::push(size_t count) {
    std::unique_lock lock(m_mutex);
    waitCounted(m_notFull, lock, [&] { return m_count < m_capacity || m_closed; });
    if (m_closed)
        return;
    m_count += count;
    m_notEmpty.notify_one();
}

size_t CompletionQueue::take() {
    std::unique_lock lock(m_mutex);
    waitCounted(m_notEmpty, lock, [&] { return m_count > 0 || m_closed; });
    const size_t taken = std::exchange(m_count, 0);
    m_notFull.notify_all();
    return taken;
}

size_t CompletionQueue::takeUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(m_mutex);
    if (!waitCounted(m_notEmpty, lock, [&] { return m_count > 0 || m_closed; }, deadline))
        return 0;
    const size_t taken = std::exchange(m_count, 0);
    m_notFull.notify_all();
    return taken;
}

void CompletionQueue::close() {
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_notEmpty.notify_all();
    m_notFull.notify_all();
}

bool CompletionQueue::closed() const {
    std::lock_guard lock(m_mutex);
    return m_closed;
}

size_t CompletionQueue::size() const {
    std::lock_guard lock(m_mutex);
    return m_count;
}

size_t CompletionQueue::waiting() const {
    std::lock_guard lock(m_mutex);
    return m_waiting;
}

namespace {
std::atomic<int> g_threadLimit{0};
std::atomic<int> g_refuseBeyond{-1};
// One computation at a time owns the worker pool.
std::mutex g_poolOwner;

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

// The first exception the items of one computation threw. The calling thread
// reads it only after the pool has gone idle, which orders it after the write.
class FirstFailure {
public:
    void record() noexcept {
        std::lock_guard lock(m_mutex);
        if (!m_error)
            m_error = std::current_exception();
    }
    void rethrowIfAny() const {
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    std::mutex m_mutex;
    std::exception_ptr m_error;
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

// The worker threads, started when first needed and kept for the rest of the
// process: a field computation per focus position (the side scan computes
// hundreds) then costs a wake-up of its workers instead of starting and ending
// threads. Between two computations the threads only sleep.
class WorkerPool {
public:
    static WorkerPool &instance() {
        static WorkerPool pool;
        return pool;
    }

    // Starts work on up to n threads (fewer when the system refuses more, none
    // when it refuses the first); returns how many run it. work catches its own
    // exceptions: one escaping a pool thread would end the process.
    int start(int n, const std::function<void()> &work) {
        std::unique_lock lock(m_mutex);
        const int refuse = g_refuseBeyond.load();
        const int allowed = refuse >= 0 ? std::min(n, refuse) : n;
        while (int(m_threads.size()) < allowed) {
            try {
                const int index = int(m_threads.size());
                m_threads.emplace_back([this, index] { loop(index); });
            } catch (const std::system_error &) {
                break; // the threads already there take the items
            } catch (const std::bad_alloc &) {
                break; // no memory for another thread: the same
            }
        }
        const int count = std::min(allowed, int(m_threads.size()));
        if (count <= 0)
            return 0;
        m_work = &work;
        m_wanted = count;
        m_busy = count;
        ++m_generation;
        m_wake.notify_all();
        return count;
    }

    // Returns when every thread that took the work has finished it.
    void wait() {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_busy == 0; });
        m_work = nullptr;
    }

    ~WorkerPool() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (auto &t : m_threads)
            t.join();
    }

private:
    void loop(int index) {
        uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || (m_generation != seen && index < m_wanted); });
            if (m_stop)
                return;
            seen = m_generation;
            const std::function<void()> *work = m_work;
            lock.unlock();
            (*work)();
            lock.lock();
            if (--m_busy == 0)
                m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::vector<std::thread> m_threads;
    const std::function<void()> *m_work = nullptr;
    uint64_t m_generation = 0;
    int m_wanted = 0, m_busy = 0;
    bool m_stop = false;
};

} // namespace

void RunShared(int64_t items, const std::function<void(int64_t item)> &body) {
    std::atomic<int64_t> next{0};
    FirstFailure failure;
    auto work = [&] {
        for (int64_t item; (item = next.fetch_add(1)) < items;)
            body(item);
    };
    const std::function<void()> job = [&] {
        try {
            work();
        } catch (...) {
            next.store(items); // no thread takes another item
            failure.record();
        }
    };
    std::lock_guard owner(g_poolOwner);
    WorkerPool &pool = WorkerPool::instance();
    if (pool.start(int(std::min<int64_t>(ThreadLimit(), items)), job) == 0) {
        work(); // not one worker could start: compute here
        return;
    }
    pool.wait();
    failure.rethrowIfAny();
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
    // Room for at least one item's tokens per worker: a worker never waits on
    // another's batch, only on a collector that has fallen behind.
    CompletionQueue queue(std::max<size_t>(run.queueCapacity, size_t(wanted) * size_t(perItem * run.tokensPerRow)));
    // The workers take the items in order; as many run as the limit allows.
    std::atomic<int64_t> nextItem{0};
    FirstFailure failure;
    // After a failure no thread takes another item, the workers still busy drop
    // their tokens, and the collector no longer waits for the missing ones.
    auto stop = [&] {
        nextItem.store(items);
        queue.close();
    };
    const std::function<void()> job = [&] {
        try {
            for (int64_t item; (item = nextItem.fetch_add(1)) < items;)
                queue.push(compute(item));
        } catch (...) {
            failure.record();
            stop();
        }
    };
    std::lock_guard owner(g_poolOwner);
    WorkerPool &pool = WorkerPool::instance();
    const bool started = wanted > 0 && pool.start(wanted, job) > 0;

    int64_t received = 0;
    if (!started) {
        // Not one worker could start: compute here, between the clock's ticks.
        for (int64_t item = 0; item < items; ++item) {
            received += int64_t(compute(item));
            clock.at(std::chrono::steady_clock::now(), received, tokens);
        }
        return;
    }
    try {
        while (received < tokens) {
            if (const size_t got = queue.takeUntil(clock.next())) {
                received += int64_t(got);
                continue;
            }
            if (queue.closed())
                break; // a worker failed: the rest of the tokens never come
            clock.at(std::chrono::steady_clock::now(), received, tokens);
        }
    } catch (...) {
        // The progress report failed here: the workers must not outlive this call.
        stop();
        pool.wait();
        throw;
    }
    pool.wait();
    failure.rethrowIfAny();
}

} // namespace ovik
