/*
 * Builds the level's board from the map table and then watches for the win. Start creates the
 * background, the blocks and the obstacles in that order, since the background supplies the origin
 * the others are placed against, and finally collects the tray's pieces. Update counts how many of
 * those are placed; when the count matches, IsWin stores the result, stops the updates and tells
 * the level screen. MapManager and GameStage must have their instances set before Start runs.
 */
#include "game/play/LevelMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Sprite.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameStage.h"
#include "game/content/MapManager.h"
#include "game/play/AnimalCollect.h"
#include "game/play/LevelScreen.h"
#include "game/play/PlayNames.h"
#include "game/progress/Energy.h"
#include "game/shell/SaveKeys.h"

namespace game {
namespace {

constexpr int kPlaceholderSize = 96;
const char* const kBackground = "Background";
const char* const kFrame = "Frame";

}  // namespace

void LevelMap::Awake() {
    // The first board keeps the slot; a later one takes it only once the reference tests empty.
    if (!instance) {
        instance = SelfRef<LevelMap>();
    }
}

int LevelMap::level() const {
    return GameStage::instance->Level;
}

std::string LevelMap::LevelFolder() const {
    return "Texture/MapLevel/" + std::to_string(level()) + "/";
}

void LevelMap::Start() {
    // Set first because all three build steps below read the table through this pointer.
    levelMapData = &MapManager::instance->FurnitureList;
    InItGameBackground();
    InItFrame();
    InItobstacle();
    const auto p = transform().localPosition();
    // Moves the whole board, blocks and obstacles included, as they are its children.
    transform().SetLocalPosition({p.x, p.y + kRaise, 0});
    InitAnimaleNumber();
    // The board and the tray hold the level's pictures now.
    MapManager::instance->ForgetPrepared();
}

void LevelMap::Update() {
    Radiographic();
}

std::shared_ptr<const eng::Sprite> LevelMap::Picture(const std::string& path) const {
    // Callers read the picture's size without a null check, so a failed load has to yield a
    // substitute sprite instead of null.
    if (auto sprite = world().Service<eng::Resources>().LoadSprite(path)) {
        return sprite;
    }
    world().log().Error("board: no picture at \"" + path + "\"");
    return eng::Sprite::Solid(path, kPlaceholderSize, kPlaceholderSize);
}

void LevelMap::InItGameBackground() {
    // Without a background row the origin stays at its initial value, (0, 0) by default, and
    // elements keep their table positions.
    if (const auto* background = levelMapData->Find(kBackground)) {
        x = background->pos_x;
        y = background->pos_y;
    }
    const auto sprite = Picture(LevelFolder() + kBackground);
    if (auto image = GetComponent<eng::Image>()) {
        image->SetSprite(sprite);
    }
    if (auto rect = GetComponent<eng::RectTransform>()) {
        rect->SetSizeDelta(
            {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())});
    }
}

eng::Ref<eng::GameObject> LevelMap::AddElement(const std::string& name, float posX, float posY,
                                               const std::string& picturePath, int* width) {
    const auto sprite = Picture(picturePath);
    auto object = world().CreateObject(name, gameObjectRef());
    auto rect = std::make_shared<eng::RectTransform>();
    // The rectangle replaces the object's transform before size and position are set, so both land
    // on the transform in use.
    object->ReplaceTransform(rect);
    const eng::Vec2 size{static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
    rect->SetSizeDelta(size);
    // Table positions become relative to the background: with the background at x 540, an element
    // at 640 sits at 100.
    rect->SetLocalPosition({posX - x, posY - y, 0});
    rect->SetLocalScale({1, 1, 1});
    object->AddComponent<eng::Image>()->SetSprite(sprite);
    object->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    if (width != nullptr) {
        *width = sprite->width();
    }
    return object;
}

void LevelMap::InItFrame() {
    for (const auto& item : *levelMapData) {
        if (PlayNames::IsBlock(item.skinName)) {
            // Each block overwrites `Oblicertc`, so it ends up holding the width of the last one.
            AddElement(item.skinName, item.pos_x, item.pos_y,
                       LevelFolder() + "Frame/" + item.skinName, &Oblicertc);
        }
    }
}

void LevelMap::InItobstacle() {
    for (const auto& item : *levelMapData) {
        const auto& name = item.skinName;
        // Whatever is neither the background, the frame nor a block counts as an obstacle, so a
        // new kind of row in the table would become one too.
        if (name != kBackground && name != kFrame && !PlayNames::IsBlock(name)) {
            AddElement(name, item.pos_x, item.pos_y, LevelFolder() + name, nullptr);
        }
    }
}

void LevelMap::InitAnimaleNumber() {
    KuaiAll.clear();
    const auto screen = LevelScreen::Current();
    if (!screen || !screen->Temp) {
        return;
    }
    // A copy of the list as it is now: pieces that later leave the tray are still counted, but
    // ones added later are not.
    KuaiAll = screen->Temp->children();
}

void LevelMap::Radiographic() {
    std::size_t placed = 0;
    for (const auto& piece : KuaiAll) {
        if (!piece) {
            continue;
        }
        if (auto collect = piece->GetComponent<AnimalCollect>(); collect && collect->iStrrue) {
            ++placed;
        }
    }
    if (placed == KuaiAll.size()) {
        IsWin();
    }
}

void LevelMap::IsWin() {
    const int l = level();
    auto& store = world().Service<eng::KeyValueStore>();
    const std::string winKey = SaveKeys::LevelWon(l);
    // Rewards belong to the first win only. Winning level 3 for the first time stores its win,
    // unlocks level 4 and adds 5 energy; a replay skips all of it, and level 1 gives no energy.
    if (!store.HasKey(winKey)) {
        // One save: a win without its unlock would lock the next level for good, since a
        // replay of a won level writes nothing.
        store.WriteTogether([&] {
            store.SetString(winKey, std::to_string(l));
            const std::string nextKey = SaveKeys::LevelUnlocked(l + 1);
            store.SetString(nextKey, nextKey);
            if (l != 1) {
                Energy::Instance->SetEnergyCount(Energy::Instance->GetEnergyCount() +
                                                 kFirstWinEnergy);
            }
        });
        world().log().Info(store.GetString(winKey, ""));
        world().log().Info("通关奖励5能量");
    }
    world().log().Info(std::to_string(l));
    // Stops Update, which would otherwise find all pieces placed again on the next frame and
    // report the win repeatedly.
    SetEnabled(false);
    if (auto screen = LevelScreen::Current()) {
        screen->isWin();
    }
}

}  // namespace game
