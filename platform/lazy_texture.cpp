/*
 * Ties each texture to the renderer that made it through a generation number kept in its deleter.
 * A texture from an earlier renderer is neither handed out nor destroyed, since closing that
 * renderer freed it. Make replaces any old texture with a static RGBA one uploaded from the
 * pixels, blended by alpha and scaled linearly.
 */
#include <SDL.h>

#include "platform/render_context.h"

namespace plat::detail {

void TextureDeleter::operator()(SDL_Texture* texture) const {
  // Closing a renderer frees its textures; only a live one may be destroyed.
  if (generation == RendererGeneration()) SDL_DestroyTexture(texture);
}

SDL_Texture* LazyTexture::Current() const {
  // A stale texture reads as null, so callers make a new one.
  if (texture_ && CurrentRenderer() && texture_.get_deleter().generation == RendererGeneration()) {
    return texture_.get();
  }
  return nullptr;
}

SDL_Texture* LazyTexture::Make(const Pixmap& pixels) {
  SDL_Renderer* renderer = CurrentRenderer();
  if (!renderer) return nullptr;
  const uint64_t generation = RendererGeneration();
  // Dropped before the early returns, so a failure leaves no texture rather than a stale one.
  texture_.reset();
  if (pixels.Width() <= 0 || pixels.Height() <= 0) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.Width(), pixels.Height());
  if (!texture) return nullptr;
  texture_ = std::unique_ptr<SDL_Texture, TextureDeleter>(texture, TextureDeleter{generation});
  SDL_UpdateTexture(texture, nullptr, pixels.Rgba().data(), pixels.Width() * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace plat::detail
