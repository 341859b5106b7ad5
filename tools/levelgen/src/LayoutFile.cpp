/*
 * Writes a level plan as a layout document and reads such a document back into elements. Build
 * collects named attachments in one list and derives both "slots" and the default skin from it, so
 * the two agree; Parse takes its elements from the skin alone. StyleFor varies the origin, the
 * number format and the extra keys by level number, and Parse accepts each of these forms. When
 * Parse fails it throws LayoutError with the element's name, or an empty name if the document as a
 * whole is at fault, and returns no partial layout.
 */
#include "tools/levelgen/src/LayoutFile.h"

#include <charconv>
#include <cmath>
#include <set>

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

// Board positions are whole numbers; they are written as such.
Json Number(double value, bool asText) {
    // As text the value is always rounded, halves away from zero, so 12.5 becomes "13". As a
    // number it loses only an empty fraction: 12.0 is written as 12, and 12.5 stays 12.5.
    const auto whole = static_cast<long long>(std::llround(value));
    if (asText) {
        return std::to_string(whole);
    }
    if (static_cast<double>(whole) == value) {
        return whole;
    }
    return value;
}

Json Attachment(double x, double y, double width, double height, bool xyAsText, bool sizeAsText) {
    Json a;
    a["x"] = Number(x, xyAsText);
    a["y"] = Number(y, xyAsText);
    a["width"] = Number(width, sizeAsText);
    a["height"] = Number(height, sizeAsText);
    return a;
}

float ReadNumber(const Json& value, const std::string& element, const std::string& key) {
    std::string text;
    if (value.is_number()) {
        text = value.dump();
    } else if (value.is_string()) {
        text = value.get<std::string>();
    } else {
        throw LayoutError(element, "element '" + element + "': \"" + key +
                                       "\" is neither a number nor numeric text");
    }
    float parsed = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // The text must be used up to its end, so "12px" fails, as does a value outside the range of
    // float. from_chars ignores the locale and takes neither leading blanks nor a plus sign.
    const auto [rest, error] = std::from_chars(begin, end, parsed);
    if (error != std::errc() || rest != end) {
        throw LayoutError(element, "element '" + element + "': \"" + key + "\" value '" + text +
                                       "' is not a number");
    }
    return parsed;
}

}  // namespace

LayoutFile::Style LayoutFile::StyleFor(int level) {
    Style style;
    // Integer division groups the levels in tens: 1 to 10 have the origin in the corner, 11 to 20
    // in the centre, 21 to 30 in the corner again. Numbers as text come at levels 4, 13 and 22,
    // the extra keys at 7, 17 and 27, and level 67 has both.
    style.originAtCentre = ((level - 1) / 10) % 2 == 1;
    style.numbersAsText = level % 9 == 4;
    style.withCanClick = level % 10 == 7;
    return style;
}

std::string LayoutFile::BlockName(GridCell cell) {
    return "Kuai_" + std::to_string(cell.x) + "_" + std::to_string(cell.y);
}

