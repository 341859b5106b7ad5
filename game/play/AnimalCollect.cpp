/*
 * Runs one animal piece from the tray to the board and back. InIt records the piece's home in the
 * tray and prepares its colliders, canvases and tap listener; after that a tap turns it and the
 * drag handlers carry it. OnDrag previews the landing and OnEndDrag decides it by the same
 * LandingFor, then calls Snap or ReturnToTray. Both of those set the parent first and then derive
 * iStrrue from it; once that is true, taps and drags are ignored.
 */
#include "game/play/AnimalCollect.h"

#include "engine/anim/AnimalSkeleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameStage.h"
#include "game/play/LevelMap.h"
#include "game/play/LevelScreen.h"
#include "game/play/PlayNames.h"
#include "game/shell/ClickSound.h"
#include "game/shell/SaveKeys.h"

namespace game {
namespace {

// The piece's parent (the tray container) sits four levels below the level screen's root.
constexpr int kScreenRootAncestor = 5;
// Full white, as the cell tints are given (the drawing clamps the channels).
constexpr float kWhite = 255;

}  // namespace

void AnimalCollect::Start() {
    InIt();
}

void AnimalCollect::InIt() {
    // With too few ancestors this ends null and _board stays unset; LandingFor then returns an
    // empty Landing for any point.
    eng::Ref<eng::GameObject> ancestor = gameObjectRef();
    for (int i = 0; i < kScreenRootAncestor && ancestor; ++i) {
        ancestor = ancestor->parent();
    }
    if (ancestor) {
        _board = ancestor->FindChild(PlayNames::kBoard);
    }
    // The home that ReturnToTray and GlideBack restore, so it must be read before the first drag
    // changes the parent, position or scale.
    FirstTransfrom = transform().localPosition();
    FirstParent = gameObject().parent();
    trayScale_ = transform().localScale();

    const std::size_t n = gameObject().childCount();
    // One slot fewer than there are children, leaving out the last: five children give four slots.
    // A slot whose child is not a cell stays null, which is why loops over Such test each entry.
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
        // Off while in the tray, so that the piece does not show up in physics queries about the
        // board; ISDrag switches them on after a snap.
        collider->SetEnabled(false);
    }
    Animale = gameObject().FindChild(PlayNames::kAnimal);
    // The animal needs its own canvas to be sorted apart from the piece's cells.
    if (Animale && !Animale->GetComponent<eng::Canvas>()) {
        Animale->AddComponent<eng::Canvas>();
    }
    // A canvas of the piece's own lifts it above the board while carried; inline otherwise,
    // and hit-tested like the rest of the tray.
    canvas_ = GetComponent<eng::Canvas>();
    if (!canvas_) {
        canvas_ = gameObject().AddComponent<eng::Canvas>();
    }
    if (!GetComponent<eng::GraphicRaycaster>()) {
        gameObject().AddComponent<eng::GraphicRaycaster>();
    }
    Animal = GetComponent<eng::Button>();
    ClickSound::AttachTo(gameObjectRef());
    if (Animal) {
        // The listener holds a checked reference, so a click after the component is gone does
        // nothing.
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

// One tap is one clockwise quarter turn. A carried or placed piece keeps its orientation, and so
// does one tapped while undo mode is on.
void AnimalCollect::TroundPoist() {
    if (iStrrue || IsDragging || UndoModeOn()) {
        return;
    }
    transform().Rotate(-90);
}

void AnimalCollect::OnPointerEnter(eng::PointerEventData& /*eventData*/) {}

void AnimalCollect::OnPointerExit(eng::PointerEventData& /*eventData*/) {}

// Sets only the cells' opacity in effect, as the colour stays white: half while carried, 0 after
// release.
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

// Off while carried, so that the pointer finds what lies under the piece. Otherwise it could hit
// the piece itself, which hangs under the board during a drag, and LandingFor would take the tray
// for the board.
void AnimalCollect::SetHits(bool on) {
    if (auto group = GetComponent<eng::CanvasGroup>()) {
        group->SetBlocksRaycasts(on);
    }
}

// Pointer coordinates are used directly as world coordinates, with z held at 0.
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
    // Caught again while gliding back: the drag takes over from wherever it is.
    eng::KillTweens(eng::Ref<eng::Component>(transform().SelfRef<eng::Transform>()));
    // One cell's collider stands for all of them, as SetCellColliders switches them together.
    if (auto face = gameObject().FindChild(PlayNames::kFaceCell)) {
        auto collider = face->GetComponent<eng::BoxCollider2D>();
        if (collider && collider->enabled()) {
            SetCellColliders(false);
        }
    }
    TintCells(0.5f);
    SetHits(false);
    // Tray scale gives way to board scale, so that the carried cells match the blocks they are
    // compared with; Snap uses the same value.
    const float s = PieceFit::DragScale();
    transform().SetLocalScale({s, s, 1});
    if (Animale) {
        if (auto skeleton = Animale->GetComponent<eng::AnimalSkeleton>()) {
            skeleton->Initialize(false);
        }
    }
    Carry(true);
    MovePivotTo(eventData.position);
}

void AnimalCollect::OnDrag(eng::PointerEventData& eventData) {
    if (iStrrue) {
        return;
    }
    IsDragging = true;
    // Moved under the board on the first drag step only; later steps find the parent already
    // right.
    if (_board && gameObject().parent() != _board) {
        gameObject().SetParent(_board, true);
    }
    MovePivotTo(eventData.position);
    // Uses the same test as the release, so the preview shows where letting go at this point would
    // put the piece.
    preview_.Show(LandingFor(eventData.position, eventData.pointerCurrentRaycast.gameObject));
}

Landing AnimalCollect::LandingFor(eng::Vec2 point, const eng::Ref<eng::GameObject>& under) const {
    // Only a release over the board itself counts: not over the tray, the bars or a panel
    // that lies over the board.
    bool overBoard = false;
    // Climbs from the object under the pointer, itself included; nothing under the pointer means
    // no landing.
    for (auto node = under; node && _board; node = node->parent()) {
        overBoard = overBoard || node == _board;
    }
    return overBoard ? PieceFit::At(*this, point) : Landing{};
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
    preview_.Clear();
    // Decided where the piece will lie, at the release point: the pointer may have moved since
    // the last drag step (a move and the release in one frame).
    const Landing landing =
        LandingFor(eventData.position, eventData.pointerCurrentRaycast.gameObject);
    if (landing.fits) {
        Snap(landing);
        return;
    }
    ReturnToTray();
}

void AnimalCollect::Snap(const Landing& landing) {
    // Must come before the placed order is set below: it puts back the animal's saved sorting and
    // would overwrite it.
    Carry(false);
    if (Animale) {
        if (auto canvas = Animale->GetComponent<eng::Canvas>()) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(kPlacedAnimalOrder);
        }
    }
    SetHits(true);
    // A release without a drag step before it can still find the piece in the tray. The parent
    // must be the board before the block's local position is copied, or the numbers would refer to
    // another space.
    if (gameObject().parent() != _board) {
        gameObject().SetParent(_board, true);
    }
    const float s = PieceFit::DragScale();
    transform().SetLocalScale({s, s, 1});
    transform().SetLocalPosition(landing.block->transform().localPosition());
    ISDrag();
    // Reads the parent, so it has to follow the move to the board; from here on the piece is
    // locked.
    ChoseIsTrue();
    PlaySnapSound();
    Settle();
    if (auto screen = LevelScreen::Current()) {
        screen->PlayAgainOver();
    }
}

