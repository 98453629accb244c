#pragma once
// What the drawing modules share inside the platform layer: the current
// renderer, its generation, and textures made lazily for it.
#include <cstdint>
#include <memory>

#include "platform/pixmap.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat::detail {

// Null while no window is open.
SDL_Renderer* CurrentRenderer();
// Changes whenever a renderer is made or closed; a texture made under an
// older generation belongs to a renderer that no longer exists.
uint64_t RendererGeneration();

struct TextureDeleter {
  uint64_t generation = 0;  // of the renderer that made the texture
  void operator()(SDL_Texture* texture) const;
};

// A texture made from pixels on first use for the current renderer, and made
// again after the renderer changes. The pixels stay with the owner.
class LazyTexture {
public:
  // Null when no renderer is open or the texture cannot be made.
  SDL_Texture* Get(const Pixmap& pixels) {
    SDL_Texture* texture = Current();
    return texture ? texture : Make(pixels);
  }
  // The texture made for the current renderer, or null.
  SDL_Texture* Current() const;
  // A new texture from the pixels for the current renderer.
  SDL_Texture* Make(const Pixmap& pixels);
  // The pixels changed: the next Get makes a fresh texture.
  void Reset() { texture_.reset(); }

private:
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
};

}  // namespace plat::detail
