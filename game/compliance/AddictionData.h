#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"

namespace eng {
class Culture;
class KeyValueStore;
class Log;
}  // namespace eng

namespace game {

// The compliance layer's three saved values: the certification state, the failed checks of the
// day and the time of the last answered check. Every read goes to the store.
class AddictionData {
  public:
    static constexpr std::int32_t kNotCertified = -1;
    static constexpr std::int32_t kMinor = 0;
    static constexpr std::int32_t kAdult = 1;

    static void SetAdult(eng::KeyValueStore& store, std::int32_t adult);
    static std::int32_t GetAdult(const eng::KeyValueStore& store);

    static void SetVerifyTime(eng::KeyValueStore& store, std::int32_t count);
    static std::int32_t GetVerifyTime(const eng::KeyValueStore& store);

    // Written in the culture's default date-time form.
    static void SaveVerifyDate(eng::KeyValueStore& store, const eng::Culture& culture,
                               const eng::DateTime& date);
    // Missing reads as `now`. A text the culture cannot read (a changed culture, a hand edit) is
    // logged and reads as a past day, so it can never keep the day's failures for good.
    static eng::DateTime GetVerifyDate(const eng::KeyValueStore& store, const eng::Culture& culture,
                                       const eng::DateTime& now, eng::Log& log);
};

}  // namespace game
