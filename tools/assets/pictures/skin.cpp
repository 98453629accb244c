// GUI pictures: the settings-screen logo, the exit button, the pointer
// images the GUI toolkit draws, and the language flags.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assets/pictures/neon.h"
#include "tools/assets/pictures/pictures.h"
#include "tools/assets/pictures/stroke_font.h"

namespace pics {
namespace {

constexpr double kPi = std::numbers::pi;
const Rgb kCyan{0.2, 0.9, 1.0};
const Rgb kMagenta{1.0, 0.25, 0.85};

// The title is centred on x 150 and built twice from the same strokes. First comes a wide magenta
// glow, then a thin cyan line over it. NeonStroke keeps the path, so it is cleared between the
// two.
std::shared_ptr<Canvas> Logo() {
  auto c = std::make_shared<Canvas>(300, 100);
  cairo_t* cr = c->cr();
  const char* title = "QUORBIT";
  const double h = 40;
  const double x = 150 - StrokeTextWidth(title, h) / 2;
  StrokeText(cr, title, x, 30, h);
  // Width 4 with glow 10 gives an outer halo 24 px wide.
  NeonStroke(cr, kMagenta, 4, 10);
  cairo_new_path(cr);
  StrokeText(cr, title, x, 30, h);
  NeonStroke(cr, kCyan, 1.8, 3);
  cairo_new_path(cr);
  return c;
}

// A 16 x 16 dark red disc with a red ring and a light X.
std::shared_ptr<Canvas> QuitSmall() {
  auto c = std::make_shared<Canvas>(16, 16);
  cairo_t* cr = c->cr();
  const Rgb red{1.0, 0.3, 0.3};
  cairo_arc(cr, 8, 8, 6.5, 0, 2 * kPi);
  SetColour(cr, Mix(Rgb{0, 0, 0}, red, 0.35));
  cairo_fill_preserve(cr);
  SetColour(cr, red);
  cairo_set_line_width(cr, 1.2);
  // cairo_stroke clears the path, so the X starts on an empty path.
  cairo_stroke(cr);
  cairo_move_to(cr, 5.5, 5.5);
  cairo_line_to(cr, 10.5, 10.5);
  cairo_move_to(cr, 10.5, 5.5);
  cairo_line_to(cr, 5.5, 10.5);
  SetColour(cr, Rgb{1, 0.9, 0.9});
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  return c;
}

// Pointer shapes: white with a dark rim so they show on any background; the
// hot spot is the top-left pixel (the tip of the arrow).
void Outlined(cairo_t* cr, Rgb fill) {
  // The dark 2.2 px stroke is laid first, and the fill then covers its inner half. This leaves
  // about 1.1 px of dark rim outside the shape.
  SetColour(cr, Rgb{0.05, 0.05, 0.1});
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  SetColour(cr, fill);
  cairo_fill(cr);
}

void ArrowShape(cairo_t* cr) {
  // The tip sits at 1.5, leaving room for the outer rim inside the canvas.
  cairo_move_to(cr, 1.5, 1.5);
  cairo_line_to(cr, 1.5, 21);
  cairo_line_to(cr, 6.5, 16.5);
  cairo_line_to(cr, 10, 24);
  cairo_line_to(cr, 13.5, 22.5);
  cairo_line_to(cr, 10, 15);
  cairo_line_to(cr, 16.5, 15);
  cairo_close_path(cr);
}

std::shared_ptr<Canvas> PointerNormal() {
  auto c = std::make_shared<Canvas>(32, 32);
  ArrowShape(c->cr());
  Outlined(c->cr(), Rgb{1, 1, 1});
  return c;
}

std::shared_ptr<Canvas> PointerOver() {
  // The arrow lit up over something that can be clicked.
  auto c = std::make_shared<Canvas>(32, 32);
  cairo_t* cr = c->cr();
  // The glow is drawn first, so the arrow covers it.
  LightSpot(cr, 6, 8, 12, kCyan, 0.6);
  ArrowShape(cr);
  Outlined(cr, Rgb{0.75, 1.0, 1.0});
  return c;
}

std::shared_ptr<Canvas> PointerDown() {
  auto c = std::make_shared<Canvas>(32, 32);
  cairo_t* cr = c->cr();
  LightSpot(cr, 4, 4, 10, kMagenta, 0.8);
  ArrowShape(cr);
  Outlined(cr, Rgb{1.0, 0.7, 0.95});
  return c;
}

std::shared_ptr<Canvas> Caret() {
  // Text-entry I-beam; centred, as it marks a position between letters.
  auto c = std::make_shared<Canvas>(32, 32);
  cairo_t* cr = c->cr();
  cairo_move_to(cr, 12, 6);
  cairo_line_to(cr, 20, 6);
  cairo_move_to(cr, 16, 6);
  cairo_line_to(cr, 16, 26);
  cairo_move_to(cr, 12, 26);
  cairo_line_to(cr, 20, 26);
  SetColour(cr, Rgb{0.05, 0.05, 0.1});
  cairo_set_line_width(cr, 3.5);
  // The three segments are kept, so the narrow white pass lies inside the wide dark one.
  cairo_stroke_preserve(cr);
  SetColour(cr, Rgb{1, 1, 1});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  return c;
}

// Flags, 60 x 40.
void Stripes(cairo_t* cr, bool vertical, std::initializer_list<Rgb> colours) {
  // Bands of equal size: three vertical colours give 20 px each on the 60 px flag.
  const int n = static_cast<int>(colours.size());
  int i = 0;
  for (const Rgb& col : colours) {
    // Floating-point division keeps the band edges exact when 60 or 40 is not a multiple of the
    // colour count.
    if (vertical) cairo_rectangle(cr, 60.0 * i / n, 0, 60.0 / n, 40);
    else cairo_rectangle(cr, 0, 40.0 * i / n, 60, 40.0 / n);
    SetColour(cr, col);
    cairo_fill(cr);
    ++i;
  }
}

std::shared_ptr<Canvas> FlagEnglish() {
  auto c = std::make_shared<Canvas>(60, 40);
  cairo_t* cr = c->cr();
  const Rgb blue = Hex(0x012169), red = Hex(0xC8102E), white{1, 1, 1};
  SetColour(cr, blue);
  cairo_paint(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 60, 40);
  cairo_move_to(cr, 60, 0);
  cairo_line_to(cr, 0, 40);
  SetColour(cr, white);
  cairo_set_line_width(cr, 8);
  // The same diagonals are kept, so the red line lies centred on the white one.
  cairo_stroke_preserve(cr);
  SetColour(cr, red);
  cairo_set_line_width(cr, 2.7);
  cairo_stroke(cr);
  // Both arms of the cross are filled in one call, first white 12 px wide, then red 7 px on top.
  cairo_rectangle(cr, 24, 0, 12, 40);
  cairo_rectangle(cr, 0, 14, 60, 12);
  SetColour(cr, white);
  cairo_fill(cr);
  cairo_rectangle(cr, 26.5, 0, 7, 40);
  cairo_rectangle(cr, 0, 16.5, 60, 7);
  SetColour(cr, red);
  cairo_fill(cr);
  return c;
}

std::shared_ptr<Canvas> Flag(bool vertical, std::initializer_list<Rgb> colours) {
  auto c = std::make_shared<Canvas>(60, 40);
  Stripes(c->cr(), vertical, colours);
  return c;
}

std::shared_ptr<Canvas> FlagSpanish() {
  auto c = std::make_shared<Canvas>(60, 40);
  cairo_t* cr = c->cr();
  const Rgb red = Hex(0xAA151B), yellow = Hex(0xF1BF00);
  // The red bands are 10 px each at the top and bottom, leaving the yellow middle twice as tall at
  // 20 px.
  cairo_rectangle(cr, 0, 0, 60, 10);
  cairo_rectangle(cr, 0, 30, 60, 10);
  SetColour(cr, red);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 10, 60, 20);
  SetColour(cr, yellow);
  cairo_fill(cr);
  return c;
}

}  // namespace