Json LayoutFile::Build(const LevelPlan& plan, const Style& style) {
    const double width = PictureWidth(plan);
    const double height = PictureHeight(plan);
    const double originX = style.originAtCentre ? width / 2 : 0;
    const double originY = style.originAtCentre ? height / 2 : 0;
    // The centre of a cell: the margin, the cells before it and half a cell, less the origin. With
    // the origin in the centre, cells to the left of it or below it get negative positions.
    auto at = [&](GridCell c) {
        return std::pair{kMargin + kCell * c.x + kCell / 2.0 - originX,
                         kMargin + kCell * c.y + kCell / 2.0 - originY};
    };
    std::vector<std::pair<std::string, Json>> slots;
    slots.push_back({"Background", Attachment(width / 2 - originX, height / 2 - originY, width,
                                              height, false, false)});
    Json frame = Attachment(width / 2 - originX, height / 2 - originY, plan.columns * kCell,
                            plan.rows * kCell, false, style.numbersAsText);
    // Parse treats an empty "Parent" like none, so the frame stays a top-level element.
    if (style.withCanClick) {
        frame["CanClick"] = false;
        frame["Parent"] = "";
    }
    slots.push_back({"Frame", frame});
    // Blocks row by row from the top, as the board is read.
    std::vector<GridCell> blocks = plan.blocks;
    std::sort(blocks.begin(), blocks.end(),
              [](GridCell a, GridCell b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    // Moves on only when numbers are written as text, since && skips the increment otherwise.
    // Blocks 0, 3, 6 and so on then have their positions as text and the others as numbers, while
    // the sizes are text for each block.
    int index = 0;
    for (const GridCell block : blocks) {
        const auto [x, y] = at(block);
        const bool text = style.numbersAsText && index++ % 3 == 0;
        slots.push_back(
            {BlockName(block), Attachment(x, y, kCell, kCell, text, style.numbersAsText)});
    }
    for (const PlannedObstacle& obstacle : plan.obstacles) {
        const auto [x, y] = at(obstacle.at);
        slots.push_back(
            {obstacle.name, Attachment(x, y, kCell, kCell, false, style.numbersAsText)});
    }

    Json doc;
    doc["skeleton"] = {{"width", width}, {"height", height}, {"images", "./"}};
    doc["bones"] = Json::array({{{"name", "root"}}});
    Json slotList = Json::array();
    for (const auto& [name, attachment] : slots) {
        slotList.push_back({{"name", name}, {"bone", "root"}, {"attachment", name}});
    }
    doc["slots"] = slotList;
    Json skin;
    // The slot and its attachment share one name, the same that "attachment" refers to above. A
    // name used twice would overwrite the earlier entry here.
    for (const auto& [name, attachment] : slots) {
        skin[name][name] = attachment;
    }
    doc["skins"]["default"] = skin;
    return doc;
}

Layout LayoutFile::Parse(std::string_view text) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw LayoutError("", std::string("not JSON: ") + e.what());
    }
    if (!doc.is_object() || !doc.contains("skins") || !doc["skins"].is_object()) {
        throw LayoutError("", "no \"skins\" object");
    }
    const Json& skins = doc["skins"];
    if (!skins.contains("default") || !skins["default"].is_object()) {
        throw LayoutError("", "no \"skins\".\"default\" object");
    }
    Layout layout;
    std::set<std::string> topLevel;
    for (const auto& [slot, attachments] : skins["default"].items()) {
        if (!attachments.is_object()) {
            throw LayoutError(slot, "element '" + slot + "': the slot is not an object");
        }
        for (const auto& [attachmentName, member] : attachments.items()) {
            if (!member.is_object()) {
                throw LayoutError(slot, "element '" + slot + "': attachment '" + attachmentName +
                                            "' is not an object");
            }
            LayoutElement element;
            element.name = slot;
            if (member.contains("Parent")) {
                if (!member["Parent"].is_string()) {
                    throw LayoutError(slot, "element '" + slot + "': \"Parent\" is not text");
                }
                element.parent = member["Parent"].get<std::string>();
            }
            for (const auto& [key, field] :
                 {std::pair{"x", &element.x}, std::pair{"y", &element.y},
                  std::pair{"width", &element.width}, std::pair{"height", &element.height}}) {
                // An absent key is no error: the field keeps the value that LayoutElement starts
                // with.
                if (member.contains(key)) {
                    *field = ReadNumber(member[key], slot, key);
                }
            }
            if (member.contains("CanClick")) {
                if (!member["CanClick"].is_boolean()) {
                    throw LayoutError(slot,
                                      "element '" + slot + "': \"CanClick\" is not a boolean");
                }
                element.canClick = member["CanClick"].get<bool>();
                element.hasCanClick = true;
            }
            // Elements with a parent go to a list of their own before the duplicate test, so one
            // slot may hold several of them.
            if (!element.parent.empty()) {
                layout.children.push_back(element);
                continue;
            }
            // Reached when one slot holds two attachments without a parent, as both would become
            // top-level elements of the same name.
            if (!topLevel.insert(slot).second) {
                throw LayoutError(slot, "element '" + slot + "' appears twice");
            }
            layout.elements.push_back(element);
        }
    }
    return layout;
}

}  // namespace levelgen
