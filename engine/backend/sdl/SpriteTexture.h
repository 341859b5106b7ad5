#pragma once

#include <SDL.h>

#include <memory>

namespace eng {

// A sprite's texture, kept in Sprite::rendererCache. SDL frees every texture of a renderer with
// the renderer, so the texture is destroyed here only while its renderer is alive: `owner` is a
// token that lives exactly as long as the renderer. A null texture records that the sprite could
// not be made into one, so it is not retried every frame.
class SpriteTexture {
  public:
    SpriteTexture(const std::shared_ptr<int>& owner, SDL_Texture* texture)
        : owner_(owner), texture_(texture) {}
    ~SpriteTexture() {
        if (texture_ && !owner_.expired()) {
            SDL_DestroyTexture(texture_);
        }
    }
    SpriteTexture(const SpriteTexture&) = delete;
    SpriteTexture& operator=(const SpriteTexture&) = delete;

    bool OwnedBy(const std::shared_ptr<int>& owner) const {
        return !owner_.expired() && !owner_.owner_before(owner) && !owner.owner_before(owner_);
    }
    SDL_Texture* texture() const { return texture_; }

  private:
    std::weak_ptr<int> owner_;
    SDL_Texture* texture_;
};

}  // namespace eng
