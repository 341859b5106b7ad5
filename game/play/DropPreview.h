#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

namespace game {

struct Landing;

// Lights the blocks a piece would cover, and only while it would stay there: a player sees
// before letting go whether the drop takes. Lit blocks get back their own colour when cleared.
class DropPreview {
  public:
    // The secondary mint of the palette, over the block's own picture.
    static constexpr eng::Color kLit{0.498f, 0.82f, 0.682f, 1};

    DropPreview() = default;
    DropPreview(const DropPreview&) = delete;
    DropPreview& operator=(const DropPreview&) = delete;
    ~DropPreview() { Clear(); }

    // Lights the landing's blocks when it fits; clears the preview when it does not.
    void Show(const Landing& landing);
    void Clear();
    std::vector<eng::Ref<eng::GameObject>> lit() const;

  private:
    std::vector<std::pair<eng::Ref<eng::Image>, eng::Color>> lit_;
};

}  // namespace game
