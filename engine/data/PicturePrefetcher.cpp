/*
 * Runs queued jobs either on worker threads or in slices on the calling thread. Push adds a job
 * and wakes the waiters; Work and DecodeSome both take it with Next, run it unlocked and report
 * back through Decoded. The queue, the busy count and the stop flag are shared under one mutex,
 * and a single condition variable signals both new work and finished work.
 */
#include "engine/data/PicturePrefetcher.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#endif

#include <algorithm>
#include <exception>

namespace eng {
namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
constexpr int kNiceness = 10;
#endif

void RunQuietly(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception&) {
        // A broken picture is reported by the drawing, where it is used; other work is done
        // again, raising where it is needed.
    }
}

}  // namespace

// Jobs not yet started are dropped, but a running one is finished before its thread joins. The
// lock is released first because workers need it to see the stop flag.
PicturePrefetcher::~PicturePrefetcher() {
    {
        const std::lock_guard guard(lock_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void PicturePrefetcher::Queue(std::vector<std::shared_ptr<const Sprite>> sprites) {
    for (auto& sprite : sprites) {
        if (sprite && !sprite->pixelsHeld()) {
            // The job shares ownership of the sprite, which therefore lives until its pixels are
            // decoded.
            Push([sprite = std::move(sprite)] { sprite->pixels(); });
        }
    }
}

void PicturePrefetcher::Queue(std::function<void()> job) {
    if (job) {
        Push(std::move(job));
    }
}

void PicturePrefetcher::Push(Job job) {
    {
        const std::lock_guard guard(lock_);
        queue_.push_back(std::move(job));
        if (kBackground && workers_.empty()) {
            // Up to three beside the drawing thread, leaving a core to it.
            const unsigned cores = std::thread::hardware_concurrency();
            // Threads start with the first job. An unknown core count (0) or one core gives 1
            // worker, 2 cores give 1, and 8 cores give 3.
            const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1U, 1U, 3U);
            for (unsigned i = 0; i < count; ++i) {
                workers_.emplace_back([this] { Work(); });
            }
        }
    }
    changed_.notify_all();
}

// The lock parameter shows that the caller must hold the mutex. Counting the job as busy in the
// same step as removing it keeps Wait from seeing an empty queue while work is still in hand.
PicturePrefetcher::Job PicturePrefetcher::Next(std::unique_lock<std::mutex>&) {
    if (queue_.empty()) {
        return nullptr;
    }
    auto job = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    return job;
}

void PicturePrefetcher::Decoded(std::unique_lock<std::mutex>&) {
    --busy_;
    changed_.notify_all();
}

void PicturePrefetcher::Work() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Below the drawing thread: on a busy machine a frame must not wait for work ahead.
    setpriority(PRIO_PROCESS, 0, kNiceness);
#endif
    std::unique_lock held(lock_);
    while (true) {
        changed_.wait(held, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        const auto job = Next(held);
        held.unlock();
        RunQuietly(job);
        held.lock();
        Decoded(held);
    }
}

bool PicturePrefetcher::DecodeSome(std::chrono::microseconds budget) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock held(lock_);
    // The budget is tested only between jobs, so one long job can overrun it, and a zero budget
    // runs nothing.
    while (std::chrono::steady_clock::now() - start < budget) {
        const auto job = Next(held);
        if (!job) {
            break;
        }
        held.unlock();
        RunQuietly(job);
        held.lock();
        Decoded(held);
    }
    return !queue_.empty() || busy_ > 0;
}

void PicturePrefetcher::Wait() {
    std::unique_lock held(lock_);
    if (!kBackground) {
        held.unlock();
        while (DecodeSome(std::chrono::seconds(1))) {
        }
        return;
    }
    changed_.wait(held, [this] { return queue_.empty() && busy_ == 0; });
}

}  // namespace eng
