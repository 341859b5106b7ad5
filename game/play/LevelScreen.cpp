/*
 * Runs one level from opening to win, loss or leaving. Start takes the pending energy charge,
 * binds the buttons, builds the tray pieces from the stage record, adds tutorial and board, and
 * pays last; Update then drives the countdown and the item counters. A win is marked by won_ and a
 * loss by disabling the component, and both the clock and the back button test the two.
 * PlayAgainOnClick enters the undo mode, PlayAgainOver and EndAgainClick undo its effects, and all
 * three rescan the board first.
 */
#include "game/play/LevelScreen.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/AnimalSkeleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineError.h"
#include "engine/core/IntegerText.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/GameStage.h"
#include "game/content/MapManager.h"
#include "game/play/AnimalCollect.h"
#include "game/play/LevelUI.h"
#include "game/play/LevelUIIPAD.h"
#include "game/play/PlayNames.h"
#include "game/progress/Energy.h"
#include "game/progress/LevelFee.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/Toast.h"
#include "game/shell/UIManager.h"

namespace game {
namespace {

// Positions in aduios, so the order of the clips in the layout data matters.
constexpr std::size_t kWinClip = 1;
constexpr std::size_t kLoseClip = 2;
constexpr double kTipSeconds = 2;
// In seconds: a tick is due once the timer reaches 0.9999.
constexpr float kFrameSumTolerance = 1e-4f;

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-blank character is known to exist here, so this is not npos. For " ab " first is 1 and
    // last is 2, which gives a length of 2.
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The whole entry is passed along only so that the error can quote it.
int ParseCount(const std::string& entry, const std::string& text) {
    const auto value = eng::ReadInteger<int>(text);
    if (!value) {
        throw eng::EngineError("stage record animal entry \"" + entry + "\": count \"" + text +
                               "\" is not a whole number");
    }
    return *value;
}

// Searches depth first: a child is tested before its own subtree, and that subtree before the next
// sibling, so the first match in this order wins when names repeat. The root itself is not tested.
eng::Ref<eng::GameObject> FindBelow(const eng::GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) {
            return child;
        }
        if (auto found = FindBelow(*child, name)) {
            return found;
        }
    }
    return {};
}

// At least two digits, rounded to a whole number: 9 -> "09", 59.6 -> "60".
std::string TwoDigits(float seconds) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02.0f", static_cast<double>(seconds));
    return buffer;
}

}  // namespace

// Without a GameEntry the phone layout is assumed.
eng::Ref<LevelScreen> LevelScreen::Current() {
    const bool pad = GameEntry::instance && GameEntry::instance->IsPad();
    if (pad) {
        return LevelUIIPAD::instance;
    }
    return LevelUI::instance;
}

eng::KeyValueStore& LevelScreen::store() const {
    return world().Service<eng::KeyValueStore>();
}

void LevelScreen::Awake() {
    // Replaces the base step: the template carries its own canvas and raycaster.
    ClaimInstance();
}

void LevelScreen::Start() {
    // Taken first, so a start that fails on the way drops the price instead of leaving it for
    // whichever level opens next.
    const std::int32_t charge = Energy::Instance ? Energy::Instance->TakeLevelCharge() : 0;
    // The steps from here on can throw, for example on a malformed animal text, and then the
    // payment at the end is not reached.
    InIt();
    InItAnimalCollect();
    InItGuidance();
    InItmAP();
    if (auto label = Descendant("Level")) {
        if (auto text = label->GetComponent<eng::Text>()) {
            text->SetText(GameStage::instance->CurrentRecord().name);
        }
    }
    LevelEnergy = BindButton(Descendant("Enery"), &LevelScreen::EnergyOnClick);
    PlayAgain = BindButton(Descendant("PlayAgain"), &LevelScreen::PlayAgainOnClick);
    // The mode lives in the store, not in the screen, so a level left in the middle of an undo
    // would otherwise hand it on to this one.
    store().SetInt(SaveKeys::kUndoMode, 0);
    // A positive charge can only have come from an existing Energy::Instance, which is why it is
    // not tested again.
    if (charge > 0) {
        Energy::Instance->PayLevelCharge(charge);
    }
}

