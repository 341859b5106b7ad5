/*
 * Reads and writes the compliance values in the key-value store, keeping no copy, so a value set
 * here is what the next read sees. Integers fall back to defaults from SaveKeys; the date is
 * stored as text and depends on the culture for both writing and reading.
 */
#include "game/compliance/AddictionData.h"

#include "engine/core/Culture.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "game/shell/SaveKeys.h"

namespace game {

void AddictionData::SetAdult(eng::KeyValueStore& store, std::int32_t adult) {
    store.SetInt(SaveKeys::kAdult, adult);
}

std::int32_t AddictionData::GetAdult(const eng::KeyValueStore& store) {
    return store.GetInt(SaveKeys::kAdult, SaveKeys::kAdultDefault);
}

void AddictionData::SetVerifyTime(eng::KeyValueStore& store, std::int32_t count) {
    store.SetInt(SaveKeys::kVerifyTime, count);
}

std::int32_t AddictionData::GetVerifyTime(const eng::KeyValueStore& store) {
    return store.GetInt(SaveKeys::kVerifyTime, SaveKeys::kVerifyTimeDefault);
}

void AddictionData::SaveVerifyDate(eng::KeyValueStore& store, const eng::Culture& culture,
                                   const eng::DateTime& date) {
    store.SetString(SaveKeys::kVerifyDate, culture.Format(date));
}

eng::DateTime AddictionData::GetVerifyDate(const eng::KeyValueStore& store,
                                           const eng::Culture& culture, const eng::DateTime& now,
                                           eng::Log& log) {
    // With no saved date the result is today, so a caller counting days gets 0 and does not reset
    // the failures.
    if (!store.HasKey(SaveKeys::kVerifyDate)) {
        return now;
    }
    const std::string text = store.GetString(SaveKeys::kVerifyDate);
    if (const auto date = culture.Parse(text)) {
        return *date;
    }
    log.Error(std::string("saved key ") + SaveKeys::kVerifyDate + ": \"" + text +
              "\" is not a date-time in the " + culture.Name() + " form; read as a past day");
    // The default date-time lies far in the past, so CertifictionPanel::UpdateVerifyTime finds at
    // least one day gone and clears the count.
    return eng::DateTime{};
}

}  // namespace game
