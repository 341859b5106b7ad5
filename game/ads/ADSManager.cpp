/*
 * Keeps the ad-play entries in memory and mirrors them to a JSON file. Each new entry, from the
 * test key or a caller, rewrites the whole file through FileWrite.
 */
#include "game/ads/ADSManager.h"

#include <fstream>
#include <system_error>

#include "engine/core/EngineError.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/shell/DevKeys.h"

namespace game {

void ADSManager::Update() {
    if (DevKeys::Pressed(world(), "Q")) {
        ADShow_RecordinData();
    }
}

void ADSManager::ADShow_RecordinData() {
    const auto count = static_cast<std::int32_t>(videoAttributeDatas.size());
    if (count >= adShowMaxCount) {
        return;
    }
    // Entries are numbered from 1: with two in the list the new one gets 3. It is added before the
    // write, so it stays in the list even when FileWrite throws.
    videoAttributeDatas.emplace_back(count + 1, VideoPlayingStatus::PlayVideoNotAward);
    FileWrite();
}

std::filesystem::path ADSManager::FilePath() const {
    return world().Service<eng::Device>().persistentDataPath() / kFileName;
}

std::string ADSManager::RecordText() const {
    auto list = eng::Json::array();
    for (const auto& entry : videoAttributeDatas) {
        list.push_back(entry.ToJson());
    }
    return list.dump();
}

void ADSManager::FileWrite() {
    const auto file = FilePath();
    // Written beside the file and renamed over it, so a failed write leaves the old record whole.
    auto partial = file;
    partial += ".partial";
    const std::string text = RecordText();
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so the check below also catches errors that appear only
        // then; the destructor would drop them.
        out.close();
        if (!out) {
            std::error_code ignored;
            // The overload with an error code does not throw for a failed removal, so the
            // EngineError below is what the caller gets.
            std::filesystem::remove(partial, ignored);
            throw eng::EngineError("ADSManager: could not write the ad-play record " +
                                   partial.string());
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        // Taken before the removal, which overwrites ec.
        const std::string reason = ec.message();
        std::filesystem::remove(partial, ec);
        throw eng::EngineError("ADSManager: could not replace the ad-play record " + file.string() +
                               ": " + reason);
    }
}

}  // namespace game