void LevelScreen::Update() {
    Timer();
    if (!Energy::Instance) {
        return;
    }
    // Both counts are read again on each update, so code that changes them need not notify this
    // screen.
    ShowCount(LevelEnergy, Energy::Instance->GetEnergyCount());
    ShowCount(PlayAgain, Energy::Instance->GetRevokeCount());
}

void LevelScreen::ShowCount(const eng::Ref<eng::Button>& button, int count) {
    if (!button) {
        return;
    }
    if (auto label = button->gameObject().FindChild("Text")) {
        if (auto text = label->GetComponent<eng::Text>()) {
            text->SetText(std::to_string(count));
        }
    }
}

eng::Ref<eng::GameObject> LevelScreen::Descendant(std::string_view name) const {
    return FindBelow(gameObject(), name);
}

// Gives an empty Ref when the object or its Button is missing, so a layout may omit a control;
// users of the result have to test it, as ShowCount does.
eng::Ref<eng::Button> LevelScreen::BindButton(const eng::Ref<eng::GameObject>& object,
                                              void (LevelScreen::*handler)()) {
    if (!object) {
        return {};
    }
    auto button = object->GetComponent<eng::Button>();
    if (!button) {
        return {};
    }
    // The listener keeps a Ref instead of a bare this and tests it on each press, so a press after
    // the screen is gone does nothing.
    auto self = SelfRef<LevelScreen>();
    button->onClick.AddListener([self, handler] {
        if (self) {
            (self.Get().*handler)();
        }
    });
    return button;
}

eng::Ref<eng::GameObject> LevelScreen::Shown(std::string_view name) const {
    // Our own control first: a screen still closing in this frame may carry the same names.
    if (auto own = Descendant(name); own && own->activeInHierarchy()) {
        return own;
    }
    return world().Find(name);
}

// These three go through Shown, so a button may be bound that lies outside this screen's own tree.
void LevelScreen::InIt() {
    backHome = BindButton(Shown("BackHome"), &LevelScreen::OnBackHomeClick);
    Seting = BindButton(Shown("SettingButton"), &LevelScreen::OnbackReurn);
    PlayNext = BindButton(Shown("PlayNext"), &LevelScreen::OnPlayNextClick);
}

// Reads comma-separated name*count entries: "Dog*2, Pig*1" gives (Dog, 2) and (Pig, 1) and three
// button slots. It is meant to run once per screen: animalCollect is not cleared, so a second run
// would meet its own names and throw.
void LevelScreen::InItAnimalCollect() {
    const std::string& text = GameStage::instance->CurrentRecord().animal;
    int total = 0;
    std::size_t begin = 0;
    // The end position is included on purpose: an empty text, or one with a trailing comma such as
    // "Dog*2,", still yields one last empty entry and is refused. After the last entry begin
    // becomes size() + 1, which ends the loop.
    while (begin <= text.size()) {
        const auto comma = text.find(',', begin);
        const std::string entry = Trim(std::string_view(text).substr(
            begin, comma == std::string::npos ? std::string::npos : comma - begin));
        begin = comma == std::string::npos ? text.size() + 1 : comma + 1;
        if (entry.empty()) {
            // Skipping it would build a board without pieces, won at once.
            throw eng::EngineError("stage record animal text \"" + text + "\" has an empty entry");
        }
        // Splits at the first star, so a second one ends up in the count text and ParseCount has
        // to judge it.
        const auto star = entry.find('*');
        if (star == std::string::npos) {
            throw eng::EngineError("stage record animal entry \"" + entry + "\" has no \"*\"");
        }
        const std::string name = Trim(entry.substr(0, star));
        const int count = ParseCount(entry, Trim(entry.substr(star + 1)));
        for (const auto& [known, n] : animalCollect) {
            if (known == name) {
                throw eng::EngineError("stage record names the animal \"" + name + "\" twice");
            }
        }
        animalCollect.emplace_back(name, count);
        // A zero or negative count reserves no slot, in step with InstantiateAnimal, whose loop
        // makes no piece for it.
        total += std::max(count, 0);
    }
    // Sized in full beforehand, because InstantiateAnimal writes by index and does not grow the
    // vector.
    AnimaalButton.assign(static_cast<std::size_t>(total), {});
    InstantiateAnimal();
}

