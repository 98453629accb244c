// Tournament medals and the padlock (coloured, shown in the tournament
// table) and the star of the star-field background.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assets/pictures/neon.h"
#include "tools/assets/pictures/pictures.h"
#include "tools/assets/pictures/stroke_font.h"

namespace pics {
namespace {

constexpr double kPi = std::numbers::pi;

// Builds 2 * points vertices pi / points apart, starting straight up at -pi/2, alternating outer
// and inner radius. For 5 points that is 10 vertices 36 degrees apart, with a tip on every even
// one.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  for (int i = 0; i < points * 2; ++i) {
    const double a = -kPi / 2 + i * kPi / points;
    const double r = i % 2 ? inner : outer;
    const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
    // Only the first vertex starts the subpath; the rest continue it.
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// A medal: ribbon from the top edge, disc below with a number or a star.
std::shared_ptr<Canvas> Medal(Rgb metal, Rgb ribbon, int place) {
  auto c = std::make_shared<Canvas>(32, 32);
  cairo_t* cr = c->cr();
  // A V-shaped ribbon from the top edge down to (16, 13), with a notch cut up to (16, 5).
  cairo_move_to(cr, 9, 0);
  cairo_line_to(cr, 16, 13);
  cairo_line_to(cr, 23, 0);
  cairo_line_to(cr, 18, 0);
  cairo_line_to(cr, 16, 5);
  cairo_line_to(cr, 14, 0);
  cairo_close_path(cr);
  SetColour(cr, ribbon, 0.9);
  cairo_fill(cr);

  // The small start circle sits up and left of the disc centre (16, 20), so the light spot of the
  // shine is off-centre.
  cairo_pattern_t* shine = cairo_pattern_create_radial(13, 17, 1, 16, 20, 11);
  const Rgb light = Mix(metal, Rgb{1, 1, 1}, 0.6);
  const Rgb dark = Mix(metal, Rgb{0, 0, 0}, 0.35);
  cairo_pattern_add_color_stop_rgb(shine, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(shine, 1, dark.r, dark.g, dark.b);
  // Place 0 gets a star outline instead of a disc.
  if (place == 0) {
    StarPath(cr, 16, 20, 11.5, 5.5, 5);
  } else {
    cairo_arc(cr, 16, 20, 10, 0, 2 * kPi);
  }
  cairo_set_source(cr, shine);
  cairo_fill_preserve(cr);
  // The pattern can be destroyed once it is set, since cairo keeps its own reference while it is
  // the source.
  cairo_pattern_destroy(shine);
  NeonStroke(cr, metal, 1.2, 1.2);
  // NeonStroke leaves the outline in place, so it is cleared before the digit path is added.
  cairo_new_path(cr);
  if (place > 0) {
    const std::string digit = std::to_string(place);
    // The digit is centred on x 16 by moving left half its stroke width.
    StrokeText(cr, digit, 16 - StrokeTextWidth(digit, 9) / 2, 15.5, 9);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Mix(metal, Rgb{0, 0, 0}, 0.6));
    cairo_stroke(cr);
  }
  return c;
}

std::shared_ptr<Canvas> PadLock() {
  auto c = std::make_shared<Canvas>(32, 32);
  cairo_t* cr = c->cr();
  const Rgb steel{0.75, 0.8, 0.88};
  // The shackle is the upper half circle of radius 6 around (16, 13), closed by straight legs down
  // to y 16 on both sides.
  cairo_arc(cr, 16, 13, 6, kPi, 2 * kPi);
  cairo_line_to(cr, 22, 16);
  cairo_move_to(cr, 10, 16);
  cairo_line_to(cr, 10, 13);
  NeonStroke(cr, steel, 2.4, 1.2);
  cairo_new_path(cr);
  cairo_rectangle(cr, 7, 16, 18, 13);
  SetColour(cr, Mix(steel, Rgb{0, 0, 0}, 0.5));
  cairo_fill_preserve(cr);
  NeonStroke(cr, steel, 1.2, 1.2);
  cairo_new_path(cr);
  // The keyhole is a ring and a slot stroked in near-black over the body.
  cairo_arc(cr, 16, 21, 2, 0, 2 * kPi);
  cairo_move_to(cr, 16, 21);
  cairo_line_to(cr, 16, 26);
  SetColour(cr, Rgb{0.1, 0.1, 0.12});
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  return c;
}

// A soft white spot crossed by two 1.2 px rays. Each ray fades from transparent at the edges to
// 0.9 alpha in the middle.
std::shared_ptr<Canvas> Star() {
  auto c = std::make_shared<Canvas>(32, 32);
  cairo_t* cr = c->cr();
  LightSpot(cr, 16, 16, 12, Rgb{1, 1, 1}, 0.9);
  for (int i = 0; i < 2; ++i) {
    // Pass 0 builds the horizontal ray and pass 1 the vertical one; each gradient runs along its
    // own ray.
    cairo_pattern_t* ray = i == 0 ? cairo_pattern_create_linear(0, 16, 32, 16) : cairo_pattern_create_linear(16, 0, 16, 32);
    cairo_pattern_add_color_stop_rgba(ray, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(ray, 0.5, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(ray, 1, 1, 1, 1, 0);
    cairo_set_source(cr, ray);
    if (i == 0) cairo_rectangle(cr, 0, 15.4, 32, 1.2);
    else cairo_rectangle(cr, 15.4, 0, 1.2, 32);
    cairo_fill(cr);
    cairo_pattern_destroy(ray);
  }
  return c;
}

}  // namespace

// Every path here except Star.png matches a key in the contact sheet's alpha list, so only the
// star is shown light-blended there.
void MakeInterface(Output& out) {
  const std::string dir = "Media/Interface/";
  out.Save(dir + "Super.png", Medal(Rgb{0.55, 0.95, 1.0}, Rgb{0.9, 0.2, 0.9}, 0));
  out.Save(dir + "Gold.png", Medal(Rgb{1.0, 0.8, 0.2}, Rgb{0.85, 0.1, 0.1}, 1));
  out.Save(dir + "Silver.png", Medal(Rgb{0.8, 0.84, 0.9}, Rgb{0.15, 0.35, 0.9}, 2));
  out.Save(dir + "Bronze.png", Medal(Rgb{0.85, 0.5, 0.25}, Rgb{0.1, 0.6, 0.3}, 3));
  out.Save(dir + "PadLock.png", PadLock());
  out.Save(dir + "Star.png", Star());
}

}  // namespace pics
