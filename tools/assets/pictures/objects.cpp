// Object tiles placed on tracks. The folder lists them in numeric order:
// Object_1 is the boost pad (index 0), Object_2 the weapon pad (index 1),
// the rest is scenery. Objects are drawn untinted, so they carry colour.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assets/pictures/neon.h"
#include "tools/assets/pictures/pictures.h"

namespace pics {
namespace {

constexpr double kPi = std::numbers::pi;

// A square of side 2 * half centred on the origin, with its corners rounded clockwise from the top
// right. The new subpath prevents a line from any current point.
void RoundedSquare(cairo_t* cr, double half, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, half - radius, -half + radius, radius, -kPi / 2, 0);
  cairo_arc(cr, half - radius, half - radius, radius, 0, kPi / 2);
  cairo_arc(cr, -half + radius, half - radius, radius, kPi / 2, kPi);
  cairo_arc(cr, -half + radius, -half + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// 56 x 56, with the origin moved to the centre, so the pad spans -28..28.
std::shared_ptr<Canvas> Pad(Rgb rim, Rgb glyph, bool boost) {
  auto c = std::make_shared<Canvas>(56, 56);
  cairo_t* cr = c->cr();
  cairo_translate(cr, 28, 28);
  RoundedSquare(cr, 22, 6);
  SetColour(cr, Mix(Rgb{0, 0, 0}, rim, 0.25));
  cairo_fill_preserve(cr);
  NeonStroke(cr, rim, 2, 3);
  cairo_new_path(cr);
  if (boost) {
    // Arrows along the direction of travel (+x).
    for (double x : {-9.0, 3.0}) {
      cairo_move_to(cr, x - 3, -11);
      cairo_line_to(cr, x + 7, 0);
      cairo_line_to(cr, x - 3, 11);
    }
    NeonStroke(cr, glyph, 3.2, 3);
  } else {
    // A crate with a diamond: something to pick up.
    cairo_move_to(cr, 0, -12);
    cairo_line_to(cr, 12, 0);
    cairo_line_to(cr, 0, 12);
    cairo_line_to(cr, -12, 0);
    cairo_close_path(cr);
    NeonStroke(cr, glyph, 2.4, 3);
    // Cleared because LightSpot adds its own circle and fills. The kept diamond would otherwise be
    // filled with it.
    cairo_new_path(cr);
    LightSpot(cr, 0, 0, 8, glyph, 1.0);
  }
  // Drops the chevron path that NeonStroke left behind in the boost case.
  cairo_new_path(cr);
  return c;
}

// A block arrow pointing along +x: the shaft spans y -8..8 from x -24, and the head runs from x 4
// to the tip at 26.
std::shared_ptr<Canvas> ArrowSign() {
  auto c = std::make_shared<Canvas>(64, 64);
  cairo_t* cr = c->cr();
  cairo_translate(cr, 32, 32);
  cairo_move_to(cr, -24, -8);
  cairo_line_to(cr, 4, -8);
  cairo_line_to(cr, 4, -20);
  cairo_line_to(cr, 26, 0);
  cairo_line_to(cr, 4, 20);
  cairo_line_to(cr, 4, 8);
  cairo_line_to(cr, -24, 8);
  cairo_close_path(cr);
  const Rgb amber{1.0, 0.65, 0.1};
  SetColour(cr, Mix(Rgb{0, 0, 0}, amber, 0.3));
  cairo_fill_preserve(cr);
  NeonStroke(cr, amber, 2.5, 4);
  cairo_new_path(cr);
  return c;
}

std::shared_ptr<Canvas> Beacon() {
  auto c = std::make_shared<Canvas>(48, 48);
  cairo_t* cr = c->cr();
  const Rgb blue{0.3, 0.7, 1.0};
  // The glow almost fills the 48 px canvas, with radius 23 around its centre.
  LightSpot(cr, 24, 24, 23, blue, 0.7);
  cairo_arc(cr, 24, 24, 9, 0, 2 * kPi);
  NeonStroke(cr, blue, 2, 3);
  cairo_new_path(cr);
  cairo_arc(cr, 24, 24, 3.5, 0, 2 * kPi);
  SetColour(cr, Rgb{1, 1, 1});
  cairo_fill(cr);
  return c;
}

std::shared_ptr<Canvas> Barrier() {
  auto c = std::make_shared<Canvas>(128, 24);
  cairo_t* cr = c->cr();
  const Rgb red{1.0, 0.2, 0.25};
  cairo_rectangle(cr, 6, 6, 116, 12);
  SetColour(cr, Mix(Rgb{0, 0, 0}, red, 0.25));
  cairo_fill_preserve(cr);
  NeonStroke(cr, red, 1.8, 3);
  cairo_new_path(cr);
  // Hazard stripes every 16 px: x = 14, 30, …, 110, seven in all, each slanting up 8 px to the
  // right.
  for (double x = 14; x < 118; x += 16) {
    cairo_move_to(cr, x, 17);
    cairo_line_to(cr, x + 8, 7);
  }
  SetColour(cr, Rgb{1, 0.9, 0.9}, 0.8);
  cairo_set_line_width(cr, 2.5);
  // All seven stripes are stroked in one call with one colour and width.
  cairo_stroke(cr);
  return c;
}

std::shared_ptr<Canvas> Hologram() {
  auto c = std::make_shared<Canvas>(96, 96);
  cairo_t* cr = c->cr();
  cairo_translate(cr, 48, 48);
  const Rgb teal{0.2, 1.0, 0.8};
  const Rgb violet{0.7, 0.4, 1.0};
  cairo_arc(cr, 0, 0, 22, 0, 2 * kPi);
  cairo_pattern_t* p = cairo_pattern_create_radial(-8, -8, 2, 0, 0, 22);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.5, 1.0, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.1, 0.5, 0.3);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  NeonStroke(cr, violet, 1.5, 3);
  cairo_new_path(cr);
  {
    // A tilted ring: made in a squashed space, stroked in the normal one.
    SavedState keep(cr);
    cairo_rotate(cr, -0.4);
    cairo_scale(cr, 1.0, 0.3);
    cairo_arc(cr, 0, 0, 40, 0, 2 * kPi);
  }
  // Stroking after the restore keeps the line width even. Inside the squashed space, the vertical
  // parts of the stroke would shrink to 30%.
  NeonStroke(cr, teal, 1.8, 3);
  cairo_new_path(cr);
  return c;
}

}  // namespace

// Every object uses the default Format::Png with alpha. The save order is also their order on the
// contact sheet.
void MakeObjectTiles(Output& out) {
  const std::string dir = "Media/Tiles/Objects/";
  out.Save(dir + "Object_1.png", Pad(Rgb{0.2, 0.9, 1.0}, Rgb{1.0, 1.0, 0.4}, true));
  out.Save(dir + "Object_2.png", Pad(Rgb{1.0, 0.3, 0.8}, Rgb{1.0, 0.6, 0.2}, false));
  out.Save(dir + "Object_3.png", ArrowSign());
  out.Save(dir + "Object_4.png", Beacon());
  out.Save(dir + "Object_5.png", Barrier());
  out.Save(dir + "Object_6.png", Hologram());
}

}  // namespace pics
