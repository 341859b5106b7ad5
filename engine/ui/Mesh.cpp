/*
 * Keeps a triangle list, its vertices and their colours consistent enough to draw. Describe binds
 * the three lists directly, bypassing the setters, so Awake checks them together. The setters keep
 * them matched afterwards, and valid_ tells PopulateDraw whether the indices may be used. Vertices
 * have to be set before the colours and triangles that refer to them.
 */
#include "engine/ui/Mesh.h"

#include "engine/core/EngineError.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DrawContext.h"

namespace eng {

void Mesh::Check() const {
    // No colours at all is allowed; a partial list is not.
    if (!colors_.empty() && colors_.size() != vertices_.size()) {
        throw EngineError("Mesh on \"" + gameObject().Path() +
                          "\": " + std::to_string(colors_.size()) + " colours for " +
                          std::to_string(vertices_.size()) + " vertices");
    }
    if (triangles_.size() % 3 != 0) {
        throw EngineError("Mesh on \"" + gameObject().Path() +
                          "\": the triangle list is not a multiple of three");
    }
    for (const int index : triangles_) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) {
            throw EngineError("Mesh on \"" + gameObject().Path() + "\": vertex index " +
                              std::to_string(index) + " out of range");
        }
    }
}

void Mesh::Awake() {
    // Cleared first, so that a throw from Check leaves the mesh undrawn.
    valid_ = false;
    Check();
    valid_ = true;
}

void Mesh::SetVertices(std::vector<Vec2> vertices) {
    vertices_ = std::move(vertices);
    if (colors_.size() != vertices_.size()) {
        colors_.clear();
    }
    // Triangles that now point past the vertices keep the mesh undrawn until they are set again.
    valid_ = true;
    for (const int index : triangles_) {
        valid_ = valid_ && index >= 0 && static_cast<std::size_t>(index) < vertices_.size();
    }
}

void Mesh::SetColors(std::vector<Color> colors) {
    // An empty list also fails here unless there are no vertices.
    if (colors.size() != vertices_.size()) {
        throw EngineError("Mesh.SetColors on \"" + gameObject().Path() +
                          "\": " + std::to_string(colors.size()) + " colours for " +
                          std::to_string(vertices_.size()) + " vertices");
    }
    colors_ = std::move(colors);
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    // Check reads the members, so the new list goes in first. On failure the second swap restores
    // the old list, and valid_ keeps its earlier value.
    std::swap(triangles_, triangles);
    try {
        Check();
    } catch (...) {
        std::swap(triangles_, triangles);
        throw;
    }
    valid_ = true;
}

void Mesh::PopulateDraw(DrawContext& context) {
    if (!valid_) {
        return;
    }
    std::vector<std::uint32_t> indices(triangles_.begin(), triangles_.end());
    context.AddTriangles(nullptr, vertices_, {}, colors_, indices, drawColor());
}

}  // namespace eng
