/*
 * Helpers for the neon look. NeonStroke strokes one path several times, from wide and faint to
 * narrow and whitened. LightSpot fills a circle with a radial gradient that fades outward.
 * StarField scatters one-pixel stars and a few light spots, taking positions and colours from
 * Random, a seeded xorshift32, so the same seed always gives the same field. Both helpers that
 * draw directly wrap their changes in SavedState.
 */
#include "tools/assets/pictures/neon.h"

#include <cmath>
#include <numbers>

namespace pics {

void NeonStroke(cairo_t* cr, Rgb colour, double width, double glow, double alpha) {
  SavedState keep(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Each halo pass is width + glow * scale * 2 wide. For width 2 and glow 3 that gives 8, 6.2, 4.7
  // and 3.5. Alpha rises as the band narrows, so the layers build up toward the line.
  const double halo[][2] = {{1.0, 0.06}, {0.7, 0.08}, {0.45, 0.14}, {0.25, 0.25}};
  for (const auto& [scale, a] : halo) {
    cairo_set_line_width(cr, width + glow * scale * 2);
    SetColour(cr, colour, a * alpha);
    cairo_stroke_preserve(cr);
  }
  cairo_set_line_width(cr, width);
  SetColour(cr, colour, alpha);
  // Every pass uses stroke_preserve, so all layers follow the same path.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width * 0.4);
  SetColour(cr, Mix(colour, Rgb{1, 1, 1}, 0.7), alpha);
  cairo_stroke_preserve(cr);
}

void LightSpot(cairo_t* cr, double x, double y, double radius, Rgb colour, double alpha) {
  SavedState keep(cr);
  // Alpha falls from full at the centre to 55% at a quarter of the radius, 15% at 0.6, and zero at
  // the rim.
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(p, 0.0, colour.r, colour.g, colour.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.25, colour.r, colour.g, colour.b, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.6, colour.r, colour.g, colour.b, alpha * 0.15);
  cairo_pattern_add_color_stop_rgba(p, 1.0, colour.r, colour.g, colour.b, 0.0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

uint32_t Random::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Dividing by 2^32 maps Next into [0, 1), so Uniform never returns hi. For example, Next() = 2^31
// gives the midpoint.
double Random::Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

void StarField(cairo_t* cr, int width, int height, int count, uint32_t seed) {
  Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rnd.Uniform(0, width);
    const double y = rnd.Uniform(0, height);
    const double bright = rnd.Uniform(0.15, 1.0);
    const double tint = rnd.Uniform(0, 1);
    // Tint below 0.3 (30%) gives blue-white, 0.3..0.4 (10%) warm, and the remaining 60% pure
    // white.
    const Rgb c = tint < 0.3 ? Rgb{0.7, 0.8, 1.0} : (tint < 0.4 ? Rgb{1.0, 0.85, 0.7} : Rgb{1, 1, 1});
    // Brightness is drawn from 0.15..1, so about 12% of stars exceed 0.9 and become radius-6 light
    // spots.
    if (bright > 0.9) {
      LightSpot(cr, x, y, 6, c, bright * 0.8);
    } else {
      SetColour(cr, c, bright);
      // Flooring snaps each star onto one whole pixel instead of smearing it over four.
      cairo_rectangle(cr, std::floor(x), std::floor(y), 1, 1);
      cairo_fill(cr);
    }
  }
}

}  // namespace pics