// The counter a runs on across all animals and serves as both slot index and name suffix: two Dog
// and one Pig become Dog0, Dog1 and Pig2. It must start at 0 with AnimaalButton already sized.
void LevelScreen::InstantiateAnimal() {
    for (const auto& [name, count] : animalCollect) {
        for (int i = 0; i < count; ++i) {
            auto piece = eng::Instantiate(world(), PlayNames::kAnimalTemplates + name, Temp);
            AnimaalButton[static_cast<std::size_t>(a)] = piece->GetComponent<eng::Button>();
            if (auto rect = piece->GetComponent<eng::RectTransform>()) {
                rect->SetAnchoredPosition({0, 0});
            }
            eng::Ref<eng::AnimalSkeleton> skeleton;
            if (auto animal = piece->FindChild(PlayNames::kAnimal)) {
                skeleton = animal->GetComponent<eng::AnimalSkeleton>();
                if (skeleton) {
                    skeleton->SetTimeScale(1);
                    skeleton->SetLoop(true);
                    skeleton->SetStartingAnimation("Standby");
                }
                animal->SetAsLastSibling();
            }
            // ScanBoard recognises pieces by name, so an animal whose name contains "Kua" or "Ca"
            // would not be counted as a piece on the board.
            piece->SetName(name + std::to_string(a));
            piece->transform().SetLocalScale({2, 2, 1});
            if (skeleton) {
                // The time scale, loop and starting animation are set before this call; keep that
                // order.
                skeleton->Initialize(false);
            }
            ++a;
        }
    }
}

void LevelScreen::InItGuidance() {
    if (PlayNames::HasTutorial(GameStage::instance->Level)) {
        eng::Instantiate(world(), PlayNames::kGuidanceTemplate, gameObjectRef());
    }
}

void LevelScreen::InItmAP() {
    eng::Instantiate(world(), PlayNames::kBoardTemplate, gameObjectRef());
}

// Takes one second off CountDownTime per tick and writes the value from before the step: at 300
// the first tick shows 5:00 and stores 299, the next shows 4:59.
void LevelScreen::Timer() {
    const float t = CountDownTime;
    const int m = static_cast<int>(t / 60);
    const float s = std::fmod(t, 60.0f);
    // The win ends the level's clock: no extra-time offer over the win panel.
    if (t < 0 || !enabled() || won_) {
        return;
    }
    timer += static_cast<float>(world().deltaTime());
    // Sixty float frames of 1/60 s sum to a hair under one second; that is a second all the same.
    if (timer < 1 - kFrameSumTolerance) {
        return;
    }
    timer = 0;
    CountDownTime = t - 1;
    if (timeButton) {
        if (auto label = timeButton->FindChild("Text")) {
            if (auto text = label->GetComponent<eng::Text>()) {
                text->SetText(std::to_string(m) + ":" + TwoDigits(s));
            }
        }
    }
    // The exact comparison works because the countdown starts at a whole number and falls by 1.
    // Starting from 0.5 it would step to -0.5 and the screen would not open. At zero the stored
    // time becomes -1, so the offer comes once unless the time is raised again.
    if (s == 0 && m == 0) {
        Singleton<UIManager>::Instance().Open(ScreenNames::kTimeUI);
    }
}

// An index past the end of aduios sets an empty clip instead of reading out of range.
void LevelScreen::PlayClip(std::size_t index) {
    auto player = GetComponent<eng::AudioSource>();
    if (!player) {
        return;
    }
    player->loop = false;
    player->clip = index < aduios.size() ? aduios[index] : nullptr;
    player->Play();
}

