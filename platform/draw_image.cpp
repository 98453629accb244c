// Images drawn as two textured triangles, placed by the pen's transform and
// tinted through the vertex colour (so the texture's own state stays put and
// SDL can batch consecutive draws).
#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/draw_state.h"
#include "platform/graphics.h"
#include "platform/image_data.h"

namespace plat {
namespace {

// The part of a source rectangle (image pixels) that the texture holds, as
// texture coordinates and as the fractions of the rectangle it spans.
struct Clipped {
  float u0, v0, u1, v1;
  float fx0, fy0, fx1, fy1;
};

std::optional<Clipped> ClipToTexture(const Image& image, float sx, float sy, float sw, float sh) {
  const Image::Box b = image.TextureBox();
  float x0 = sx, y0 = sy, x1 = sx + sw, y1 = sy + sh;
  // A trimmed picture's texture leaves out a border that draws nothing.
  if (image.TextureCropped()) {
    x0 = std::max(x0, static_cast<float>(b.x));
    y0 = std::max(y0, static_cast<float>(b.y));
    x1 = std::min(x1, static_cast<float>(b.x + b.w));
    y1 = std::min(y1, static_cast<float>(b.y + b.h));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
  }
  const float bw = static_cast<float>(b.w), bh = static_cast<float>(b.h);
  const float bx = static_cast<float>(b.x), by = static_cast<float>(b.y);
  return Clipped{(x0 - bx) / bw, (y0 - by) / bh, (x1 - bx) / bw, (y1 - by) / bh,
                 (x0 - sx) / sw, (y0 - sy) / sh, (x1 - sx) / sw, (y1 - sy) / sh};
}

// Draws the source rectangle (sx, sy, sw, sh) of the image's pixels as the
// local rectangle (left, top)-(right, bottom) around the anchor (x, y).
void DrawQuad(const Image& image, float x, float y, float left, float top, float right, float bottom, float sx, float sy,
              float sw, float sh) {
  SDL_Renderer* renderer = detail::CurrentRenderer();
  if (!renderer) return;
  SDL_Texture* texture = image.Texture();
  if (!texture) return;
  const std::optional<Clipped> c = ClipToTexture(image, sx, sy, sw, sh);
  if (!c) return;
  const detail::DrawState& s = detail::State();
  SDL_SetTextureBlendMode(texture, s.SdlBlend());

  const float l = left + c->fx0 * (right - left), r = left + c->fx1 * (right - left);
  const float t = top + c->fy0 * (bottom - top), b = top + c->fy1 * (bottom - top);
  const SDL_Color colour = s.VertexColour();
  const SDL_Vertex v[4] = {
      {s.Place(x, y, l, t), colour, {c->u0, c->v0}},
      {s.Place(x, y, r, t), colour, {c->u1, c->v0}},
      {s.Place(x, y, r, b), colour, {c->u1, c->v1}},
      {s.Place(x, y, l, b), colour, {c->u0, c->v1}},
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
  const float fw = static_cast<float>(image.frameWidth), fh = static_cast<float>(image.frameHeight);
  const std::optional<Clipped> c = ClipToTexture(image, static_cast<float>(cell->x), static_cast<float>(cell->y), fw, fh);
  if (!c) return;
  const detail::DrawState& s = detail::State();
  SDL_SetTextureBlendMode(texture, s.SdlBlend());
  const float u0 = c->u0, v0 = c->v0, u1 = c->u1, v1 = c->v1;
  std::vector<SDL_Vertex> v;
  v.reserve(sprites.size() * 4);
  std::vector<int> indices;
  indices.reserve(sprites.size() * 6);
  for (const Sprite& p : sprites) {
    const float x = s.originX + p.x - image.handleX * p.scale, y = s.originY + p.y - image.handleY * p.scale;
    const float left = x + c->fx0 * fw * p.scale, top = y + c->fy0 * fh * p.scale;
    const float right = x + c->fx1 * fw * p.scale, bottom = y + c->fy1 * fh * p.scale;
    const SDL_Color colour{p.r, p.g, p.b, p.a};
    const int first = static_cast<int>(v.size());
    v.push_back({{left, top}, colour, {u0, v0}});
    v.push_back({{right, top}, colour, {u1, v0}});
    v.push_back({{right, bottom}, colour, {u1, v1}});
    v.push_back({{left, bottom}, colour, {u0, v1}});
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
