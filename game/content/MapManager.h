#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/content/FurnitureTable.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Loads level layouts into the element table the board is built from, moves play on to the next
// level, and owns the menu music (the music player on its own object). Lives for the whole run.
class MapManager : public eng::Behaviour {
  public:
    static inline eng::Ref<MapManager> instance;  // the first one created

    std::string_view TypeName() const override { return "MapManager"; }

    // Parses "Texture/MapLevel/<id>/Js<id>"; a level without a layout raises, so the calling step
    // stops there.
    void StartLoadTestConfigAsset(int id);
    // Replaces the top-level elements; elements that name a parent go to FurnitureChilds. An error
    // stops the parse at that element, keeping what was read before it.
    void ParsingContent(const std::string& data);
    // Parses the next layout, then raises the level number, closes the level screen and reopens
    // it 0.2 s later. Charges nothing and checks no unlock: the level screen does both first.
    void Next();
    // The same for the current level again (a retry): parses its layout anew, closes the level
    // screen and reopens it 0.2 s later. Charges nothing either.
    void Replay();
    void NextGame();
    void AudioClose();
    void AudioPlay();

    static std::string LayoutPath(int id);

    void Awake() override;

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Operation("NextGame", &MapManager::NextGame)
            .Operation("AudioClose", &MapManager::AudioClose)
            .Operation("AudioPlay", &MapManager::AudioPlay);
    }

    FurnitureTable FurnitureList;
    std::map<std::string, std::vector<FurnitureItemData>> FurnitureChilds;
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
