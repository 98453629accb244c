/*
 * Turns text into cairo vector strokes. Find maps each supported character to a glyph table drawn
 * on a 4 x 6 grid. StrokeText adds each glyph's lines to the current path, scaled so the grid is
 * height pixels tall. StrokeTextWidth predicts how wide StrokeText's output will be, so callers
 * can centre text before drawing it. Nothing is stroked here: the caller sets line style and
 * colour and then strokes the path.
 */
#include "tools/assets/pictures/stroke_font.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace pics {
namespace {

// Glyphs on a 4 x 6 grid, y down; each inner list is one connected line.
using Line = std::vector<std::pair<double, double>>;
using Glyph = std::vector<Line>;

// Each glyph is a function-local static, built on the first call and kept for the program's
// lifetime, so the returned pointer never dangles. Only the upper-case letters listed and the ten
// digits match; lower case and everything else returns nullptr.
const Glyph* Find(char c) {
  static const Glyph kO = {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}};
  // The second line is a tail running past the grid to (4.4, 6.4), so Q pokes slightly outside the
  // 4 x 6 box.
  static const Glyph kQ = {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}},
                           {{2.6, 4.4}, {4.4, 6.4}}};
  static const Glyph kU = {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}};
  static const Glyph kR = {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}};
  static const Glyph kB = {{{0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}},
                           {{3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}, {0, 0}}};
  static const Glyph kI = {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}};
  static const Glyph kT = {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
  // Zero is drawn identical to O. Statics in one function initialise in order, so kO is already
  // built when it is copied here.
  static const Glyph k0 = kO;
  static const Glyph k1 = {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}};
  static const Glyph k2 = {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}};
  static const Glyph k3 = {{{0, 0}, {4, 0}, {2, 2.5}, {3, 2.5}, {4, 3.5}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
  static const Glyph k4 = {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}};
  static const Glyph k5 = {{{4, 0}, {0, 0}, {0, 2.5}, {3, 2.5}, {4, 3.5}, {4, 5}, {3, 6}, {0, 6}}};
  static const Glyph k6 = {{{3.5, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.5}, {3, 2.5}, {0, 2.5}}};
  static const Glyph k7 = {{{0, 0}, {4, 0}, {1.5, 6}}};
  static const Glyph k8 = {{{1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 4}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}};
  static const Glyph k9 = {{{4, 3.5}, {1, 3.5}, {0, 2.5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {0.5, 6}}};
  switch (c) {
    case 'O': return &kO;
    case 'Q': return &kQ;
    case 'U': return &kU;
    case 'R': return &kR;
    case 'B': return &kB;
    case 'I': return &kI;
    case 'T': return &kT;
    case '0': return &k0;
    case '1': return &k1;
    case '2': return &k2;
    case '3': return &k3;
    case '4': return &k4;
    case '5': return &k5;
    case '6': return &k6;
    case '7': return &k7;
    case '8': return &k8;
    case '9': return &k9;
    default: return nullptr;
  }
}

// StrokeText and StrokeTextWidth both use this value, so they must agree on it.
constexpr double kAdvance = 6.0;  // glyph width 4 plus spacing 2, in grid units

}  // namespace

void StrokeText(cairo_t* cr, std::string_view text, double x, double y, double height) {
  // Scales grid units to pixels. For example, height 12 gives unit 2, so a glyph is 8 pixels wide
  // and each character advances 12.
  const double unit = height / 6.0;
  for (char c : text) {
    if (const Glyph* g = Find(c)) {
      for (const Line& line : *g) {
        // Each line opens with a move_to, so separate strokes of one glyph and strokes of
        // neighbouring glyphs never join.
        cairo_move_to(cr, x + line[0].first * unit, y + line[0].second * unit);
        for (size_t i = 1; i < line.size(); ++i) cairo_line_to(cr, x + line[i].first * unit, y + line[i].second * unit);
      }
    }
    // The advance happens even when Find returned nullptr, so positions after an unknown character
    // stay on the same 6-unit spacing.
    x += kAdvance * unit;
  }
}

double StrokeTextWidth(std::string_view text, double height) {
  if (text.empty()) return 0;
  // The last character adds only its 4-unit glyph width, not the trailing 2-unit gap. For example,
  // "12" at height 12 gives ((2 - 1) * 6 + 4) * 12 / 6 = 20 pixels.
  return ((text.size() - 1) * kAdvance + 4.0) * height / 6.0;
}

}  // namespace pics
