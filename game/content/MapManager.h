#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "game/content/FurnitureTable.h"

namespace eng {
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

struct LevelLayout;

// Loads level layouts into the element table the board is built from, moves play on to the next
// level, and owns the menu music (the music player on its own object). Lives for the whole run.
class MapManager : public eng::Behaviour {
  public:
    static inline eng::Ref<MapManager> instance;  // the first one created
    // Where the pieces' templates are, by animal name.
    static constexpr const char* kAnimalTemplates = "AnimationModel/";
    // The board and the tutorial a level screen puts up; levels 1 and 2 carry the tutorial.
    static constexpr const char* kBoardTemplate = "Prefabs/Button/LevelMap";
    static constexpr const char* kGuidanceTemplate = "Prefabs/Guidance";
    static bool HasTutorial(int level) { return static_cast<unsigned>(level - 1) < 2U; }
    // Every picture a template names (strings under the picture folder), once each.
    static std::vector<std::string> PicturesIn(const eng::Json& node);
    static constexpr std::string_view kPictureFolder = "Texture/";

    std::string_view TypeName() const override { return "MapManager"; }

    // Parses "Texture/MapLevel/<id>/Js<id>" (read once a run); a level without a layout raises,
    // so the calling step stops there.
    void StartLoadTestConfigAsset(int id);
    // Readies a level that is likely to open soon (its button is held, its predecessor won):
    // its layout, screen and skeletons are read and its board's and animals' pictures decoded on
    // the picture decoder's thread, so the frame that opens it finds them done. The pictures are
    // held until the level has taken them; ForgetPrepared (its board is built) or readying
    // another level lets go of the rest.
    // Changes nothing the player sees; a level that cannot be readied opens as it would anyway.
    void PrepareLevel(int id);
    void ForgetPrepared();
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

  private:
    // Replaces the element table with a layout's; raises the layout's fault after taking what
    // was read before it.
    void Apply(const LevelLayout& layout);
    // The animal names of a level's stage record; none for a level without one.
    std::vector<std::string> AnimalsOf(int id) const;
    // The skeleton paths a piece template's animals are drawn with.
    static std::vector<std::string> SkeletonsIn(const eng::Json& node);
    // The pictures each screen a level opens with names, by template path.
    std::map<std::string, std::vector<std::string>> screenPictures_;
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
