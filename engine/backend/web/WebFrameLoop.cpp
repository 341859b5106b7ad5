/*
 * Runs a stored callback on the browser's animation frames; the browser holds a raw pointer to the
 * loop object, which must therefore outlive the frames.
 */
#include "engine/backend/web/WebFrameLoop.h"

#include <emscripten/html5.h>

#include <cstdio>
#include <exception>

namespace eng {

namespace {

EM_BOOL OnFrame(double now, void* user) {
    static_cast<WebFrameLoop*>(user)->RunFrame(now);
    // True keeps the loop going; false would end it.
    return EM_TRUE;
}

}  // namespace

void WebFrameLoop::Start() {
    emscripten_request_animation_frame_loop(OnFrame, this);
}

void WebFrameLoop::RunFrame(double nowMilliseconds) {
    try {
        frame_(nowMilliseconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frame: %s\n", e.what());
    }
}

}  // namespace eng
