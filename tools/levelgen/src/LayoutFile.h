#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levelgen/src/LevelPlan.h"

namespace levelgen {

// One element of a level layout, as the game reads it.
struct LayoutElement {
    std::string name;  // the slot's name
    std::string parent;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool canClick = false;
    bool hasCanClick = false;
};

struct Layout {
    std::vector<LayoutElement> elements;  // top-level, in file order
    std::vector<LayoutElement> children;  // elements that name a parent
};

// A layout problem, naming the element (empty when the file as a whole is wrong).
class LayoutError : public std::runtime_error {
  public:
    LayoutError(std::string element, const std::string& message)
        : std::runtime_error(message), element_(std::move(element)) {}
    const std::string& Element() const { return element_; }

  private:
    std::string element_;
};

// Level layouts (Texture/MapLevel/N/JsN): skins → default → slot → attachment.
class LayoutFile {
  public:
    static constexpr int kCell = 96;
    static constexpr int kMargin = 48;

    // How a file writes its numbers, so that the parser meets every form the game accepts.
    struct Style {
        bool originAtCentre = false;  // Background at (0, 0) rather than at the picture's centre
        bool numbersAsText = false;   // some numbers written as "96"
        bool withCanClick = false;    // a CanClick member on the frame
    };

    static Style StyleFor(int level);
    // Pixel size of the board picture of a plan.
    static int PictureWidth(const LevelPlan& plan) { return plan.columns * kCell + 2 * kMargin; }
    static int PictureHeight(const LevelPlan& plan) { return plan.rows * kCell + 2 * kMargin; }
    // Block element name of a grid cell: "Kuai_3_2".
    static std::string BlockName(GridCell cell);

    static nlohmann::ordered_json Build(const LevelPlan& plan, const Style& style);
    // Reads a layout as the game does; throws LayoutError.
    static Layout Parse(std::string_view text);
};

}  // namespace levelgen
