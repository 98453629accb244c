// Pictures carried inside the program: the splash, the loading bar and the
// glow dot that wide neon lines are drawn with.
#include <cmath>
#include <numbers>

#include "tools/assets/pictures/neon.h"
#include "tools/assets/pictures/pictures.h"
#include "tools/assets/pictures/ships.h"
#include "tools/assets/pictures/stroke_font.h"

namespace pics {
namespace {

constexpr double kPi = std::numbers::pi;

struct Vec {
  double x, y;
};

struct Bezier {
  Vec p0, p1, p2, p3;
  // Cubic Bernstein form. t = 0 gives p0 and t = 1 gives p3.
  Vec At(double t) const {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
  }
  // This is the derivative of At. Only its direction is used, for the ship's heading.
  Vec Tangent(double t) const {
    const double u = 1 - t;
    return {3 * u * u * (p1.x - p0.x) + 6 * u * t * (p2.x - p1.x) + 3 * t * t * (p3.x - p2.x),
            3 * u * u * (p1.y - p0.y) + 6 * u * t * (p2.y - p1.y) + 3 * t * t * (p3.y - p2.y)};
  }
};

std::shared_ptr<Canvas> Splash() {
  auto c = std::make_shared<Canvas>(800, 600);
  cairo_t* cr = c->cr();
  cairo_pattern_t* sky = cairo_pattern_create_radial(400, 330, 50, 400, 300, 560);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.06, 0.03, 0.14);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.0, 0.0, 0.02);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  StarField(cr, 800, 600, 420, 7);

  // A stretch of circuit seen from above, with three ships racing on it.
  const Rgb cyan{0.2, 0.9, 1.0};
  const Rgb magenta{1.0, 0.25, 0.85};
  const Bezier road[2] = {{{-20, 520}, {220, 560}, {300, 380}, {520, 420}},
                          {{520, 420}, {680, 450}, {760, 560}, {830, 500}}};
  // Each road edge is the same two-piece curve moved 40 px up (cyan) or down (magenta).
  for (double off : {-40.0, 40.0}) {
    cairo_move_to(cr, road[0].p0.x, road[0].p0.y + off);
    for (const Bezier& b : road)
      cairo_curve_to(cr, b.p1.x, b.p1.y + off, b.p2.x, b.p2.y + off, b.p3.x, b.p3.y + off);
    NeonStroke(cr, off < 0 ? cyan : magenta, 3, 12, 0.9);
    // The edge path is cleared so the next edge starts fresh.
    cairo_new_path(cr);
  }
  struct Racer {
    int id;
    int piece;
    double t, lane;
  };
  // Each racer names a ship id, the road piece it sits on, a curve parameter and a vertical lane
  // offset from the road centre.
  for (const Racer& r : {Racer{1, 0, 0.62, 14}, Racer{2, 0, 0.84, -12}, Racer{9, 1, 0.22, 4}}) {
    const Bezier& b = road[r.piece];
    const auto ship = DrawShip(r.id);
    // Engine trail along the road behind the ship.
    for (int i = 0; i < 24; ++i) {
      // The trail covers r.t - 0.2 to r.t in 24 segments. Toward the ship, width grows from 1 to
      // 4.45 and alpha from 0 to 0.575.
      const double t0 = r.t - 0.2 + i * 0.2 / 24, t1 = t0 + 0.2 / 24;
      const Vec a = b.At(t0), c2 = b.At(t1);
      cairo_move_to(cr, a.x, a.y + r.lane);
      cairo_line_to(cr, c2.x, c2.y + r.lane);
      cairo_set_line_width(cr, 1 + i * 0.15);
      SetColour(cr, Rgb{1, 0.75, 0.45}, i / 24.0 * 0.6);
      cairo_stroke(cr);
    }
    const Vec at = b.At(r.t), d = b.Tangent(r.t);
    SavedState keep(cr);
    cairo_translate(cr, at.x, at.y + r.lane);
    // The ship is turned to the tangent's direction at its point on the curve.
    cairo_rotate(cr, std::atan2(d.y, d.x));
    cairo_scale(cr, 1.6, 1.6);
    // The -20 offset is in scaled units, so it moves the surface 32 px up and left of the point.
    cairo_set_source_surface(cr, ship->surface(), -20, -20);
    cairo_paint(cr);
  }

  const char* title = "QUORBIT";
  const double h = 96;
  // Centring uses the measured width: x = 400 - w/2.
  const double w = StrokeTextWidth(title, h);
  StrokeText(cr, title, 400 - w / 2, 150, h);
  // The title is stroked twice: a wide magenta glow first, then a thin cyan core on top. The path
  // is rebuilt because it is cleared between the two.
  NeonStroke(cr, magenta, 7, 22);
  cairo_new_path(cr);
  StrokeText(cr, title, 400 - w / 2, 150, h);
  NeonStroke(cr, cyan, 3, 6);
  cairo_new_path(cr);
  // Orbit ring round the title.
  {
    // The arc is added under the squashed transform, making an ellipse 340 across and 68 high. The
    // state is restored before stroking, so the line width is not squashed. From 0.12π to 0.88π
    // cairo draws the lower part of the ellipse.
    SavedState keep(cr);
    cairo_translate(cr, 400, 236);
    cairo_rotate(cr, -0.05);
    cairo_scale(cr, 1.0, 0.2);
    cairo_arc(cr, 0, 0, 340, 0.12 * kPi, 0.88 * kPi);
  }
  NeonStroke(cr, cyan, 2, 8, 0.8);
  cairo_new_path(cr);
  return c;
}

std::shared_ptr<Canvas> LoadingBar() {
  // Stretched along the bottom of the screen and drawn with light blending.
  auto c = std::make_shared<Canvas>(64, 40);
  cairo_t* cr = c->cr();
  // Alpha rises from 0 at both edges to 1 at mid-height, where the colour is nearly white.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 40);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 0.2, 0.6, 1.0, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.35, 0.2, 0.7, 1.0, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0.85, 1.0, 1.0, 1.0);
  cairo_pattern_add_color_stop_rgba(p, 0.65, 0.2, 0.7, 1.0, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 0.2, 0.6, 1.0, 0.0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  return c;
}

std::shared_ptr<Canvas> GlowDot() {
  auto c = std::make_shared<Canvas>(64, 64);
  cairo_t* cr = c->cr();
  // Alpha falls from 1 at the centre to 0 at radius 32, through the listed stops.
  cairo_pattern_t* p = cairo_pattern_create_radial(32, 32, 0, 32, 32, 32);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1.0);
  cairo_pattern_add_color_stop_rgba(p, 0.15, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.08);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  return c;
}

}  // namespace

void MakeCarried(Output& out) {
  // The splash is saved as JPEG. Its opaque sky paint covers the whole canvas first, so no
  // transparency is lost. The other two keep alpha as PNG.
  out.Save("Inc/Splash1.jpg", Splash(), Format::Jpeg);
  out.Save("Inc/Flare.png", LoadingBar());
  out.Save("Inc/glowing_dot.png", GlowDot());
}

}  // namespace pics
