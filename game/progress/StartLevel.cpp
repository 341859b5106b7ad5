/*
 * Settles a level button's look from the stored keys and, on a tap, turns its label and page name
 * into an overall level number and starts that level. Start first locks the button, unless it is
 * the very first level, and then reopens it if its key is stored. The lock has no flag of its own:
 * IsLocked reads the name of the shown sprite, so the icon is the state that touch and tap both
 * consult. A tap passes the lock and bonus checks, loads the level's configuration, pays the fee
 * and only then swaps the screens.
 */
#include "game/progress/StartLevel.h"

#include <array>
#include <utility>

#include "engine/core/EngineError.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/GameStage.h"
#include "game/content/MapManager.h"
#include "game/progress/Energy.h"
#include "game/progress/LevelFee.h"
#include "game/progress/MenuLookup.h"
#include "game/progress/StageSelectScreen.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/Toast.h"
#include "game/shell/UIManager.h"

namespace game {
namespace {

// The first page needs no entry, since PageOffset answers 0 for a name that is not listed. Label 3
// on "StageUI4" gives level 33.
constexpr std::array<std::pair<std::string_view, int>, 7> kPageOffsets{{{"StageUI2", 10},
                                                                        {"StageUI3", 20},
                                                                        {"StageUI4", 30},
                                                                        {"StageUI5", 40},
                                                                        {"StageUI6", 50},
                                                                        {"StageUI7", 60},
                                                                        {"StageUI8", 70}}};

// These two labels must stay out of the level sum: 11 on "StageUI2" would give 21, which is
// already label 1 on "StageUI3".
bool IsBonus(int number) {
    return number == 11 || number == 12;
}

}  // namespace

int StartLevel::PageOffset(std::string_view pageName) {
    for (const auto& [name, offset] : kPageOffsets) {
        if (name == pageName) {
            return offset;
        }
    }
    return 0;
}

void StartLevel::Awake() {
    StartGame = GetComponent<eng::Button>();
    instance = SelfRef<StartLevel>();
}

void StartLevel::Start() {
    // The lock comes first and the stored key undoes it. In the other order LeveUnlick would lock
    // the reopened levels again.
    LeveUnlick();
    levelFinish();
    const auto self = SelfRef<StartLevel>();
    MenuLookup::ButtonOf(gameObjectRef())->onClick.AddListener([self] { self->StartPlayGame(); });
}

// Works out the same number as StartLevelSt but leaves `level` alone and pays no fee, so a touch
// that never becomes a click commits to nothing.
void StartLevel::OnPointerDown(eng::PointerEventData&) {
    if (IsLocked()) {
        return;
    }
    const int inChapter = MenuLookup::LabelInt(MenuLookup::ChildText(gameObjectRef(), "Text"));
    if (IsBonus(inChapter)) {
        return;
    }
    // Readied while the finger is down, so the release opens it without a wait.
    if (MapManager::instance) {
        MapManager::instance->PrepareLevel(PageOffset(Page()->name()) + inChapter);
    }
}

// The button must be a direct child of its page: the parent's name selects the level offset, and
// the parent's "Text" is the chapter title.
eng::Ref<eng::GameObject> StartLevel::Page() const {
    auto page = gameObject().parent();
    if (!page) {
        throw eng::EngineError("the level button " + gameObject().Path() + " is not on a page");
    }
    return page;
}

eng::Ref<eng::Image> StartLevel::ButtonImage() const {
    auto image = GetComponent<eng::Image>();
    if (!image) {
        throw eng::EngineError("the level button " + gameObject().Path() + " has no Image");
    }
    return image;
}

// A button without a sprite counts as open. The name compared is the last part of kLockedIcon, so
// the two constants have to change together.
bool StartLevel::IsLocked() const {
    const auto& sprite = ButtonImage()->sprite();
    return sprite && sprite->name() == kLockedSpriteName;
}

void StartLevel::SetIcon(const char* path) {
    const auto image = ButtonImage();
    image->SetSprite(world().Service<eng::Resources>().RequireSprite(path));
    // The icon's own size, about the button's centre.
    const auto sprite = image->sprite();
    if (auto* rect = image->rectTransform()) {
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal,
                                        static_cast<float>(sprite->width()));
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical,
                                        static_cast<float>(sprite->height()));
    }
}