void AnimalCollect::ReturnToTray() {
    // Taken before the parent changes, since the glide starts from where the player let go.
    const eng::Vec3 from = transform().position();
    gameObject().SetParent(FirstParent, false);
    transform().SetLocalPosition(FirstTransfrom);
    // Back at the size it had in the tray, like its neighbours, on every layout.
    transform().SetLocalScale(trayScale_);
    SetHits(true);
    // The parent is the tray again, so this leaves iStrrue false and the piece can be picked up
    // once more.
    ChoseIsTrue();
    GlideBack(from);
    if (auto screen = LevelScreen::Current()) {
        screen->PlayAgainOver();
    }
}

// Switching on remembers the animal canvas's sorting, switching off puts the remembered values
// back. The animal goes one order above the piece, so that it is not hidden by its own cells.
void AnimalCollect::Carry(bool on) {
    // Carried, the piece lets the lit blocks under it show through.
    if (auto group = GetComponent<eng::CanvasGroup>()) {
        group->SetAlpha(on ? kCarriedAlpha : 1);
    }
    if (canvas_) {
        canvas_->SetOverrideSorting(on);
        canvas_->SetSortingOrder(on ? kCarriedOrder : 0);
    }
    const auto animal = Animale ? Animale->GetComponent<eng::Canvas>() : eng::Ref<eng::Canvas>{};
    if (!animal) {
        return;
    }
    if (on) {
        animalSorted_ = animal->overrideSorting();
        animalOrder_ = animal->sortingOrder();
        animal->SetOverrideSorting(true);
        animal->SetSortingOrder(kCarriedOrder + 1);
    } else {
        animal->SetOverrideSorting(animalSorted_);
        animal->SetSortingOrder(animalOrder_);
    }
}

