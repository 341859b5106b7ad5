/*
 * Writes an animal's piece template as JSON and turns such a document back into a grid shape.
 * Build places one child per body cell and then the animal, while Read walks the same layout in
 * reverse and throws at the first rule it finds broken. The two functions share no state and meet
 * only in the document, so names, child order, anchors and units have to change in both together.
 * SkeletonPath takes the skeleton path from the last child and leaves the checking to Read.
 */
#include "tools/levelgen/src/PieceTemplate.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;
constexpr double kCell = AnimalArt::kCellUnits;

// Both anchors get the same point, so sizeDelta is the whole size of the rectangle, which is how
// Read uses it. The anchor is copied twice and the other arguments are moved in. Keys come out in
// the order they are assigned here, because ordered_json keeps insertion order.
Json Rect(Json anchor, Json pivot, Json position, Json size) {
    Json rect;
    rect["anchorMin"] = anchor;
    rect["anchorMax"] = anchor;
    rect["pivot"] = std::move(pivot);
    rect["anchoredPosition"] = std::move(position);
    rect["sizeDelta"] = std::move(size);
    rect["rotation"] = 0;
    rect["scale"] = Json::array({1, 1, 1});
    return rect;
}

// Checks the key, the array, its length and the element's type in that order, since the const
// operator[] of the JSON library needs a key that exists. The text in where opens the message, so
// the caller passes the piece or child it is looking at.
double Number(const Json& node, const char* key, std::size_t index, const std::string& where) {
    if (!node.contains(key) || !node[key].is_array() || node[key].size() <= index ||
        !node[key][index].is_number()) {
        throw std::runtime_error(where + ": rect \"" + key + "\" is missing or not numbers");
    }
    return node[key][index].get<double>();
}

// Absorbs rounding from fractions stored as decimal text. The margin is 0.01 of whatever is
// compared: layout units for sizes and positions, but hundredths of a cell for the grid
// coordinates in Read.
bool Near(double a, double b) {
    return std::abs(a - b) < 0.01;
}

}  // namespace

// The body's columns and rows give the root's size, and every child is placed from the root's
// lower-left corner. The body's pivot cell has to be one of its cells, because it is written as a
// child without being looked up in the list.
Json PieceTemplate::Build(const AnimalArt& art) {
    const AnimalBody& body = art.body;
    const double width = body.columns * kCell;
    const double height = body.rows * kCell;
    Json root;
    root["name"] = art.entry.name;
    root["active"] = true;
    // The pivot is stored as a fraction of the root's size and points at the middle of the pivot
    // cell. With 3 columns and pivot.x = 1 it is 1.5 / 3 = 0.5; Read multiplies that by the width
    // of 144 and gets 72, the x at which the loop below places "Image".
    root["rect"] =
        Rect(Json::array({0.5, 0.5}),
             Json::array({(body.pivot.x + 0.5) / body.columns, (body.pivot.y + 0.5) / body.rows}),
             Json::array({0, 0}), Json::array({width, height}));
    root["components"] =
        Json::array({{{"type", "AnimalCollect"}},
                     {{"type", "Button"}},
                     {{"type", "CanvasGroup"}},
                     {{"type", "AudioSource"}, {"clip", "Audio/Snap"}, {"playOnAwake", false}}});
    // The pivot cell is "Image" and comes first; the others follow in the body's order.
    std::vector<GridCell> ordered{body.pivot};
    // The pivot cell is already in the list, so it is skipped here; a second copy would make Read
    // fail with two cells in one place.
    for (const GridCell cell : body.cells) {
        if (cell != body.pivot) {
            ordered.push_back(cell);
        }
    }
    Json children = Json::array();
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const GridCell cell = ordered[i];
        Json child;
        child["name"] = i == 0 ? std::string("Image") : "Image" + std::to_string(i);
        child["active"] = true;
        // The 0.5 moves from the cell's corner to its middle, matching the child's own pivot of
        // (0.5, 0.5). Cell (2, 0) lands at (120, 24) with 48-unit cells.
        child["rect"] = Rect(Json::array({0, 0}), Json::array({0.5, 0.5}),
                             Json::array({(cell.x + 0.5) * kCell, (cell.y + 0.5) * kCell}),
                             Json::array({kCell, kCell}));
        child["components"] = Json::array({{{"type", "Image"},
                                            {"sprite", "Texture/Piece/Cell"},
                                            {"color", Json::array({1, 1, 1, 0})}}});
        children.push_back(child);
    }
    const Vec2 centre = art.Centre();
    Json animal;
    animal["name"] = "Animale";
    animal["active"] = true;
    animal["rect"] =
        Rect(Json::array({0, 0}), Json::array({0.5, 0.5}), Json::array({centre.x, centre.y}),
             Json::array({art.Width(), art.Height()}));
    animal["components"] =
        Json::array({{{"type", "AnimalSkeleton"},
                      {"skeletonData", "AnimationModel/" + art.entry.name + "/Skeleton"},
                      {"timeScale", 1},
                      {"loop", true},
                      {"startingAnimation", "Standby"}}});
    // The animal goes in after all the cells, because Read and SkeletonPath both expect it as the
    // last child.
    children.push_back(animal);
    root["children"] = children;
    return root;
}

