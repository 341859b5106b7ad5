// The game in a browser. The page reads the settings store, then starts this module; frames
// come from requestAnimationFrame.
#include <cstdio>
#include <exception>

#include "app/WebGame.h"
#include "engine/backend/web/WebFrameLoop.h"

int main() {
    try {
        // Both live for the page: main returns, the frames go on.
        static app::WebGame game;
        static eng::WebFrameLoop loop([](double now) { game.Frame(now); });
        loop.Start();
        std::puts("snugglefill: started");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snugglefill: %s\n", e.what());
        return 1;
    }
    return 0;
}
