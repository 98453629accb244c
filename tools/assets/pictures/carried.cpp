// Pictures carried inside the program: the splash, the loading bar and the
// glow dot that wide neon lines are drawn with.
#include <cmath>
#include <numbers>

#include "tools/assets/pictures/neon.h"
#include "tools/assets/pictures/pictures.h"
#include "tools/assets/pictures/stroke_font.h"

namespace pics {
namespace {

constexpr double kPi = std::numbers::pi;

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

  // A circuit seen from above: two sweeping neon edges of one road.
  const Rgb cyan{0.2, 0.9, 1.0};
  const Rgb magenta{1.0, 0.25, 0.85};
  for (double off : {-38.0, 38.0}) {
    cairo_move_to(cr, -20, 520 + off);
    cairo_curve_to(cr, 220, 560 + off, 300, 380 + off, 520, 420 + off);
    cairo_curve_to(cr, 680, 450 + off, 760, 560 + off, 830, 500 + off);
    NeonStroke(cr, off < 0 ? cyan : magenta, 3, 12, 0.9);
    cairo_new_path(cr);
  }
  // Speed streaks of ships on it.
  for (int i = 0; i < 3; ++i) {
    const double x = 250 + i * 150, y = 470 - i * 18 + (i == 1 ? -40 : 0);
    cairo_pattern_t* trail = cairo_pattern_create_linear(x - 120, y, x, y);
    cairo_pattern_add_color_stop_rgba(trail, 0, 1, 0.6, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(trail, 1, 1, 0.8, 0.5, 0.8);
    cairo_set_source(cr, trail);
    cairo_move_to(cr, x - 120, y);
    cairo_line_to(cr, x, y - 4);
    cairo_line_to(cr, x, y + 4);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(trail);
    LightSpot(cr, x, y, 14, Rgb{1, 0.85, 0.6}, 1.0);
  }

  const char* title = "QUORBIT";
  const double h = 96;
  const double w = StrokeTextWidth(title, h);
  StrokeText(cr, title, 400 - w / 2, 150, h);
  NeonStroke(cr, magenta, 7, 22);
  cairo_new_path(cr);
  StrokeText(cr, title, 400 - w / 2, 150, h);
  NeonStroke(cr, cyan, 3, 6);
  cairo_new_path(cr);
  // Orbit ring round the title.
  {
    SavedState keep(cr);
    cairo_translate(cr, 400, 198);
    cairo_rotate(cr, -0.12);
    cairo_scale(cr, 1.0, 0.22);
    cairo_arc(cr, 0, 0, 330, 0.15 * kPi, 0.85 * kPi);
  }
  NeonStroke(cr, cyan, 2, 8, 0.8);
  cairo_new_path(cr);
  return c;
}

std::shared_ptr<Canvas> LoadingBar() {
  // Stretched along the bottom of the screen and drawn with light blending.
  auto c = std::make_shared<Canvas>(64, 40);
  cairo_t* cr = c->cr();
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
  out.Save("Inc/Splash1.jpg", Splash(), Format::Jpeg);
  out.Save("Inc/Flare.png", LoadingBar());
  out.Save("Inc/glowing_dot.png", GlowDot());
}

}  // namespace pics
