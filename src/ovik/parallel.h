#pragma once
// The parallel frame of the field computations. The grid's rows (j, k), taken in
// storage order, are shared among the workers in items of a few consecutive rows,
// at most the process-wide thread limit of workers running at once; completion
// tokens go through a bounded queue to the calling thread, which alone prints
// (progress every 10 s). Each item's nodes are one contiguous block of the
// result that only its worker writes, so nothing is locked but the queue. The
// worker threads are started when first needed and kept, asleep, for the next
// computation (the side scan runs hundreds). When the system starts no worker
// thread at all, the calling thread computes the items itself, with the same
// tokens and progress lines. An exception from an item (out of memory in a
// worker's scratch buffers, say) stops the hand-out of items; once every worker
// is idle again it is rethrown on the calling thread, and the pool serves the
// next computation as before.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

namespace ovik {

// A bounded queue of empty completion tokens.
class CompletionQueue {
public:
    explicit CompletionQueue(size_t capacity);
    // Puts count tokens, waiting while the queue is full; once closed, drops
    // them at once.
    void push(size_t count = 1);
    // Takes every token there is, waiting for one as long as needed (not at all
    // once closed); returns how many.
    size_t take();
    // The same, giving up at the deadline (then 0).
    size_t takeUntil(std::chrono::steady_clock::time_point deadline);
    // Ends the exchange: no one waits on the queue any more.
    void close();
    bool closed() const;
    size_t size() const;
    size_t capacity() const { return m_capacity; }
    // Threads blocked in push or take right now (for tests: one counted here
    // has let go of the queue and waits to be woken).
    size_t waiting() const;

private:
    // Waits on cv until ready() holds, counted in m_waiting while it blocks.
    template <class Ready>
    bool waitCounted(std::condition_variable &cv, std::unique_lock<std::mutex> &lock, Ready ready,
                     std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

    mutable std::mutex m_mutex;
    std::condition_variable m_notEmpty, m_notFull;
    size_t m_capacity;
    size_t m_count = 0;
    size_t m_waiting = 0;
    bool m_closed = false;
};

inline constexpr std::chrono::seconds kProgressPeriod{10};

// procNumber, or the number of logical processors when procNumber < 1.
int resolveThreadCount(int32_t procNumber);
// The process-wide limit of simultaneously running workers; stays set.
void SetThreadLimit(int n);
int ThreadLimit();

// Consecutive rows one item holds so that it has at least minNodes nodes (and
// always whole rows). It depends on the grid alone, never on the thread count,
// so every -proc setting groups the nodes alike and computes the same values.
int64_t rowsPerItem(int64_t rowNodes, int64_t minNodes);

struct RowRun {
    int64_t rows = 0;         // grid rows in storage order
    int64_t rowsPerItem = 1;  // consecutive rows a worker takes at once
    int64_t tokensPerRow = 1; // tokens the workers send per row
    size_t queueCapacity = 1; // raised to one item's tokens per worker
    bool printStat = true;
    std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration progressPeriod = kProgressPeriod;
    // Called on the calling thread at each tick with received * 100 / tokens;
    // empty: PrintStatus with startTime.
    std::function<void(int percent)> onTick;
};

// Computes rows [firstRow, firstRow + rowCount); the frame sends their tokens.
using RowBody = std::function<void(int64_t firstRow, int64_t rowCount)>;

// Runs the workers over every item and returns when all tokens have arrived and
// every worker has ended. An exception from body (on any thread) or from onTick
// ends the hand-out; it is rethrown here once no worker runs an item any more.
void RunRowWorkers(const RowRun &run, const RowBody &body);

// Runs body(item) for every item < items on up to ThreadLimit() threads (the
// calling thread alone when the system starts none) and returns when all are
// done. For work that sends no tokens and prints nothing. Exceptions as above.
void RunShared(int64_t items, const std::function<void(int64_t item)> &body);

// For tests: the frame behaves as if the system refused every worker thread
// beyond the first `threads` (a negative value lifts the limit).
void setWorkerThreadRefusalForTest(int threads);

} // namespace ovik