void LevelScreen::isWin() {
    // Stops Timer and lets OnBackHomeClick leave without its warning, while the component itself
    // stays enabled.
    won_ = true;
    PlayClip(kWinClip);
    if (WinA) {
        WinA->SetActive(true);
    }
    // The next level is readied while the player looks at the win panel.
    if (GameStage::instance && MapManager::instance) {
        MapManager::instance->PrepareLevel(GameStage::instance->Level + 1);
    }
}

void LevelScreen::isLost() {
    PlayClip(kLoseClip);
    // This is the only mark of a loss here: Timer stops on it, and OnBackHomeClick no longer
    // treats the level as being played.
    SetEnabled(false);
    if (Lost) {
        Lost->SetActive(true);
    }
}

std::vector<eng::Ref<eng::GameObject>> LevelScreen::ScanBoard() const {
    std::vector<eng::Ref<eng::GameObject>> pieces;
    const auto board = gameObject().FindChild(PlayNames::kBoard);
    if (!board) {
        return pieces;
    }
    // Only direct children of the board are looked at, so the parts inside a piece are not listed.
    for (const auto& child : board->children()) {
        if (child && PlayNames::IsBoardPiece(child->name())) {
            pieces.push_back(child);
        }
    }
    return pieces;
}

// Sets again the flag that PlayAgainOnClick cleared. Buttons, mask and the stored mode are left to
// EndAgainClick.
void LevelScreen::PlayAgainOver() {
    Animal = ScanBoard();
    for (const auto& piece : Animal) {
        if (auto collect = piece->GetComponent<AnimalCollect>()) {
            collect->iStrrue = true;
        }
    }
}

// Spends one revoke and enters the undo mode. Having none left opens the revoke screen, and an
// empty board only shows a tip; neither costs anything. Energy::Instance must exist.
void LevelScreen::PlayAgainOnClick() {
    auto& energy = *Energy::Instance;
    if (energy.GetRevokeCount() <= 0) {
        Singleton<UIManager>::Instance().Open(ScreenNames::kRevokeUI);
        return;
    }
    Animal = ScanBoard();
    if (Animal.empty()) {
        world().log().Info("当前无法使用道具");
        OnMainCollectClicked("没有动物可以移动呦");
        return;
    }
    // Deducted only now that there is at least one piece to act on.
    energy.SetRevokeCount(energy.GetRevokeCount() - 1);
    for (const auto& piece : Animal) {
        if (auto collect = piece->GetComponent<AnimalCollect>()) {
            collect->iStrrue = false;
        }
        if (auto button = piece->GetComponent<eng::Button>()) {
            button->SetEnabled(false);
        }
    }
    if (AnimalMask) {
        AnimalMask->gameObject().SetActive(true);
    }
    store().SetInt(SaveKeys::kUndoMode, 1);
}

// Leaves the undo mode: pieces take input again, the mask goes and the stored mode returns to 0.
// It does not touch iStrrue, which PlayAgainOver restores.
void LevelScreen::EndAgainClick() {
    Animal = ScanBoard();
    for (const auto& piece : Animal) {
        if (auto group = piece->GetComponent<eng::CanvasGroup>()) {
            group->SetBlocksRaycasts(true);
        }
        if (auto button = piece->GetComponent<eng::Button>()) {
            button->SetEnabled(true);
        }
    }
    if (AnimalMask) {
        AnimalMask->gameObject().SetActive(false);
    }
    store().SetInt(SaveKeys::kUndoMode, 0);
}

void LevelScreen::CloseGuidance() {
    if (auto guidance = gameObject().FindChild(PlayNames::kGuidance)) {
        guidance->SetActive(false);
    }
}

