#pragma once
// The inside of a font: a FreeType face at one pixel size and an atlas of
// the glyphs drawn so far, shared by the measures and the text drawing.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/font.h"
#include "platform/render_context.h"

namespace plat {

class Font {
public:
  struct Glyph {
    int atlasX = 0, atlasY = 0;  // top-left of the bitmap in the atlas
    int width = 0, height = 0;   // 0 for blanks and glyphs the atlas could not take
    int left = 0, top = 0;       // bitmap offset from the pen on the baseline
    float advance = 0;
  };

  // Null when the bytes are not a usable font at that size. `bytes` are kept
  // by the font; `view` must point into them or into memory that outlives
  // the font (a carried file, read where it lies).
  static FontPtr Make(std::vector<uint8_t> bytes, std::span<const uint8_t> view, int size, bool smooth);

  // Renders the glyph into the atlas on first use; the cache is not part of
  // what the font is, so this works on a const font.
  const Glyph& GlyphFor(char32_t codePoint) const;
  int Ascent() const { return ascent_; }
  int Height() const { return height_; }
  // The atlas as a texture for the current renderer: white pixels whose
  // alpha is the glyph coverage; null without a renderer.
  SDL_Texture* AtlasTexture() const;
  int AtlasWidth() const { return kAtlasWidth; }
  int AtlasHeight() const { return atlasHeight_; }

  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  Font(std::vector<uint8_t> bytes, std::span<const uint8_t> view, bool smooth);

private:
  struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
  };
  struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
  };

  bool Open(int size);
  bool Render(char32_t codePoint, Glyph& glyph) const;
  bool Reserve(int w, int h, int& x, int& y) const;

  std::vector<uint8_t> owned_;
  std::span<const uint8_t> bytes_;  // FreeType reads the face from here
  bool smooth_;
  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;
  std::unique_ptr<FT_FaceRec_, FaceDeleter> face_;
  int ascent_ = 0;
  int height_ = 0;
  static constexpr int kAtlasWidth = 512;
  mutable std::unordered_map<char32_t, Glyph> glyphs_;
  // Glyph coverage, a byte a pixel, rows of kAtlasWidth: the texture holds
  // the colour, so the font keeps only what it needs to make it again.
  mutable std::vector<uint8_t> coverage_ = std::vector<uint8_t>(kAtlasWidth * 128);
  mutable int atlasHeight_ = 128;
  mutable detail::LazyTexture texture_;
  mutable int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace plat
