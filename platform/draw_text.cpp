// Text in the current font: one batch of glyph quads from the font's atlas,
// placed by the pen's transform like any other drawing.
#include <SDL.h>

#include <vector>

#include "platform/draw_state.h"
#include "platform/font_data.h"
#include "platform/graphics.h"
#include "platform/utf8.h"

namespace plat {

void DrawText(std::string_view text, float x, float y) {
  SDL_Renderer* renderer = detail::CurrentRenderer();
  const FontPtr font = GetFont();
  if (!renderer || !font || text.empty()) return;

  // Pairs a glyph with its pen offset from the start of the text, in unscaled pixels.
  struct Placed {
    const Font::Glyph* glyph;
    float penX;
  };
  // Glyphs first: a new one may grow the atlas and so replace the texture.
  std::vector<Placed> placed;
  // A code point takes at least one byte, so the byte count bounds the number of glyphs.
  placed.reserve(text.size());
  float pen = 0;
  for (size_t pos = 0; pos < text.size();) {
    // NextCodePoint advances pos past the code point it decodes.
    const Font::Glyph& glyph = font->GlyphFor(detail::NextCodePoint(text, pos));
    // Glyphs with no bitmap, such as spaces or glyphs left blank when the atlas was full, only
    // move the pen.
    if (glyph.width > 0) placed.push_back({&glyph, pen});
    pen += glyph.advance;
  }
  if (placed.empty()) return;
  // The texture is fetched only after every lookup, so it includes any glyph that was just
  // rendered.
  SDL_Texture* texture = font->AtlasTexture();
  if (!texture) return;

  const detail::DrawState& s = detail::State();
  // Textured geometry blends by the texture's own mode, so the pen's blend is set on the texture
  // rather than the renderer.
  SDL_SetTextureBlendMode(texture, s.SdlBlend());
  const SDL_Color c = s.VertexColour();
  const float aw = static_cast<float>(font->AtlasWidth());
  const float ah = static_cast<float>(font->AtlasHeight());
  const float ascent = static_cast<float>(font->Ascent());

  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(placed.size() * 4);
  indices.reserve(placed.size() * 6);
  for (const Placed& p : placed) {
    const Font::Glyph& g = *p.glyph;
    const float left = p.penX + static_cast<float>(g.left);
    // A glyph's top is measured up from the baseline, and the baseline lies ascent below y.
    // Example: ascent 12 and top 9 give a quad top of 3.
    const float top = ascent - static_cast<float>(g.top);
    const float right = left + static_cast<float>(g.width);
    const float bottom = top + static_cast<float>(g.height);
    // Atlas pixels are turned into texture coordinates from 0 to 1. Example: atlasX 64 in a
    // 256-wide atlas gives u0 = 0.25.
    const float u0 = static_cast<float>(g.atlasX) / aw, v0 = static_cast<float>(g.atlasY) / ah;
    const float u1 = static_cast<float>(g.atlasX + g.width) / aw, v1 = static_cast<float>(g.atlasY + g.height) / ah;
    const int base = static_cast<int>(vertices.size());
    // Every corner is placed from (x, y), so the whole line scales and rotates about its start.
    vertices.push_back({s.Place(x, y, left, top), c, {u0, v0}});
    vertices.push_back({s.Place(x, y, right, top), c, {u1, v0}});
    vertices.push_back({s.Place(x, y, right, bottom), c, {u1, v1}});
    vertices.push_back({s.Place(x, y, left, bottom), c, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace plat
