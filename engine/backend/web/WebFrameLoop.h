#pragma once

#include <functional>

namespace eng {

// The browser's frame loop: the callback runs once per requestAnimationFrame with the page's
// time in milliseconds, for as long as the page lives (the C++ main returns meanwhile).
class WebFrameLoop {
  public:
    using Frame = std::function<void(double nowMilliseconds)>;
    explicit WebFrameLoop(Frame frame) : frame_(std::move(frame)) {}
    WebFrameLoop(const WebFrameLoop&) = delete;
    WebFrameLoop& operator=(const WebFrameLoop&) = delete;

    void Start();
    // Called by the browser; an exception ends that frame only.
    void RunFrame(double nowMilliseconds);

  private:
    Frame frame_;
};

}  // namespace eng
