// Untextured drawing: lines, filled rectangles and ovals, single pixels.
// Shapes follow the pen's scale and rotation about their first point.
#include <SDL.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/draw_state.h"
#include "platform/graphics.h"
#include "platform/render_context.h"

namespace plat {
namespace {

// Number of rim points in the triangle fan that DrawOval builds; each one adds a vertex and a
// triangle.
constexpr int kOvalSegments = 48;

}  // namespace

void DrawLine(float x1, float y1, float x2, float y2) {
  SDL_Renderer* r = detail::CurrentRenderer();
  if (!r) return;
  detail::ApplyShapeState(r);
  const auto& s = detail::State();
  // Both ends are placed from the first point, so the second end becomes the offset (x2 - x1, y2 -
  // y1) and the line scales and rotates about (x1, y1). Example: scale 2, no rotation, origin (0,
  // 0), a line from (10, 10) to (13, 14) ends at (16, 18).
  const SDL_FPoint a = s.Place(x1, y1, 0, 0);
  const SDL_FPoint b = s.Place(x1, y1, x2 - x1, y2 - y1);
  SDL_RenderDrawLineF(r, a.x, a.y, b.x, b.y);
}

void DrawRect(float x, float y, float w, float h) {
  SDL_Renderer* r = detail::CurrentRenderer();
  if (!r) return;
  const auto& s = detail::State();
  // With no rotation, SDL's plain fill is used. Like Place, it moves the anchor by the origin and
  // scales only the size.
  if (s.rotation == 0) {
    detail::ApplyShapeState(r);
    SDL_FRect rect{s.originX + x, s.originY + y, w * s.scaleX, h * s.scaleY};
    // A negative scale gives a negative size, which is turned around so that SDL fills the same
    // area. Example: x 0, w 10, scaleX -1 gives x -10, w 10.
    if (rect.w < 0) rect.x += rect.w, rect.w = -rect.w;
    if (rect.h < 0) rect.y += rect.h, rect.h = -rect.h;
    SDL_RenderFillRectF(r, &rect);
    return;
  }
  // The geometry call ignores the draw colour, so only the blend goes on the renderer and the
  // colour goes into each vertex.
  SDL_SetRenderDrawBlendMode(r, s.SdlBlend());
  const SDL_Color c = s.VertexColour();
  const SDL_Vertex v[4] = {
      {s.Place(x, y, 0, 0), c, {0, 0}},
      {s.Place(x, y, w, 0), c, {0, 0}},
      {s.Place(x, y, w, h), c, {0, 0}},
      {s.Place(x, y, 0, h), c, {0, 0}},
  };
  // Two triangles, 0-1-2 and 0-2-3, cover the four corners.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, nullptr, v, 4, kIndices, 6);
}

void DrawOval(float x, float y, float w, float h) {
  SDL_Renderer* r = detail::CurrentRenderer();
  if (!r) return;
  const auto& s = detail::State();
  SDL_SetRenderDrawBlendMode(r, s.SdlBlend());
  const SDL_Color c = s.VertexColour();
  const float rx = w / 2, ry = h / 2;
  // A fan around the centre of the box.
  std::array<SDL_Vertex, kOvalSegments + 1> v{};
  // The centre is the offset (rx, ry) from the box corner, so a rotated oval turns about that
  // corner like a rectangle does.
  v[0] = {s.Place(x, y, rx, ry), c, {0, 0}};
  for (int i = 0; i < kOvalSegments; ++i) {
    const double a = 2 * std::numbers::pi * i / kOvalSegments;
    const float dx = rx + rx * static_cast<float>(std::cos(a));
    const float dy = ry + ry * static_cast<float>(std::sin(a));
    v[static_cast<size_t>(i) + 1] = {s.Place(x, y, dx, dy), c, {0, 0}};
  }
  std::array<int, kOvalSegments * 3> indices{};
  for (int i = 0; i < kOvalSegments; ++i) {
    indices[static_cast<size_t>(i) * 3] = 0;
    indices[static_cast<size_t>(i) * 3 + 1] = 1 + i;
    // The modulo closes the rim: for i = 47, the last triangle joins vertex 48 back to vertex 1.
    indices[static_cast<size_t>(i) * 3 + 2] = 1 + (i + 1) % kOvalSegments;
  }
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void DrawShadedQuads(std::span<const ShadedCorner> corners) {
  SDL_Renderer* r = detail::CurrentRenderer();
  // Only whole quads are drawn; 6 corners, for example, draw nothing at all.
  if (!r || corners.empty() || corners.size() % 4 != 0) return;
  const auto& s = detail::State();
  SDL_SetRenderDrawBlendMode(r, s.SdlBlend());
  const int penAlpha = s.VertexColour().a;
  std::vector<SDL_Vertex> v;
  v.reserve(corners.size());
  for (const ShadedCorner& c : corners) {
    // The corner's alpha is multiplied by the pen's alpha with rounding: 200 and 128 give (25600 +
    // 127) / 255 = 100.
    const auto alpha = static_cast<uint8_t>((c.colour.a * penAlpha + 127) / 255);
    // Corners are moved by the origin only; the pen's scale and rotation are not applied here.
    v.push_back({{s.originX + c.x, s.originY + c.y}, {c.colour.r, c.colour.g, c.colour.b, alpha}, {0, 0}});
  }
  std::vector<int> indices;
  indices.reserve(corners.size() / 4 * 6);
  for (int q = 0; q < static_cast<int>(corners.size()); q += 4) {
    for (const int k : {0, 1, 2, 0, 2, 3}) indices.push_back(q + k);
  }
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void Plot(float x, float y) {
  SDL_Renderer* r = detail::CurrentRenderer();
  if (!r) return;
  detail::ApplyShapeState(r);
  const auto& s = detail::State();
  // A point takes only the origin; scale and rotation do not apply to a single pixel.
  SDL_RenderDrawPointF(r, s.originX + x, s.originY + y);
}

}  // namespace plat