// The root's name is read first so that later messages can say which piece is wrong. After the
// root's size and pivot, one pass over the children collects the cells and checks each against
// those gathered before it. The pivot cell is recognised by its exact name, not by its position in
// the list.
PieceShape PieceTemplate::Read(const Json& doc) {
    if (!doc.is_object() || !doc.contains("name") || !doc["name"].is_string()) {
        throw std::runtime_error("the template root has no name");
    }
    const std::string rootName = doc["name"].get<std::string>();
    // The match is a case-sensitive substring search, so a name such as "Cat" is refused because
    // of "Ca".
    for (const char* reserved : {"Ca", "Kua", "Imag", "Animale"}) {
        if (rootName.find(reserved) != std::string::npos) {
            throw std::runtime_error("piece '" + rootName + "': the name contains \"" + reserved +
                                     "\", which the board reserves");
        }
    }
    if (!doc.contains("rect") || !doc["rect"].is_object()) {
        throw std::runtime_error("piece '" + rootName + "': the root has no rect");
    }
    const Json& rect = doc["rect"];
    // The pivot fraction is turned into units from the root's lower-left corner, the same origin
    // the cells use, so it can be compared directly with a cell's position.
    const double width = Number(rect, "sizeDelta", 0, rootName);
    const double height = Number(rect, "sizeDelta", 1, rootName);
    const Vec2 pivot{Number(rect, "pivot", 0, rootName) * width,
                     Number(rect, "pivot", 1, rootName) * height};
    if (!doc.contains("children") || !doc["children"].is_array() || doc["children"].empty()) {
        throw std::runtime_error("piece '" + rootName + "': no cells");
    }
    const Json& children = doc["children"];
    std::vector<GridCell> cells;
    std::optional<GridCell> pivotCell;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Json& child = children[i];
        const std::string name = child.value("name", std::string());
        const std::string where = "piece '" + rootName + "', child '" + name + "'";
        const bool last = i + 1 == children.size();
        if (name == "Animale") {
            if (!last) {
                throw std::runtime_error(where + ": \"Animale\" must be the last child");
            }
            continue;
        }
        if (last) {
            throw std::runtime_error("piece '" + rootName +
                                     "': the last child must be \"Animale\"");
        }
        // Any name containing "Imag" counts as a cell, so the numbers after "Image" need not be
        // consecutive.
        if (name.find("Imag") == std::string::npos) {
            throw std::runtime_error(where + ": a cell's name must contain \"Imag\"");
        }
        if (!child.contains("rect") || !child["rect"].is_object()) {
            throw std::runtime_error(where + ": the cell has no rect");
        }
        const Json& cellRect = child["rect"];
        if (!Near(Number(cellRect, "sizeDelta", 0, where), kCell) ||
            !Near(Number(cellRect, "sizeDelta", 1, where), kCell)) {
            throw std::runtime_error(where + ": a cell must be 48 × 48 units");
        }
        // With an anchor anywhere else, anchoredPosition would be measured from another point and
        // the grid arithmetic below would give wrong cells.
        for (const char* anchor : {"anchorMin", "anchorMax"}) {
            if (!Near(Number(cellRect, anchor, 0, where), 0) ||
                !Near(Number(cellRect, anchor, 1, where), 0)) {
                throw std::runtime_error(where +
                                         ": a cell is anchored at the root's lower-left corner");
            }
        }
        const double cx = Number(cellRect, "anchoredPosition", 0, where);
        const double cy = Number(cellRect, "anchoredPosition", 1, where);
        // Undoes the half-cell shift of Build: a centre at 120 gives (120 - 24) / 48 = 2, while
        // 130 gives about 2.21 and is refused.
        const double gx = (cx - kCell / 2) / kCell;
        const double gy = (cy - kCell / 2) / kCell;
        if (!Near(gx, std::round(gx)) || !Near(gy, std::round(gy))) {
            throw std::runtime_error(where + ": the cell is not on the 48-unit grid");
        }
        // Rounding comes after the grid test, so it only removes noise within the tolerance. From
        // here on cells are integers and the duplicate search can compare exactly.
        const GridCell cell{static_cast<int>(std::lround(gx)), static_cast<int>(std::lround(gy))};
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) {
            throw std::runtime_error(where + ": two cells in one place");
        }
        cells.push_back(cell);
        if (name == "Image") {
            if (pivotCell) {
                throw std::runtime_error(where + ": two cells named \"Image\"");
            }
            pivotCell = cell;
            // Both sides are in units from the same corner. The shape is built around this cell,
            // so a root pivot elsewhere would disagree with the shape Read returns.
            if (!Near(pivot.x, cx) || !Near(pivot.y, cy)) {
                throw std::runtime_error("piece '" + rootName +
                                         "': the root's pivot is not at the centre of \"Image\"");
            }
        }
    }
    if (children.back().value("name", std::string()) != "Animale") {
        throw std::runtime_error("piece '" + rootName + "': the last child must be \"Animale\"");
    }
    if (!pivotCell) {
        throw std::runtime_error("piece '" + rootName + "': no cell named \"Image\"");
    }
    return PieceShape::FromCells(cells, *pivotCell);
}

// Expects a document that Read has accepted, because it takes the last child without checking that
// there is one or what it is called. The first AnimalSkeleton component decides, and one without
// skeletonData gives an empty string.
std::string PieceTemplate::SkeletonPath(const Json& doc) {
    const Json& animal = doc["children"].back();
    for (const Json& component : animal.value("components", Json::array())) {
        if (component.value("type", std::string()) == "AnimalSkeleton") {
            return component.value("skeletonData", std::string());
        }
    }
    throw std::runtime_error("piece '" + doc.value("name", std::string()) +
                             "': \"Animale\" has no AnimalSkeleton");
}

}  // namespace levelgen
