#pragma once
// TrueType fonts drawn from a glyph atlas.
#include <memory>
#include <string_view>

namespace plat {

class Font;
using FontPtr = std::shared_ptr<Font>;

// Loads a TrueType font (path or carried file) at a pixel size; null on failure.
FontPtr LoadFont(std::string_view path, int size, bool smooth = true);

// The font used by DrawText and the text measures; a built-in fallback
// (measures only, draws nothing) when none is set.
void SetFont(FontPtr font);
FontPtr GetFont();

// Width and height in pixels of a UTF-8 text in the current font, at scale 1.
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);
int FontTextWidth(const Font& font, std::string_view text);
int FontHeight(const Font& font);

}  // namespace plat
