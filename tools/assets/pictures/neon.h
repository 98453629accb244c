#pragma once
// The neon look: glowing strokes, soft light spots and star fields.
#include <cstdint>

#include "tools/assets/pictures/canvas.h"

namespace pics {

// Strokes the current path as a neon tube: a wide faint halo, a brighter
// inner glow, the coloured line and a whiter core. Keeps the path.
void NeonStroke(cairo_t* cr, Rgb colour, double width, double glow, double alpha = 1.0);

// A round light spot fading from colour at the centre to nothing at radius.
void LightSpot(cairo_t* cr, double x, double y, double radius, Rgb colour, double alpha = 1.0);

// Same generator on every machine, so regenerated pictures stay identical.
class Random {
public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  uint32_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)

private:
  uint32_t state_;
};

// Stars of varied brightness on whatever is drawn already.
void StarField(cairo_t* cr, int width, int height, int count, uint32_t seed);

}  // namespace pics
