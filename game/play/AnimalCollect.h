#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace eng {
class Button;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

// One animal piece: a tap turns it a quarter turn clockwise, a drag carries it over the board,
// and the release snaps it onto the block under the pointer when every cell lands on a free
// block, or sends it back to its tray slot. A placed piece is fixed until the undo mode frees it.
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

    // Whether a cell whose centre lies at this world point may be placed: inside a block and
    // inside no other enabled collider (an obstacle or a placed piece's cell).
    bool CellFits(eng::Vec2 worldCentre) const;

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

  private:
    void TintCells(float alpha);
    void SetCellColliders(bool enabled);
    void SetHits(bool on);
    void MovePivotTo(eng::Vec2 screen);
    bool UndoModeOn() const;
    void ReturnToTray();
};

}  // namespace game

#include "engine/core/TypeBuilder.h"
