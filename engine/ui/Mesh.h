#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace eng {

// Triangles with a colour per vertex, in the rect's local units (the pivot at (0, 0)). The
// graphic's colour multiplies the vertex colours.
class Mesh : public Graphic {
  public:
    std::string_view TypeName() const override { return "Mesh"; }

    const std::vector<Vec2>& vertices() const { return vertices_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    std::size_t vertexCount() const { return vertices_.size(); }

    // New vertices drop colours that no longer match their count (vertices then draw white).
    void SetVertices(std::vector<Vec2> vertices);
    // One colour per vertex; another count raises an EngineError.
    void SetColors(std::vector<Color> colors);
    // Three vertex indices a triangle; an index out of range raises an EngineError.
    void SetTriangles(std::vector<int> triangles);

    void Awake() override;
    void PopulateDraw(DrawContext& context) override;

    template <class B>
    static void Describe(TypeBuilder<B>& type) {
        Graphic::Describe(type);
        type.Field("vertices", &Mesh::vertices_)
            .Field("colors", &Mesh::colors_)
            .Field("triangles", &Mesh::triangles_);
    }

  private:
    void Check() const;

    std::vector<Vec2> vertices_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    bool valid_ = true;
};

}  // namespace eng
