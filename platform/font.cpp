/*
 * Loads a FreeType face, either in place from carried bytes or from disk bytes that the Font
 * keeps, and rasterises glyphs into a single coverage atlas. Open sizes the face, derives ascent
 * and height, and renders printable ASCII; GlyphFor later renders and caches any other code point.
 * Render packs each bitmap onto shelves through Reserve, which doubles the atlas height up to a
 * cap. It then drops the cached texture so that AtlasTexture rebuilds it as white with coverage
 * alpha. A module-wide current font backs SetFont, TextWidth and TextHeight, with fixed measures
 * when none is set.
 */
#include "platform/font.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "platform/font_data.h"
#include "platform/utf8.h"

namespace plat {
namespace {

constexpr int kMaxFontSize = 512;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kGlyphGap = 1;  // keeps smoothed sampling from bleeding into neighbours
// Measures used while no font is set.
constexpr int kFallbackAdvance = 8;
constexpr int kFallbackHeight = 16;

FontPtr g_current;

}  // namespace

// owned_ holds disk bytes and is empty for a carried font. bytes_ views whichever buffer holds the
// data, and the face reads from that view.
Font::Font(std::vector<uint8_t> bytes, std::span<const uint8_t> view, bool smooth)
    : owned_(std::move(bytes)), bytes_(view), smooth_(smooth) {}

FontPtr Font::Make(std::vector<uint8_t> bytes, std::span<const uint8_t> view, int size, bool smooth) {
  if (size <= 0 || size > kMaxFontSize || view.empty()) return nullptr;
  auto font = std::make_shared<Font>(std::move(bytes), view, smooth);
  if (!font->Open(size)) return nullptr;
  return font;
}

bool Font::Open(int size) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  // Each Font initialises its own FreeType library.
  library_.reset(library);
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &face) != 0) return false;
  face_.reset(face);
  if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return false;
  const FT_Size_Metrics& m = face->size->metrics;
  // Metrics are 26.6 fixed point, and adding 63 before shifting rounds up to whole pixels.
  // Example: ascender 761 (11.89 px) gives 12. The descender is negative, so it is negated first.
  ascent_ = static_cast<int>((m.ascender + 63) >> 6);
  height_ = ascent_ + static_cast<int>((-m.descender + 63) >> 6);
  // The height is capped at 4 × kMaxFontSize = 2048 pixels.
  if (ascent_ <= 0 || height_ <= 0 || height_ > 4 * kMaxFontSize) return false;
  // Drawing the printable ASCII set up front proves the outlines are readable,
  // so a damaged file is refused here instead of drawing nothing later.
  for (char32_t c = 32; c < 127; ++c) {
    Glyph glyph;
    if (!Render(c, glyph)) return false;
    glyphs_.emplace(c, glyph);
  }
  return true;
}

bool Font::Reserve(int w, int h, int& x, int& y) const {
  // A glyph wider than an atlas row can never fit, whatever the height.
  if (w + kGlyphGap > kAtlasWidth) return false;
  // Shelf packing: when the current shelf has no room left, a new shelf starts below the tallest
  // glyph of the current one.
  if (shelfX_ + w + kGlyphGap > kAtlasWidth) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // The height doubles until the shelf fits; a doubling past kMaxAtlasHeight refuses the glyph.
  while (shelfY_ + h + kGlyphGap > atlasHeight_) {
    const int grown = atlasHeight_ * 2;
    if (grown > kMaxAtlasHeight) return false;
    // Rows are whole: growing adds empty rows at the bottom.
    coverage_.resize(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(grown));
    atlasHeight_ = grown;
  }
  // The gap sits to the left of and above each glyph, so the first glyph lands at (1, 1).
  x = shelfX_ + kGlyphGap;
  y = shelfY_ + kGlyphGap;
  shelfX_ += w + kGlyphGap;
  shelfHeight_ = std::max(shelfHeight_, h + kGlyphGap);
  return true;
}

bool Font::Render(char32_t codePoint, Glyph& glyph) const {
  FT_Face face = face_.get();
  // Without smoothing, glyphs render as 1-bit bitmaps that are later stored as 0 or 255.
  const FT_Int32 flags = FT_LOAD_RENDER | (smooth_ ? FT_LOAD_TARGET_NORMAL : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME));
  if (FT_Load_Char(face, codePoint, flags) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // The advance is in 26.6 units, so dividing by 64 keeps fractional pixels for TextWidth and
  // DrawText.
  glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  if (w == 0 || h == 0) return true;
  // Other pixel modes keep the glyph blank, with zero width, but still give it an advance.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return true;
  int x = 0, y = 0;
  if (!Reserve(w, h, x, y)) return true;  // drawn as a blank, still advances
  for (int row = 0; row < h; ++row) {
    const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    for (int col = 0; col < w; ++col) {
      const uint8_t coverage = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY
                                   ? src[col]
                                   : ((src[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0);
      coverage_[static_cast<size_t>(y + row) * kAtlasWidth + static_cast<size_t>(x + col)] = coverage;
    }
  }
  glyph.atlasX = x;
  glyph.atlasY = y;
  glyph.width = w;
  glyph.height = h;
  // Dropping the texture makes the next AtlasTexture call rebuild it with this glyph included.
  texture_.Reset();
  return true;
}

SDL_Texture* Font::AtlasTexture() const {
  if (SDL_Texture* texture = texture_.Current()) return texture;
  Pixmap pixels(kAtlasWidth, atlasHeight_);
  std::vector<uint8_t>& rgba = pixels.Rgba();
  for (size_t i = 0; i < coverage_.size(); ++i) {
    rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
    rgba[i * 4 + 3] = coverage_[i];
  }
  return texture_.Make(pixels);
}

const Font::Glyph& Font::GlyphFor(char32_t codePoint) const {
  auto found = glyphs_.find(codePoint);
  if (found != glyphs_.end()) return found->second;
  Glyph glyph;
  // A code point that fails to render is cached as a default Glyph, so it is not tried again.
  if (!Render(codePoint, glyph)) glyph = Glyph{};
  return glyphs_.emplace(codePoint, glyph).first->second;
}

FontPtr LoadFont(std::string_view path, int size, bool smooth) {
  // A carried font is read in place: the GUI and the game load the same
  // face at several sizes, and each copy would cost the whole file.
  if (const auto carried = CarriedBytes(path)) return Font::Make({}, *carried, size, smooth);
  auto bytes = ReadBinaryFile(path);
  if (!bytes) return nullptr;
  const std::span<const uint8_t> view(*bytes);
  return Font::Make(std::move(*bytes), view, size, smooth);
}

void SetFont(FontPtr font) { g_current = std::move(font); }
FontPtr GetFont() { return g_current; }

int FontTextWidth(const Font& font, std::string_view text) {
  float width = 0;
  for (size_t pos = 0; pos < text.size();) width += font.GlyphFor(detail::NextCodePoint(text, pos)).advance;
  // Advances are summed as floats and rounded once: three glyphs of 6.4 give 19.2, which becomes
  // 19.
  return static_cast<int>(std::lround(width));
}

int FontHeight(const Font& font) { return font.Height(); }

int TextWidth(std::string_view text) {
  if (g_current) return FontTextWidth(*g_current, text);
  int count = 0;
  // With no font set, each code point counts kFallbackAdvance pixels. Example: "héllo" is 6 bytes
  // but 5 code points, giving 40.
  for (size_t pos = 0; pos < text.size(); ++count) detail::NextCodePoint(text, pos);
  return count * kFallbackAdvance;
}

int TextHeight(std::string_view) { return g_current ? g_current->Height() : kFallbackHeight; }

}  // namespace plat
