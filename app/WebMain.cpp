// The game in a browser. The page starts this module while it reads the settings store and
// fetches the start screen's files; the game starts once both are in, and its frames come from
// requestAnimationFrame.
#include <cstdio>
#include <exception>

#include "app/WebGame.h"
#include "engine/backend/web/WebFrameLoop.h"
#include "engine/backend/web/WebResourceFiles.h"

namespace {

void StartGame() {
    try {
        // Both live for the page: main has returned, the frames go on.
        static app::WebGame game;
        static eng::WebFrameLoop loop([](double now) { game.Frame(now); });
        loop.Start();
        std::puts("snugglefill: started");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snugglefill: %s\n", e.what());
    }
}

}  // namespace

int main() {
    eng::WebResourceFiles::WhenStartFilesReady(StartGame);
    return 0;
}
