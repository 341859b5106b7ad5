#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace game {

// A simpler level button: hands its "ID" label's number to the level screen as a message. It
// sets no level and charges no energy.
class SelectButton : public eng::Behaviour {
  public:
    static inline eng::Ref<SelectButton> instance;  // the first one that woke, while alive

    std::string_view TypeName() const override { return "SelectButton"; }

    void Awake() override;
    void Start() override { InIt(); }

    void InIt();
    void OnplayClicked();

    template <class B>
    static void Describe(eng::TypeBuilder<B>& type) {
        type.Field("ID", &SelectButton::ID)
            .Operation("OnplayClicked", &SelectButton::OnplayClicked);
    }

    int ID = 0;
};

}  // namespace game
