#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The game's resource files in the browser. The page fetches them ahead, in parallel and
// compressed: the start screen's before the game starts (a list made with the build), a level's
// pictures when the game asks for them ahead (FetchAhead). Pictures among them are decoded by
// the browser, after the header's size check, and go to their textures from there. A file asked
// for before it has arrived is read with a synchronous request (the page counts those). Paths
// are relative to the resources folder, with extension.
class WebResourceFiles {
  public:
    std::optional<std::vector<std::uint8_t>> Read(const std::string& relative) const;
    // Starts fetching (and for pictures decoding) the files; returns at once.
    void FetchAhead(const std::vector<std::string>& files) const;
    // The files under a folder ("Texture/MapLevel/3/"), from the build's list of the folder.
    std::vector<std::string> List(const std::string& folder) const;

    // Runs `then` once the start screen's files are in and their pictures decoded (or once
    // that failed: the game then reads what it needs as it goes).
    static void WhenStartFilesReady(std::function<void()> then);
};

}  // namespace eng