void StartLevel::ShowLabel(const std::string& name, bool visible) {
    if (const auto label = gameObject().FindChild(name)) {
        label->SetActive(visible);
    }
}

void StartLevel::LeveUnlick() {
    // Chapter title and button label are joined: "第一章" with "1" matches kFirstLevelTitle and stays
    // open without a stored key, while "第一章" with "2" is locked.
    const std::string title = MenuLookup::ChildText(Page(), "Text")->text() +
                              MenuLookup::ChildText(gameObjectRef(), "Text")->text();
    if (title == kFirstLevelTitle) {
        return;
    }
    SetIcon(kLockedIcon);
    ShowLabel("Text", false);
    // Hiding this label does not end its use: levelFinish still reads its text as the key. Only
    // "Text" is shown again when the level opens.
    ShowLabel("Text1", false);
}

void StartLevel::levelFinish() {
    const std::string key = MenuLookup::ChildText(gameObjectRef(), "Text1")->text();
    const auto& store = world().Service<eng::KeyValueStore>();
    const bool unlocked = store.HasKey(key);
    if (unlocked) {
        SetIcon(kOpenIcon);
        ShowLabel("Text", true);
    }
    // The won mark: a glance tells finished levels apart from merely open ones.
    const bool won = (unlocked || !IsLocked()) && store.HasKey("Win" + key);
    ShowLabel("Star", won);
}

void StartLevel::StartLevelSt(int number) {
    auto& ui = Singleton<UIManager>::Instance();
    // Any number but -1 goes straight to the phone level screen, with no lock check, level choice
    // or fee. A tap on the button passes -1.
    if (number != -1) {
        ui.Open(ScreenNames::kLevelUI);
        ui.Close(ScreenNames::kStageSelectUI);
        return;
    }
    if (IsLocked()) {
        Toast::Show(world(), "先通关上一关哦");
        return;
    }
    const int offset = PageOffset(Page()->name());
    const int inChapter = MenuLookup::LabelInt(MenuLookup::ChildText(gameObjectRef(), "Text"));
    if (IsBonus(inChapter)) {
        // The notice belongs to the screen above the button; without such a screen a bonus tap
        // does nothing.
        if (const auto screen = gameObject().GetComponentInParent<StageSelectScreen>()) {
            screen->OnMainCollectClicked();
        }
        return;
    }
    level = offset + inChapter;
    // The level number and its configuration are set before PlayChosenLevel opens the level
    // screen.
    GameStage::instance->Level = level;
    MapManager::instance->StartLoadTestConfigAsset(level);
    PlayChosenLevel();
}

void StartLevel::PlayChosenLevel() {
    auto& ui = Singleton<UIManager>::Instance();
    // Without payment the selection screen stays open and the sound is left running.
    if (!LevelFee::Pay(world(), level)) {
        return;
    }
    MapManager::instance->AudioClose();
    const bool pad = GameEntry::instance->IsPad();
    // The fee is already paid here. If the screen fails to open, TakeLevelCharge runs before the
    // error goes on, and the selection screen is still there because it is closed only after a
    // successful Open.
    try {
        ui.Open(pad ? ScreenNames::kLevelUIIPAD : ScreenNames::kLevelUI);
    } catch (...) {
        Energy::Instance->TakeLevelCharge();
        throw;
    }
    ui.Close(pad ? ScreenNames::kStageSelectUIIPAD : ScreenNames::kStageSelectUI);
}

}  // namespace game
