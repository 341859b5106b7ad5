#include "game/play/AnimalCollect.h"

#include "engine/anim/AnimalSkeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameStage.h"
#include "game/play/LevelMap.h"
#include "game/play/LevelScreen.h"
#include "game/play/PlayNames.h"
#include "game/shell/GameEntry.h"
#include "game/shell/SaveKeys.h"

namespace game {
namespace {

// The piece's parent (the tray container) sits four levels below the level screen's root.
constexpr int kScreenRootAncestor = 5;
constexpr int kCellUnits = 48;
// Full white, as the cell tints are given (the drawing clamps the channels).
constexpr float kWhite = 255;

}  // namespace

void AnimalCollect::Start() {
    InIt();
}

void AnimalCollect::InIt() {
    eng::Ref<eng::GameObject> ancestor = gameObjectRef();
    for (int i = 0; i < kScreenRootAncestor && ancestor; ++i) {
        ancestor = ancestor->parent();
    }
    if (ancestor) {
        _board = ancestor->FindChild(PlayNames::kBoard);
    }
    FirstTransfrom = transform().localPosition();
    FirstParent = gameObject().parent();

    const std::size_t n = gameObject().childCount();
    Such.assign(n > 0 ? n - 1 : 0, {});
    for (std::size_t i = 0; i < n; ++i) {
        const auto cell = gameObject().child(i);
        if (!PlayNames::IsCell(cell->name())) {
            continue;
        }
        if (i < Such.size()) {
            Such[i] = cell;
        }
        auto collider = cell->AddComponent<eng::BoxCollider2D>();
        if (auto rect = cell->GetComponent<eng::RectTransform>()) {
            collider->SetSize({rect->rect().width, rect->rect().height});
        }
        collider->SetEnabled(false);
    }
    Animale = gameObject().FindChild(PlayNames::kAnimal);
    if (Animale && !Animale->GetComponent<eng::Canvas>()) {
        Animale->AddComponent<eng::Canvas>();
    }
    Animal = GetComponent<eng::Button>();
    if (Animal) {
        auto self = SelfRef<AnimalCollect>();
        Animal->onClick.AddListener([self] {
            if (self) {
                self->TroundPoist();
            }
        });
    }
}

bool AnimalCollect::UndoModeOn() const {
    return world().Service<eng::KeyValueStore>().GetInt(SaveKeys::kUndoMode,
                                                        SaveKeys::kUndoModeDefault) != 0;
}

void AnimalCollect::TroundPoist() {
    if (iStrrue || IsDragging || UndoModeOn()) {
        return;
    }
    transform().Rotate(-90);
}

void AnimalCollect::OnPointerEnter(eng::PointerEventData& /*eventData*/) {}

void AnimalCollect::OnPointerExit(eng::PointerEventData& /*eventData*/) {}

void AnimalCollect::TintCells(float alpha) {
    for (const auto& cell : Such) {
        if (!cell) {
            continue;
        }
        if (auto image = cell->GetComponent<eng::Image>()) {
            image->SetColor({kWhite, kWhite, kWhite, alpha});
        }
    }
}

void AnimalCollect::SetCellColliders(bool enabled) {
    for (const auto& cell : Such) {
        if (!cell) {
            continue;
        }
        if (auto collider = cell->GetComponent<eng::BoxCollider2D>()) {
            collider->SetEnabled(enabled);
        }
    }
}

void AnimalCollect::SetHits(bool on) {
    if (auto group = GetComponent<eng::CanvasGroup>()) {
        group->SetBlocksRaycasts(on);
    }
}

void AnimalCollect::MovePivotTo(eng::Vec2 screen) {
    transform().SetPosition({screen.x, screen.y, 0});
}

void AnimalCollect::OnBeginDrag(eng::PointerEventData& eventData) {
    if (iStrrue) {
        return;
    }
    if (PlayNames::HasTutorial(GameStage::instance->Level)) {
        if (auto screen = LevelScreen::Current()) {
            screen->CloseGuidance();
        }
    }
    IsDragging = true;
    if (auto face = gameObject().FindChild(PlayNames::kFaceCell)) {
        auto collider = face->GetComponent<eng::BoxCollider2D>();
        if (collider && collider->enabled()) {
            SetCellColliders(false);
        }
    }
    TintCells(0.5f);
    SetHits(false);
    const float s = static_cast<float>(LevelMap::instance->Oblicertc / kCellUnits);
    transform().SetLocalScale({s, s, 1});
    if (Animale) {
        if (auto skeleton = Animale->GetComponent<eng::AnimalSkeleton>()) {
            skeleton->Initialize(false);
        }
    }
    MovePivotTo(eventData.position);
}

void AnimalCollect::OnDrag(eng::PointerEventData& eventData) {
    if (iStrrue) {
        return;
    }
    IsDragging = true;
    if (_board && gameObject().parent() != _board) {
        gameObject().SetParent(_board, true);
    }
    MovePivotTo(eventData.position);
}

bool AnimalCollect::CellFits(eng::Vec2 worldCentre) const {
    const auto hits = eng::Physics2D(world()).OverlapPointAll(worldCentre);
    bool inBlock = false;
    for (const auto& collider : hits) {
        if (!PlayNames::IsBlock(collider->gameObject().name())) {
            return false;
        }
        inBlock = true;
    }
    return inBlock;
}

void AnimalCollect::OnEndDrag(eng::PointerEventData& eventData) {
    if (iStrrue) {
        return;
    }
    if (UndoModeOn()) {
        if (auto screen = LevelScreen::Current()) {
            screen->EndAgainClick();
        }
    }
    TintCells(0);
    IsDragging = false;

    const auto& under = eventData.pointerCurrentRaycast.gameObject;
    if (under && PlayNames::IsBlock(under->name())) {
        bool allFit = true;
        for (const auto& cell : Such) {
            if (!cell) {
                continue;
            }
            const auto centre = cell->transform().position();
            allFit = CellFits({centre.x, centre.y}) && allFit;
        }
        if (allFit) {
            if (Animale) {
                if (auto canvas = Animale->GetComponent<eng::Canvas>()) {
                    canvas->SetOverrideSorting(true);
                    canvas->SetSortingOrder(1);
                }
            }
            SetHits(true);
            transform().SetLocalPosition(under->transform().localPosition());
            ISDrag();
            ChoseIsTrue();
            if (auto screen = LevelScreen::Current()) {
                screen->PlayAgainOver();
            }
            return;
        }
    }
    ReturnToTray();
}

void AnimalCollect::ReturnToTray() {
    gameObject().SetParent(FirstParent, false);
    transform().SetLocalPosition(FirstTransfrom);
    const bool pad = GameEntry::instance && GameEntry::instance->IsPad();
    const float s = pad ? 1.0f : 2.0f;
    transform().SetLocalScale({s, s, s});
    SetHits(true);
    ChoseIsTrue();
    if (auto screen = LevelScreen::Current()) {
        screen->PlayAgainOver();
    }
}

void AnimalCollect::ChoseIsTrue() {
    const auto parent = gameObject().parent();
    iStrrue = parent && parent->name() == PlayNames::kBoard;
}

void AnimalCollect::ISDrag() {
    Words = Such;
    SetCellColliders(true);
}

}  // namespace game
