#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "game/play/DropPreview.h"
#include "game/play/PieceFit.h"

namespace eng {
class Button;
class Canvas;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

// One animal piece: a tap turns it a quarter turn clockwise, a drag carries it over the board,
// and the release snaps its pivot onto the block under the pointer and keeps it there when every
// cell lands on a free block, or sends it back to its tray slot. A placed piece is fixed until
// the undo mode frees it.
class AnimalCollect : public eng::Behaviour,
                      public eng::PointerEnterHandler,
                      public eng::PointerExitHandler,
                      public eng::BeginDragHandler,
                      public eng::DragHandler,
                      public eng::EndDragHandler {
  public:
    std::string_view TypeName() const override { return "AnimalCollect"; }

    void Start() override;

    void OnPointerEnter(eng::PointerEventData& eventData) override;
    void OnPointerExit(eng::PointerEventData& eventData) override;
    void OnBeginDrag(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;
    void OnEndDrag(eng::PointerEventData& eventData) override;

    void InIt();
    void TroundPoist();
    void ChoseIsTrue();
    void ISDrag();

    // Where a release of this piece at a screen point, over `under` (the topmost object there),
    // would land. Over anything but the board it lands nowhere.
    Landing LandingFor(eng::Vec2 point, const eng::Ref<eng::GameObject>& under) const;
    // The blocks lit while dragging.
    const DropPreview& preview() const { return preview_; }

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Operation("TroundPoist", &AnimalCollect::TroundPoist)
            .Operation("ChoseIsTrue", &AnimalCollect::ChoseIsTrue)
            .Operation("ISDrag", &AnimalCollect::ISDrag);
    }

    eng::Ref<eng::GameObject> _board;
    eng::Vec3 FirstTransfrom;
    eng::Ref<eng::GameObject> FirstParent;
    bool IsDragging = false;
    std::vector<eng::Ref<eng::GameObject>> Such;
    std::vector<eng::Ref<eng::GameObject>> Words;
    eng::Ref<eng::Button> Animal;
    eng::Ref<eng::GameObject> Animale;
    bool iStrrue = false;

    // Drawing orders while the piece is carried: above the board and every placed animal,
    // below the tips and the end-of-level panels.
    static constexpr int kCarriedOrder = 2;
    static constexpr int kPlacedAnimalOrder = 1;
    static constexpr float kCarriedAlpha = 0.8f;
    static constexpr float kGlideSeconds = 0.25f;
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr float kSettleFrom = 1.12f;

  private:
    void TintCells(float alpha);
    void SetCellColliders(bool enabled);
    void SetHits(bool on);
    void MovePivotTo(eng::Vec2 screen);
    bool UndoModeOn() const;
    void Snap(const Landing& landing);
    void ReturnToTray();
    void Carry(bool on);
    void GlideBack(eng::Vec3 fromWorld);
    void Settle();
    void PlaySnapSound();

    DropPreview preview_;
    eng::Ref<eng::Canvas> canvas_;
    // The animal's own sorting before a drag, restored when the piece goes back to the tray.
    bool animalSorted_ = false;
    int animalOrder_ = 0;
    eng::Vec3 trayScale_{1, 1, 1};
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
