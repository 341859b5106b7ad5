/*
 * Gives the buttons of a tree a click listener and plays the sound through one AudioSource on the
 * screen root, which is added at the first click if the root has none and reused afterwards.
 */
#include "game/shell/ClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "game/shell/UIManager.h"

namespace game {

void ClickSound::AttachTo(const eng::Ref<eng::GameObject>& tree) {
    if (!tree) {
        return;
    }
    if (auto button = tree->GetComponent<eng::Button>()) {
        button->onClick.AddListener([] { Play(); });
    }
    for (const auto& child : tree->children()) {
        AttachTo(child);
    }
}

void ClickSound::Play() {
    if (!Singleton<UIManager>::HasInstance()) {
        return;
    }
    const auto root = Singleton<UIManager>::Instance().UIRoot();
    if (!root || root->IsDestroyed()) {
        return;
    }
    auto player = root->GetComponent<eng::AudioSource>();
    if (!player) {
        player = root->AddComponent<eng::AudioSource>();
        player->playOnAwake = false;
        auto* resources = root->world().TryService<eng::Resources>();
        // The clip is looked up only when the player is created. If it is missing then, the source
        // stays without one and later clicks are silent, with no further attempt to load it.
        player->clip = resources != nullptr ? resources->LoadClip(kClip) : nullptr;
    }
    if (player->clip) {
        player->loop = false;
        player->Play();
    }
}

}  // namespace game
