#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/UIBase.h"

namespace eng {
class AudioClip;
class Button;
class Image;
class KeyValueStore;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

// What the phone and the tablet level screens share: the tray and its pieces, the board, the
// tutorial, the countdown, the win and loss panels, the undo mode, the tip banner and the
// navigation buttons. LevelUI and LevelUIIPAD differ in their screen names and instances only.
class LevelScreen : public UIBase {
  public:
    static constexpr float kStartSeconds = 300;
    static constexpr int kLevelCost = 5;

    // The open level screen of the layout in use (tablet or phone); empty when none is alive.
    static eng::Ref<LevelScreen> Current();

    void Awake() override;
    void Start() override;
    void Update() override;

    void InIt();
    void InItAnimalCollect();
    void InstantiateAnimal();
    void InItGuidance();
    void InItmAP();
    void Timer();
    void isWin();
    void isLost();
    void PlayAgainOver();
    void EndAgainClick();
    void CloseGuidance();
    void PlayAgainOnClick();
    void OnPlayNextClick();
    void OnBackHomeClick();
    void OnbackReurn();
    void EnergyOnClick();
    void OnMainCollectClicked(const std::string& str);
    void CloseMainCollect();
    void CloseGridLayoutGroup();

    // The pieces lying on the board now, placed or freed.
    std::vector<eng::Ref<eng::GameObject>> ScanBoard() const;
    bool won() const { return won_; }

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type);

    // Set in the layout data.
    eng::Ref<eng::GameObject> Temp;
    eng::Ref<eng::GameObject> timeButton;
    eng::Ref<eng::GameObject> WinA;
    eng::Ref<eng::GameObject> Lost;
    eng::Ref<eng::GameObject> Tip;
    eng::Ref<eng::Image> AnimalMask;
    std::vector<std::shared_ptr<const eng::AudioClip>> aduios;

    // Set by the screen.
    std::vector<std::pair<std::string, int>> animalCollect;  // in record order
    std::vector<eng::Ref<eng::Button>> AnimaalButton;
    int a = 0;
    std::vector<eng::Ref<eng::GameObject>> Animal;
    eng::Ref<eng::Button> backHome;
    eng::Ref<eng::Button> Seting;
    eng::Ref<eng::Button> PlayNext;
    eng::Ref<eng::Button> PlayAgain;
    eng::Ref<eng::Button> LevelEnergy;
    float CountDownTime = kStartSeconds;
    float timer = 0;

  protected:
    virtual std::string_view ScreenName() const = 0;
    virtual std::string_view StageSelectName() const = 0;
    // Takes the class's static instance when no live screen of the class holds it.
    virtual void ClaimInstance() = 0;

  private:
    eng::KeyValueStore& store() const;
    eng::Ref<eng::Button> BindButton(const eng::Ref<eng::GameObject>& object,
                                     void (LevelScreen::*handler)());
    eng::Ref<eng::GameObject> Descendant(std::string_view name) const;
    // A shown object of that name: the screen's own, else the first in the scene.
    eng::Ref<eng::GameObject> Shown(std::string_view name) const;
    void PlayClip(std::size_t index);
    static void ShowCount(const eng::Ref<eng::Button>& button, int count);
    bool NextLevelExists(int next) const;

    bool won_ = false;
    bool leaveAsked_ = false;
};

}  // namespace game

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"
#include "engine/data/AssetFields.h"
#include "engine/ui/Image.h"

namespace game {

template <class B>
void LevelScreen::Describe(eng::TypeBuilder<B>& type) {
    type.Field("Temp", &LevelScreen::Temp)
        .Field("timeButton", &LevelScreen::timeButton)
        .Field("WinA", &LevelScreen::WinA)
        .Field("Lost", &LevelScreen::Lost)
        .Field("Tip", &LevelScreen::Tip)
        .Field("AnimalMask", &LevelScreen::AnimalMask)
        .Field("aduios", &LevelScreen::aduios)
        .Operation("isWin", &LevelScreen::isWin)
        .Operation("isLost", &LevelScreen::isLost)
        .Operation("PlayAgainOver", &LevelScreen::PlayAgainOver)
        .Operation("EndAgainClick", &LevelScreen::EndAgainClick)
        .Operation("CloseGuidance", &LevelScreen::CloseGuidance)
        .Operation("PlayAgainOnClick", &LevelScreen::PlayAgainOnClick)
        .Operation("OnPlayNextClick", &LevelScreen::OnPlayNextClick)
        .Operation("OnBackHomeClick", &LevelScreen::OnBackHomeClick)
        .Operation("OnbackReurn", &LevelScreen::OnbackReurn)
        .Operation("EnergyOnClick", &LevelScreen::EnergyOnClick)
        .Operation("CloseMainCollect", &LevelScreen::CloseMainCollect)
        .Operation("CloseGridLayoutGroup", &LevelScreen::CloseGridLayoutGroup);
}

}  // namespace game