void LevelScreen::OnMainCollectClicked(const std::string& str) {
    if (!Tip) {
        return;
    }
    Tip->SetActive(true);
    // A tip that follows a faded one starts visible again, and only the last one's timer hides.
    CancelInvoke("CloseMainCollect");
    auto image = Tip->GetComponent<eng::Image>();
    eng::Ref<eng::Text> text;
    if (auto label = Tip->FindChild("Text")) {
        text = label->GetComponent<eng::Text>();
    }
    if (text) {
        text->SetText(str);
    }
    for (eng::Ref<eng::Graphic> graphic :
         {eng::Ref<eng::Graphic>(image), eng::Ref<eng::Graphic>(text)}) {
        if (graphic) {
            graphic->SetCanvasAlpha(1);
            graphic->CrossFadeAlpha(0, static_cast<float>(kTipSeconds), true);
        }
    }
    // The delay equals the fade time, so the banner is switched off when it has faded out. The
    // string matches the operation name in Describe and the CancelInvoke above; rename all of them
    // together.
    Invoke("CloseMainCollect", kTipSeconds);
}

void LevelScreen::CloseMainCollect() {
    if (Tip) {
        Tip->SetActive(false);
    }
}

// Levels count from 1: with 10 records, 10 is in range and 11 is not. A record alone is not
// enough, as the layout text must load too.
bool LevelScreen::NextLevelExists(int next) const {
    const auto& list = GameStage::instance->gameStageData.list;
    if (next < 1 || static_cast<std::size_t>(next) > list.size()) {
        return false;
    }
    return world().Service<eng::Resources>().LoadText(MapManager::LayoutPath(next)).has_value();
}

void LevelScreen::OnPlayNextClick() {
    world().log().Info("OnPlayNextClick");
    const int level = GameStage::instance->Level;
    const int next = level + 1;
    if (!store().HasKey(SaveKeys::LevelUnlocked(next))) {
        OnMainCollectClicked("先打完这关哦");
        return;
    }
    if (!NextLevelExists(next)) {
        OnMainCollectClicked("更多关卡敬请期待");
        return;
    }
    auto& energy = *Energy::Instance;
    // The key belongs to the next level, not to this one: a level already won is entered without a
    // charge.
    if (store().HasKey(SaveKeys::LevelWon(next))) {
        world().log().Info("已通关，不扣能量");
    } else {
        if (energy.GetEnergyCount() < kLevelCost) {
            world().log().Info("体力不足");
            Singleton<UIManager>::Instance().Open(ScreenNames::kEnergyUI);
            return;
        }
        // Nothing is deducted yet. The amount stays pending until the next screen's Start takes it
        // and pays once its setup is done.
        energy.ChargeWhenLevelOpens(kLevelCost);
    }
    try {
        MapManager::instance->Next();
    } catch (...) {
        // The next layout does not parse: nothing is paid and this board stays to play on.
        energy.TakeLevelCharge();
        throw;
    }
    if (const auto board = gameObject().FindChild(PlayNames::kBoard)) {
        world().Destroy(board);
    }
}

void LevelScreen::OnBackHomeClick() {
    // The energy this level cost is not given back: the first press while playing says so.
    const bool playing = enabled() && !won_;
    // leaveAsked_ is not reset, so the warning appears at most once per screen. After a win or a
    // loss, or on a free level, the first press leaves.
    if (playing && !leaveAsked_ && !LevelFee::IsFree(world(), GameStage::instance->Level)) {
        leaveAsked_ = true;
        Toast::Show(world(), "离开后本关体力不退还，再点一次返回");
        return;
    }
    if (MapManager::instance) {
        MapManager::instance->AudioPlay();
    }
    auto& ui = Singleton<UIManager>::Instance();
    // The virtual names choose the matching phone or tablet pair of screens.
    ui.Open(std::string(StageSelectName()));
    ui.Close(std::string(ScreenName()));
}

void LevelScreen::OnbackReurn() {
    Singleton<UIManager>::Instance().Open(ScreenNames::kSettingUI);
}

void LevelScreen::EnergyOnClick() {
    Singleton<UIManager>::Instance().Open(ScreenNames::kEnergyUI);
}

// Only switches the grid off; this class does not turn it on again.
void LevelScreen::CloseGridLayoutGroup() {
    if (Temp) {
        if (auto grid = Temp->GetComponent<eng::GridLayoutGroup>()) {
            grid->SetEnabled(false);
        }
    }
}

}  // namespace game
