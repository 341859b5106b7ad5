#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "game/ads/VideoAttributeData.h"
#include "game/shell/YaSingleMono.h"

namespace game {

// The daily ad-play record: up to `adShowMaxCount` entries, each written whole to
// "CurDayADSPlay.json" in the app's data folder. The game only writes the file; nothing reads
// it back, and it limits neither the videos nor the rewards. Q adds an entry (a test key).
class ADSManager : public YaSingleMono<ADSManager> {
  public:
    static constexpr const char* kFileName = "CurDayADSPlay.json";

    std::string_view TypeName() const override { return "ADSManager"; }

    void Update() override;

    // Appends one entry and writes the file, while the list is below the cap; else nothing.
    void ADShow_RecordinData();
    // Replaces the file with the whole list; a failed write raises and keeps the list.
    void FileWrite();
    std::filesystem::path FilePath() const;
    // The list as the file holds it: compact JSON, entries oldest first.
    std::string RecordText() const;

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("OpenTime", &ADSManager::OpenTime)
            .Field("adShowMaxCount", &ADSManager::adShowMaxCount)
            .Field("videoAttributeDatas", &ADSManager::videoAttributeDatas)
            .Operation("ADShow_RecordinData", &ADSManager::ADShow_RecordinData)
            .Operation("FileWrite", &ADSManager::FileWrite);
    }

    std::string OpenTime;
    std::int32_t adShowMaxCount = 7;
    std::vector<VideoAttributeData> videoAttributeDatas;
};

}  // namespace game
