#include "ovik/parallel.h"

#include "ovik/outdir.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace ovik {

CompletionQueue::CompletionQueue(size_t capacity) : m_capacity(std::max<size_t>(capacity, 1)) {}

void CompletionQueue::push() {
    std::unique_lock lock(m_mutex);
    m_notFull.wait(lock, [&] { return m_count < m_capacity; });
    ++m_count;
    m_notEmpty.notify_one();
}

void CompletionQueue::pop() {
    std::unique_lock lock(m_mutex);
    m_notEmpty.wait(lock, [&] { return m_count > 0; });
    --m_count;
    m_notFull.notify_one();
}

bool CompletionQueue::popUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(m_mutex);
    if (!m_notEmpty.wait_until(lock, deadline, [&] { return m_count > 0; })) return false;
    --m_count;
    m_notFull.notify_one();
    return true;
}

size_t CompletionQueue::size() const {
    std::lock_guard lock(m_mutex);
    return m_count;
}

namespace {
std::atomic<int> g_threadLimit{0};
}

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

void RunPlaneWorkers(const PlaneRun &run, const PlaneBody &body) {
    CompletionQueue queue(size_t(std::max<int32_t>(run.planes, 0)));

    // The workers take the planes in order; as many run as the limit allows.
    std::atomic<int32_t> nextPlane{0};
    int running = std::min<int64_t>(ThreadLimit(), std::max<int32_t>(run.planes, 0));
    std::vector<std::thread> threads;
    threads.reserve(size_t(running));
    for (int t = 0; t < running; ++t) {
        try {
            threads.emplace_back([&] {
                for (int32_t plane; (plane = nextPlane.fetch_add(1)) < run.planes;) body(plane, queue);
            });
        } catch (const std::system_error &) {
            // The system refuses more threads (a -proc far above what it allows):
            // the ones already running take the remaining planes.
            if (threads.empty()) throw;
            break;
        }
    }

    auto tick = run.startTime + run.progressPeriod;
    for (int64_t received = 0; received < run.tokens;) {
        if (queue.popUntil(tick)) {
            ++received;
            continue;
        }
        // A tick missed while printing is dropped, not caught up.
        auto now = std::chrono::steady_clock::now();
        while (tick <= now) tick += run.progressPeriod;
        if (!run.printStat) continue;
        int percent = int(received * 100 / run.tokens);
        if (run.onTick)
            run.onTick(percent);
        else
            PrintStatus(percent, run.startTime);
    }
    for (auto &t : threads) t.join();
}

} // namespace ovik
