/*
 * Keeps the blocks now lit together with the colour each had before. Show collects the images of a
 * fitting landing, leaves an unchanged set alone, and otherwise clears the old set before lighting
 * the new one. Clear gives the saved colours back and forgets them.
 */
#include "game/play/DropPreview.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/play/PieceFit.h"

namespace game {

void DropPreview::Show(const Landing& landing) {
    if (!landing.fits) {
        Clear();
        return;
    }
    std::vector<eng::Ref<eng::Image>> wanted;
    for (const auto& block : landing.covered) {
        if (auto image = block ? block->GetComponent<eng::Image>() : eng::Ref<eng::Image>{}) {
            wanted.push_back(image);
        }
    }
    const bool same =
        wanted.size() == lit_.size() &&
        std::equal(wanted.begin(), wanted.end(), lit_.begin(),
                   [](const auto& image, const auto& entry) { return image == entry.first; });
    if (same) {
        return;
    }
    // Clearing must come before the colours are saved: a block in both the old and new set would
    // otherwise have kLit stored as its own.
    Clear();
    for (const auto& image : wanted) {
        lit_.emplace_back(image, image->color());
        image->SetColor(kLit);
    }
}

void DropPreview::Clear() {
    for (const auto& [image, colour] : lit_) {
        if (image) {
            image->SetColor(colour);
        }
    }
    lit_.clear();
}

std::vector<eng::Ref<eng::GameObject>> DropPreview::lit() const {
    std::vector<eng::Ref<eng::GameObject>> out;
    for (const auto& entry : lit_) {
        if (entry.first) {
            out.push_back(entry.first->gameObjectRef());
        }
    }
    return out;
}

}  // namespace game