// The piece is back in its slot as far as the game is concerned; only its drawing glides
// there, above the tray's edge, so that the player sees where it went.
void AnimalCollect::GlideBack(eng::Vec3 fromWorld) {
    // Without a tween system or a home parent the piece simply stays in its slot, and its carried
    // look ends at once.
    if (world().TryService<eng::TweenSystem>() == nullptr || !FirstParent) {
        Carry(false);
        return;
    }
    const auto target = transform().SelfRef<eng::Transform>();
    // The tween runs in the parent's space, so the release point is converted first: with an
    // unscaled, unturned parent at x 100, a release at x 300 starts the glide at 200.
    const eng::Vec3 start = FirstParent->transform().InverseTransformPoint(fromWorld);
    target->SetLocalPosition(start);
    auto self = SelfRef<AnimalCollect>();
    eng::TweenVec3(
        eng::Ref<eng::Component>(target), [target] { return target->localPosition(); },
        [target](eng::Vec3 p) { target->SetLocalPosition(p); }, FirstTransfrom, kGlideSeconds)
        .OnComplete([self] {
            // A drag begun in the meantime needs the carried look, so a finishing glide must not
            // take it away.
            if (self && !self->IsDragging) {
                self->Carry(false);
            }
        });
}

void AnimalCollect::Settle() {
    if (!Animale || world().TryService<eng::TweenSystem>() == nullptr) {
        return;
    }
    const auto target = Animale->transform().SelfRef<eng::Transform>();
    // A settle still running would write the same scale as the new one, so it is stopped first.
    eng::KillTweens(eng::Ref<eng::Component>(target));
    target->SetLocalScale({kSettleFrom, kSettleFrom, 1});
    // OutBack overshoots full size slightly before coming to rest, which gives the landing its
    // bounce.
    eng::TweenScale(target, 1.0f, kSettleSeconds).SetEase(eng::Ease::OutBack);
}

void AnimalCollect::PlaySnapSound() {
    if (auto player = GetComponent<eng::AudioSource>()) {
        player->loop = false;
        player->Play();
    }
}

// Compares the parent's name, not _board itself, so the result is only right once the parent has
// been set.
void AnimalCollect::ChoseIsTrue() {
    const auto parent = gameObject().parent();
    iStrrue = parent && parent->name() == PlayNames::kBoard;
}

void AnimalCollect::ISDrag() {
    // Keeps the cell list as placed, empty slots included, then makes the cells count as occupying
    // the board in physics queries.
    Words = Such;
    SetCellColliders(true);
}

}  // namespace game