// These paths contain "Skin/" or "Nations/", so the contact sheet draws them with OVER rather than
// ADD.
void MakeSkin(Output& out) {
  out.Save("Skin/Graphics/Buttons/LogoQB.png", Logo());
  out.Save("Skin/Graphics/Buttons/QuitSmall.png", QuitSmall());
  out.Save("Skin/graphics/cursors/normal.png", PointerNormal());
  out.Save("Skin/graphics/cursors/mouseover.png", PointerOver());
  out.Save("Skin/graphics/cursors/mousedown.png", PointerDown());
  out.Save("Skin/graphics/cursors/caret.png", Caret());
  out.Save("Media/Nations/NationIm_en.png", FlagEnglish());
  // Horizontal bands for _de, vertical bands for _fr. Both go through Stripes, top-to-bottom or
  // left-to-right in list order.
  out.Save("Media/Nations/NationIm_de.png", Flag(false, {Rgb{0, 0, 0}, Hex(0xDD0000), Hex(0xFFCE00)}));
  out.Save("Media/Nations/NationIm_fr.png", Flag(true, {Hex(0x0055A4), Rgb{1, 1, 1}, Hex(0xEF4135)}));
  out.Save("Media/Nations/NationIm_es.png", FlagSpanish());
}

}  // namespace pics
