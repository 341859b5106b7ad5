#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A level button on a chapter page. Its "Text" label is the level's number within the chapter
// (11 and 12 are bonus buttons), "Text1" the stored key that unlocks it. It decides its look
// once, when its page is first shown: locked, open, or open with the won mark ("Star").
class StartLevel : public eng::Behaviour, public eng::PointerDownHandler {
  public:
    static constexpr const char* kLockedIcon = "Texture/Unlick/LevelUnfinishedIcon";
    static constexpr const char* kLockedSpriteName = "LevelUnfinishedIcon";
    static constexpr const char* kOpenIcon = "Texture/Unlick/Level_Finished_Icon";
    static constexpr const char* kFirstLevelTitle = "第一章1";
    static constexpr int kEnergyCost = 5;

    static inline eng::Ref<StartLevel> instance;  // the last one that woke

    std::string_view TypeName() const override { return "StartLevel"; }

    void Awake() override;
    void Start() override;
    // The level's pictures start decoding at the touch, so they are ready by the release.
    void OnPointerDown(eng::PointerEventData& eventData) override;

    void LeveUnlick();
    void levelFinish();
    void StartPlayGame() { StartLevelSt(-1); }
    void StartLevelSt(int number);
    void PlotFinish() {}
    void StartPlotSt() {}

    bool IsLocked() const;
    // The level offset of a chapter page by its object name: "StageUI2" 10 ... "StageUI8" 70.
    static int PageOffset(std::string_view pageName);

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("level", &StartLevel::level)
            .Operation("StartPlayGame", &StartLevel::StartPlayGame)
            .Operation("PlotFinish", &StartLevel::PlotFinish)
            .Operation("StartPlotSt", &StartLevel::StartPlotSt)
            .Operation("LeveUnlick", &StartLevel::LeveUnlick)
            .Operation("levelFinish", &StartLevel::levelFinish);
    }

    int level = 0;
    eng::Ref<eng::Button> StartGame;

  private:
    eng::Ref<eng::GameObject> Page() const;
    eng::Ref<eng::Image> ButtonImage() const;
    void SetIcon(const char* path);
    void ShowLabel(const std::string& name, bool visible);
    void PlayChosenLevel();
};

}  // namespace game
