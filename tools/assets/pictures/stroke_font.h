#pragma once
// A small line font (the letters of the game's name and the digits) for
// neon lettering that looks the same on every machine, unlike system fonts.
#include <string_view>

#include <cairo.h>

namespace pics {

// Adds the outlines of text as open lines to the current path, top-left
// corner at (x, y), letters height pixels tall. Unknown characters leave a gap.
void StrokeText(cairo_t* cr, std::string_view text, double x, double y, double height);
double StrokeTextWidth(std::string_view text, double height);

}  // namespace pics
