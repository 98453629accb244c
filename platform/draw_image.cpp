// Images drawn as two textured triangles, placed by the pen's transform and
// tinted through the vertex colour (so the texture's own state stays put and
// SDL can batch consecutive draws).
#include <SDL.h>

#include <vector>

#include "platform/draw_state.h"
#include "platform/graphics.h"
#include "platform/image_data.h"

namespace plat {
namespace {

// Draws the source rectangle (sx, sy, sw, sh) of the image's pixels as the
// local rectangle (left, top)-(right, bottom) around the anchor (x, y).
void DrawQuad(const Image& image, float x, float y, float left, float top, float right, float bottom, float sx, float sy,
              float sw, float sh) {
  SDL_Renderer* renderer = detail::CurrentRenderer();
  if (!renderer) return;
  SDL_Texture* texture = image.Texture();
  if (!texture) return;
  const detail::DrawState& s = detail::State();
  SDL_SetTextureBlendMode(texture, s.SdlBlend());

  const float tw = static_cast<float>(image.Width());
  const float th = static_cast<float>(image.Height());
  const float u0 = sx / tw, v0 = sy / th, u1 = (sx + sw) / tw, v1 = (sy + sh) / th;
  const SDL_Color c = s.VertexColour();
  const SDL_Vertex v[4] = {
      {s.Place(x, y, left, top), c, {u0, v0}},
      {s.Place(x, y, right, top), c, {u1, v0}},
      {s.Place(x, y, right, bottom), c, {u1, v1}},
      {s.Place(x, y, left, bottom), c, {u0, v1}},
  };
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
}

const Image::Cell* FrameCell(const Image& image, int frame) {
  if (frame < 0 || frame >= static_cast<int>(image.cells.size())) return nullptr;
  return &image.cells[static_cast<size_t>(frame)];
}

}  // namespace

void DrawSprites(const Image& image, std::span<const Sprite> sprites, int frame) {
  SDL_Renderer* renderer = detail::CurrentRenderer();
  const Image::Cell* cell = FrameCell(image, frame);
  if (!renderer || !cell || sprites.empty()) return;
  SDL_Texture* texture = image.Texture();
  if (!texture) return;
  const detail::DrawState& s = detail::State();
  SDL_SetTextureBlendMode(texture, s.SdlBlend());
  const float tw = static_cast<float>(image.Width()), th = static_cast<float>(image.Height());
  const float fw = static_cast<float>(image.frameWidth), fh = static_cast<float>(image.frameHeight);
  const float u0 = static_cast<float>(cell->x) / tw, v0 = static_cast<float>(cell->y) / th;
  const float u1 = u0 + fw / tw, v1 = v0 + fh / th;
  std::vector<SDL_Vertex> v;
  v.reserve(sprites.size() * 4);
  std::vector<int> indices;
  indices.reserve(sprites.size() * 6);
  for (const Sprite& p : sprites) {
    const float left = s.originX + p.x - image.handleX * p.scale, top = s.originY + p.y - image.handleY * p.scale;
    const float right = left + fw * p.scale, bottom = top + fh * p.scale;
    const SDL_Color c{p.r, p.g, p.b, p.a};
    const int first = static_cast<int>(v.size());
    v.push_back({{left, top}, c, {u0, v0}});
    v.push_back({{right, top}, c, {u1, v0}});
    v.push_back({{right, bottom}, c, {u1, v1}});
    v.push_back({{left, bottom}, c, {u0, v1}});
    for (const int k : {0, 1, 2, 0, 2, 3}) indices.push_back(first + k);
  }
  SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void DrawImage(const Image& image, float x, float y, int frame) {
  DrawImageRect(image, x, y, static_cast<float>(image.frameWidth), static_cast<float>(image.frameHeight), frame);
}

void DrawImageRect(const Image& image, float x, float y, float w, float h, int frame) {
  DrawSubImageRect(image, x, y, w, h, 0, 0, static_cast<float>(image.frameWidth),
                   static_cast<float>(image.frameHeight), frame);
}

void DrawSubImageRect(const Image& image, float x, float y, float w, float h, float sx, float sy, float sw, float sh,
                      int frame) {
  const Image::Cell* cell = FrameCell(image, frame);
  if (!cell || sw <= 0 || sh <= 0) return;
  // The handle is a point of the frame; it keeps its place when the picture
  // is stretched.
  const float hx = image.handleX * w / sw;
  const float hy = image.handleY * h / sh;
  DrawQuad(image, x, y, -hx, -hy, w - hx, h - hy, static_cast<float>(cell->x) + sx,
           static_cast<float>(cell->y) + sy, sw, sh);
}

}  // namespace plat
