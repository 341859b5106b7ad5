// The game in a browser. The page reads the settings store, then starts this module; frames
// come from requestAnimationFrame.
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>

#include "app/WebGame.h"

namespace {

EM_BOOL OnFrame(double now, void* user) {
    try {
        static_cast<app::WebGame*>(user)->Frame(now);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snugglefill: %s\n", e.what());
    }
    return EM_TRUE;
}

}  // namespace

int main() {
    try {
        // Lives for the page: main returns, the frames go on.
        static app::WebGame game;
        emscripten_request_animation_frame_loop(OnFrame, &game);
        std::puts("snugglefill: started");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snugglefill: %s\n", e.what());
        return 1;
    }
    return 0;
}
