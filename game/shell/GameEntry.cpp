/*
 * Publishes the start-up object in `instance` and applies the audio settings in Awake, then opens
 * the first screen in Start. The order matters: the UIManager constructor throws while `instance`
 * is unset. IsPad classifies the device by its model name.
 */
#include "game/shell/GameEntry.h"

#include <cctype>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/shell/AudioSettings.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/Singleton.h"
#include "game/shell/UIManager.h"

namespace game {

bool GameEntry::IsPadModel(std::string_view model) {
    std::string lowered;
    for (const char c : model) {
        // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const auto first = lowered.find_first_not_of(" \t\r\n\v\f");
    // An empty or all-blank model counts as a phone.
    if (first == std::string::npos) {
        return false;
    }
    const auto last = lowered.find_last_not_of(" \t\r\n\v\f");
    const std::string trimmed = lowered.substr(first, last - first + 1);
    return trimmed.size() >= 3 && trimmed.compare(0, 3, "ipa") == 0;
}

bool GameEntry::IsPad() const {
    const auto* device = world().TryService<eng::Device>();
    return device != nullptr && IsPadModel(device->modelName());
}

void GameEntry::Awake() {
    instance = SelfRef<GameEntry>();
    // Before the menu music's first note.
    AudioSettings::ApplyAtStart(world());
}

void GameEntry::Start() {
    Singleton<UIManager>::Instance().Open(ScreenNames::kStartUI);
}

}  // namespace game
