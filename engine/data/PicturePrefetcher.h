#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/data/Sprite.h"

namespace eng {

// Decodes pictures ahead of their first drawing, and does other work a screen will want ready
// (reading a level's data): on threads of its own where the platform has threads (a few, so a
// level's pictures are ready within a tap), else a little at a time between frames
// (DecodeSome). A picture that turns out broken is left for the drawing to report.
class PicturePrefetcher {
  public:
    PicturePrefetcher() = default;
    ~PicturePrefetcher();
    PicturePrefetcher(const PicturePrefetcher&) = delete;
    PicturePrefetcher& operator=(const PicturePrefetcher&) = delete;

    void Queue(std::vector<std::shared_ptr<const Sprite>> sprites);
    // Work that touches nothing the drawing thread uses unguarded; what it raises is dropped.
    void Queue(std::function<void()> job);
    // Decodes queued pictures on the calling thread until `budget` has passed; true while more
    // wait. Where the decoder has its own thread this only helps it.
    bool DecodeSome(std::chrono::microseconds budget);
    // Blocks until every queued picture is decoded (tests and benchmarks).
    void Wait();
    bool background() const { return kBackground; }

  private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kBackground = false;
#else
    static constexpr bool kBackground = true;
#endif
    using Job = std::function<void()>;
    void Push(Job job);
    Job Next(std::unique_lock<std::mutex>& held);
    void Decoded(std::unique_lock<std::mutex>& held);
    void Work();

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace eng
