#pragma once
// The parallel frame of the field computations: one worker per z-plane, at most
// the process-wide thread limit of them running at once, completion tokens sent
// through a bounded queue to the calling thread, which alone prints (progress
// every 10 s). Workers write only their own plane's block of the result and
// nothing is locked but the queue.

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
    // Puts one token, waiting while the queue is full.
    void push();
    // Takes one token, waiting as long as needed.
    void pop();
    // Takes one token if one arrives before the deadline.
    bool popUntil(std::chrono::steady_clock::time_point deadline);
    size_t size() const;
    size_t capacity() const { return m_capacity; }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_notEmpty, m_notFull;
    size_t m_capacity;
    size_t m_count = 0;
};

inline constexpr std::chrono::seconds kProgressPeriod{10};

// procNumber, or the number of logical processors when procNumber < 1.
int resolveThreadCount(int32_t procNumber);
// The process-wide limit of simultaneously running workers; stays set.
void SetThreadLimit(int n);
int ThreadLimit();

struct PlaneRun {
    int32_t planes = 0;  // one worker per plane
    int64_t tokens = 0;  // tokens the workers send in all
    bool printStat = true;
    std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration progressPeriod = kProgressPeriod;
    // Called on the calling thread at each tick with received * 100 / tokens;
    // empty: PrintStatus with startTime.
    std::function<void(int percent)> onTick;
};

// Body of the worker of one plane: computes the plane and pushes its tokens.
using PlaneBody = std::function<void(int32_t plane, CompletionQueue &tokens)>;

// Runs the workers of every plane (queue capacity: the plane count) and returns
// when all tokens have arrived and every worker has ended.
void RunPlaneWorkers(const PlaneRun &run, const PlaneBody &body);

} // namespace ovik
