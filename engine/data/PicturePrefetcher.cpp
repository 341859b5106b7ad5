#include "engine/data/PicturePrefetcher.h"

#include "engine/core/EngineError.h"

namespace eng {
namespace {

void DecodeQuietly(const Sprite& sprite) {
    try {
        sprite.pixels();
    } catch (const EngineError&) {
        // Reported by the drawing, where the picture is used.
    }
}

}  // namespace

PicturePrefetcher::~PicturePrefetcher() {
    {
        const std::lock_guard guard(lock_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void PicturePrefetcher::Queue(std::vector<std::shared_ptr<const Sprite>> sprites) {
    {
        const std::lock_guard guard(lock_);
        for (auto& sprite : sprites) {
            if (sprite && !sprite->pixelsHeld()) {
                queue_.push_back(std::move(sprite));
            }
        }
        if (kBackground && !worker_.joinable() && !queue_.empty()) {
            worker_ = std::thread([this] { Work(); });
        }
    }
    changed_.notify_all();
}

std::shared_ptr<const Sprite> PicturePrefetcher::Next(std::unique_lock<std::mutex>&) {
    if (queue_.empty()) {
        return nullptr;
    }
    auto sprite = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    return sprite;
}

void PicturePrefetcher::Decoded(std::unique_lock<std::mutex>&) {
    --busy_;
    changed_.notify_all();
}

void PicturePrefetcher::Work() {
    std::unique_lock held(lock_);
    while (true) {
        changed_.wait(held, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        const auto sprite = Next(held);
        held.unlock();
        DecodeQuietly(*sprite);
        held.lock();
        Decoded(held);
    }
}

bool PicturePrefetcher::DecodeSome(std::chrono::microseconds budget) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock held(lock_);
    while (std::chrono::steady_clock::now() - start < budget) {
        const auto sprite = Next(held);
        if (!sprite) {
            break;
        }
        held.unlock();
        DecodeQuietly(*sprite);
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
