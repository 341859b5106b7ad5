#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/src/Raster.h"

namespace levelgen {

// One filled shape of a picture.
struct Layer {
    Shape shape;
    Rgba colour;
    double softness = 1.0;
};

// A picture made of layers painted in order, and the box it needs.
struct Part {
    std::string name;
    std::string bone;
    std::vector<Layer> layers;

    void Add(const Shape& shape, Rgba colour, double softness = 1.0) {
        layers.push_back({shape, colour, softness});
    }
    // The shape with a soft darker rim around it.
    void AddOutlined(const Shape& shape, Rgba fill, Rgba rim, double rimWidth = 1.6) {
        layers.push_back({shape.Grown(rimWidth), rim, 1.2});
        layers.push_back({shape, fill, 1.0});
    }
    Bounds Box() const {
        Bounds box = layers.front().shape.Box();
        for (const Layer& layer : layers) {
            box = box.United(layer.shape.Box());
        }
        return box;
    }
    void PaintOn(Canvas& canvas) const {
        for (const Layer& layer : layers) {
            canvas.Fill(layer.shape, layer.colour, layer.softness);
        }
    }
};

}  // namespace levelgen
