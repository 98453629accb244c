// The twelve ships, top-down, nose along +x, in the colours of the ship
// table. Each has its own outline so that ships of similar colour (Sting and
// Fedz share one) stay apart at minimap size.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assets/pictures/neon.h"
#include "tools/assets/pictures/pictures.h"
#include "tools/assets/pictures/ships.h"

namespace pics {
namespace {

struct P {
  double x, y;
};
using Poly = std::vector<P>;

struct Design {
  uint32_t colour;
  Poly hull;                 // upper half from the nose back; mirrored below
  std::vector<Poly> parts;   // extra upper-half parts (wings, pods), mirrored
  std::vector<P> engines;    // upper-half engine nozzles, mirrored
  double cockpit;            // x of the cockpit centre
};

// Upper half plus its mirror image, as one closed outline.
Poly Mirror(const Poly& half) {
  Poly full = half;
  for (size_t i = half.size(); i-- > 0;) {
    if (half[i].y == 0 && (i == 0 || i + 1 == half.size())) continue;
    full.push_back({half[i].x, -half[i].y});
  }
  return full;
}

// A separate part whose upper and lower copies are drawn apart.
Poly Flip(const Poly& part) {
  Poly out;
  for (const P& p : part) out.push_back({p.x, -p.y});
  return out;
}

const std::vector<Design>& Designs() {
  static const std::vector<Design> kDesigns = {
      // 1 Ranger: classic delta
      {0xff6600, {{17, 0}, {3, -5}, {-7, -15}, {-13, -15}, {-10, -6}, {-13, -3}, {-11, 0}}, {}, {{-12, -3}}, 3},
      // 2 Sting: needle with forward-swept wings
      {0x0080ff, {{18, 0}, {5, -3}, {-1, -4}, {5, -12}, {1, -13}, {-7, -5}, {-14, -4}, {-15, 0}}, {}, {{-14, -2}}, 6},
      // 3 Gecko: flat body on four splayed pods
      {0x00ffff, {{12, 0}, {8, -6}, {-8, -7}, {-13, -3}, {-13, 0}},
       {{{10, -9}, {6, -15}, {2, -15}, {0, -9}, {2, -6}}, {{-5, -10}, {-9, -16}, {-14, -16}, {-15, -11}, {-10, -6}}},
       {{-14, -13}, {-13, 0}}, 5},
      // 4 Neon: disc with twin prongs
      {0xce67e9, {{9, 0}, {7, -7}, {1, -11}, {-5, -11}, {-11, -7}, {-13, 0}},
       {{{5, -4}, {17, -4}, {17, -2}, {7, -1}}}, {{-13, -3}}, 0},
      // 5 Ty: compact wedge with twin engines
      {0xffff00, {{14, 0}, {-4, -9}, {-12, -10}, {-12, -5}, {-8, -4}, {-10, 0}}, {}, {{-12, -7}}, 2},
      // 6 Roza: slim dart with big rear wings
      {0xff7091, {{18, 0}, {6, -3}, {-6, -4}, {-10, -16}, {-15, -16}, {-13, -4}, {-16, -2}, {-16, 0}}, {}, {{-16, -1}}, 6},
      // 7 Fedz: catamaran, two hulls and a small centre pod
      {0x0080ff, {{8, 0}, {2, -3}, {-6, -3}, {-6, 0}},
       {{{16, -8}, {11, -13}, {-14, -13}, {-14, -4}, {10, -4}}}, {{-15, -8.5}}, 2},
      // 8 Vio: crescent bat wing
      {0x8000ff, {{10, 0}, {4, -4}, {7, -13}, {1, -17}, {-6, -10}, {-14, -12}, {-10, -4}, {-12, 0}}, {}, {{-11, -2}}, 2},
      // 9 Krait: long body with canards and tail fins
      {0x00f900, {{18, 0}, {12, -3}, {8, -3}, {4, -9}, {1, -9}, {1, -3}, {-8, -3}, {-14, -9}, {-16, -9}, {-14, -3}, {-17, 0}},
       {}, {{-17, -1}}, 10},
      // 10 Octo: armoured octagon
      {0xd40000, {{15, 0}, {12, -8}, {5, -14}, {-6, -14}, {-13, -8}, {-15, 0}}, {}, {{-15, -5}}, 6},
      // 11 Hutt: bulky freighter with side pods
      {0x3fa971, {{13, 0}, {12, -7}, {-12, -7}, {-14, 0}},
       {{{8, -12}, {6, -16}, {-13, -16}, {-14, -9}, {6, -9}}}, {{-14, -12.5}, {-14, -3}}, 6},
      // 12 Geo: diamond with outriggers
      {0xffffff, {{17, 0}, {0, -9}, {-13, 0}},
       {{{1, -7}, {-9, -16}, {-12, -15}, {-5, -5}}}, {{-12, -15}, {-13, 0}}, 4},
  };
  return kDesigns;
}

void AddPoly(cairo_t* cr, const Poly& poly) {
  cairo_move_to(cr, poly[0].x, poly[0].y);
  for (size_t i = 1; i < poly.size(); ++i) cairo_line_to(cr, poly[i].x, poly[i].y);
  cairo_close_path(cr);
}

std::shared_ptr<Canvas> DrawDesign(const Design& d) {
  auto pic = std::make_shared<Canvas>(40, 40);
  cairo_t* cr = pic->cr();
  cairo_translate(cr, 20, 20);
  const Rgb colour = Hex(d.colour);
  const Rgb hot = Mix(colour, Rgb{1, 1, 1}, 0.55);

  std::vector<P> engines;
  for (const P& e : d.engines) {
    engines.push_back(e);
    if (e.y != 0) engines.push_back({e.x, -e.y});
  }
  for (const P& e : engines) LightSpot(cr, e.x - 1.5, e.y, 6.5, hot, 0.95);

  std::vector<Poly> shapes = {Mirror(d.hull)};
  for (const Poly& part : d.parts) {
    shapes.push_back(part);
    shapes.push_back(Flip(part));
  }
  for (const Poly& s : shapes) {
    AddPoly(cr, s);
    // Darker body, bright rim: the rim carries the colour under light blending.
    cairo_pattern_t* fill = cairo_pattern_create_linear(-16, 0, 18, 0);
    const Rgb dark = Mix(Rgb{0, 0, 0}, colour, 0.35);
    const Rgb mid = Mix(Rgb{0, 0, 0}, colour, 0.6);
    cairo_pattern_add_color_stop_rgb(fill, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, mid.r, mid.g, mid.b);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    NeonStroke(cr, colour, 1.3, 1.6);
    cairo_new_path(cr);
  }

  // Spine highlight and cockpit canopy.
  const double nose = d.hull.front().x;
  cairo_move_to(cr, nose - 3, 0);
  cairo_line_to(cr, d.hull.back().x + 3, 0);
  SetColour(cr, Rgb{1, 1, 1}, 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  {
    // The canopy: an ellipse made in a scaled space; the path outlives it.
    SavedState keep(cr);
    cairo_translate(cr, d.cockpit, 0);
    cairo_scale(cr, 3.2, 1.9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  }
  cairo_pattern_t* glass = cairo_pattern_create_radial(d.cockpit + 1, -0.5, 0, d.cockpit, 0, 3.5);
  cairo_pattern_add_color_stop_rgb(glass, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(glass, 1, 0.45, 0.75, 1);
  cairo_set_source(cr, glass);
  cairo_fill(cr);
  cairo_pattern_destroy(glass);
  for (const P& e : engines) {
    cairo_arc(cr, e.x, e.y, 1.6, 0, 2 * std::numbers::pi);
    SetColour(cr, Rgb{1, 1, 1}, 1);
    cairo_fill(cr);
  }
  return pic;
}

}  // namespace

std::shared_ptr<Canvas> DrawShip(int id) { return DrawDesign(Designs().at(id - 1)); }

void MakeShips(Output& out) {
  for (int id = 1; id <= kShipCount; ++id) out.Save("Media/Cars/Car_" + std::to_string(id) + ".png", DrawShip(id));
}

}  // namespace pics
