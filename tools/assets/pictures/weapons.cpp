// Weapon pictures: projectiles (also the HUD icons), the HUD frames and the
// particle images. All white: the game tints them with the ship's colour.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assets/pictures/neon.h"
#include "tools/assets/pictures/pictures.h"

namespace pics {
namespace {

const Rgb kWhite{1, 1, 1};
constexpr double kPi = std::numbers::pi;

double Rad(double degrees) { return degrees * kPi / 180.0; }

// The origin moves to the canvas centre, so the pictures below draw around (0, 0).
std::shared_ptr<Canvas> Centred(int w, int h) {
  auto c = std::make_shared<Canvas>(w, h);
  cairo_translate(c->cr(), w / 2.0, h / 2.0);
  return c;
}

void PlasmaBall(cairo_t* cr, double x, double y, double r) {
  // A bright ball with a short fading tail behind it.
  cairo_pattern_t* tail = cairo_pattern_create_linear(x - r * 3, y, x, y);
  cairo_pattern_add_color_stop_rgba(tail, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(tail, 1, 1, 1, 1, 0.45);
  cairo_set_source(cr, tail);
  cairo_move_to(cr, x, y - r * 0.7);
  cairo_line_to(cr, x - r * 3, y);
  cairo_line_to(cr, x, y + r * 0.7);
  cairo_close_path(cr);
  cairo_fill(cr);
  // cairo_set_source holds its own reference, so releasing this one after the fill is allowed.
  cairo_pattern_destroy(tail);
  LightSpot(cr, x, y, r * 1.6, kWhite, 1.0);
  cairo_arc(cr, x, y, r * 0.45, 0, 2 * kPi);
  SetColour(cr, kWhite);
  cairo_fill(cr);
}

void LaserBolt(cairo_t* cr, double len) {
  cairo_move_to(cr, -len / 2, 0);
  cairo_line_to(cr, len / 2, 0);
  NeonStroke(cr, kWhite, 2.2, 3.5);
  cairo_new_path(cr);
}

std::shared_ptr<Canvas> Plasma() {
  auto c = Centred(24, 24);
  // The ball sits 3 right of centre so the whole picture fits in the 24-wide canvas (-12 to 12).
  // The tail runs from 3 - 15 = -12 to 3, and the glow of radius 8 reaches 11.
  PlasmaBall(c->cr(), 3, 0, 5);
  return c;
}

std::shared_ptr<Canvas> Plasma3() {
  auto c = Centred(32, 32);
  // Three shots fanning out from behind the icon.
  cairo_translate(c->cr(), -11, 0);
  for (double a : {-32.0, 0.0, 32.0}) {
    // SavedState undoes each rotation, so the three angles do not add up.
    SavedState keep(c->cr());
    cairo_rotate(c->cr(), Rad(a));
    PlasmaBall(c->cr(), 20, 0, 3.2);
  }
  return c;
}

std::shared_ptr<Canvas> Laser() {
  auto c = Centred(32, 12);
  LaserBolt(c->cr(), 22);
  return c;
}

std::shared_ptr<Canvas> Laser3() {
  auto c = Centred(32, 32);
  // Each bolt is centred 16 along its ray from a point 12 left of centre. For example, the middle
  // bolt runs from x = -2.5 to 10.5.
  cairo_translate(c->cr(), -12, 0);
  for (double a : {-30.0, 0.0, 30.0}) {
    SavedState keep(c->cr());
    cairo_rotate(c->cr(), Rad(a));
    cairo_translate(c->cr(), 16, 0);
    LaserBolt(c->cr(), 13);
  }
  return c;
}

std::shared_ptr<Canvas> Mine() {
  auto c = Centred(24, 24);
  cairo_t* cr = c->cr();
  LightSpot(cr, 0, 0, 11, kWhite, 0.5);
  // Draws eight spikes at 45-degree steps, from radius 5.5 out to 9.5.
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    cairo_move_to(cr, std::cos(a) * 5.5, std::sin(a) * 5.5);
    cairo_line_to(cr, std::cos(a) * 9.5, std::sin(a) * 9.5);
  }
  // new_sub_path starts the ring without a line from the last spike's tip, so the ring and spikes
  // share one neon stroke.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 5.5, 0, 2 * kPi);
  NeonStroke(cr, kWhite, 1.6, 2);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 2, 0, 2 * kPi);
  SetColour(cr, kWhite);
  cairo_fill(cr);
  return c;
}

std::shared_ptr<Canvas> Missile() {
  auto c = Centred(32, 16);
  cairo_t* cr = c->cr();
  LightSpot(cr, -11, 0, 6, kWhite, 0.9);  // exhaust
  // The outline goes from the nose at +13 back along the body to tail fins at x = -11 reaching y =
  // plus or minus 6, then closes at the nose.
  cairo_move_to(cr, 13, 0);
  cairo_line_to(cr, 8, -2.5);
  cairo_line_to(cr, -8, -2.5);
  cairo_line_to(cr, -11, -6);
  cairo_line_to(cr, -11, 6);
  cairo_line_to(cr, -8, 2.5);
  cairo_line_to(cr, 8, 2.5);
  cairo_close_path(cr);
  SetColour(cr, kWhite, 0.45);
  // fill_preserve keeps the outline so the neon stroke can follow it.
  cairo_fill_preserve(cr);
  NeonStroke(cr, kWhite, 1.2, 1.8);
  cairo_new_path(cr);
  return c;
}

std::shared_ptr<Canvas> Cannon() {
  auto c = Centred(16, 16);
  cairo_t* cr = c->cr();
  LightSpot(cr, 0, 0, 7.5, kWhite, 0.8);
  SavedState keep(cr);
  // Stretches the core 1.5 times along x into an ellipse; keep undoes the scale on return.
  cairo_scale(cr, 1.5, 1.0);
  cairo_arc(cr, 0, 0, 3, 0, 2 * kPi);
  SetColour(cr, kWhite);
  cairo_fill(cr);
  return c;
}

std::shared_ptr<Canvas> Bomb() {
  auto c = Centred(28, 28);
  cairo_t* cr = c->cr();
  LightSpot(cr, 0, 0, 13, kWhite, 0.45);
  cairo_arc(cr, 0, 0, 7, 0, 2 * kPi);
  SetColour(cr, kWhite, 0.35);
  cairo_fill_preserve(cr);
  NeonStroke(cr, kWhite, 1.5, 2);
  cairo_new_path(cr);
  // Broken outer ring: the bomb spins, so the gaps show it turning.
  for (int i = 0; i < 4; ++i) {
    // Draws four quarter arcs, each trimmed by 0.25 radians at both ends, leaving four gaps of 0.5
    // radians. Each arc gets its own subpath so none joins the previous one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 11, i * kPi / 2 + 0.25, i * kPi / 2 + kPi / 2 - 0.25);
  }
  NeonStroke(cr, kWhite, 1.6, 1.5);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 2.5, 0, 2 * kPi);
  SetColour(cr, kWhite);
  cairo_fill(cr);
  return c;
}

std::shared_ptr<Canvas> Turbo() {
  auto c = Centred(32, 32);
  cairo_t* cr = c->cr();
  // Draws two chevrons 10 pixels apart, both pointing along +x.
  for (double x : {-6.0, 4.0}) {
    cairo_move_to(cr, x - 4, -9);
    cairo_line_to(cr, x + 5, 0);
    cairo_line_to(cr, x - 4, 9);
  }
  NeonStroke(cr, kWhite, 3, 3);
  cairo_new_path(cr);
  for (double y : {-5.0, 0.0, 5.0}) {
    cairo_move_to(cr, -14, y);
    // Speed lines shorten away from the middle: y = 0 ends at -11, and y = plus or minus 5 ends at
    // -9.
    cairo_line_to(cr, -11 + std::abs(y) * 0.4, y);
  }
  SetColour(cr, kWhite, 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  return c;
}

std::shared_ptr<Canvas> WeaponShield() {
  auto c = Centred(32, 32);
  cairo_t* cr = c->cr();
  cairo_move_to(cr, 0, -12);
  // The four curves mirror about x = 0, from the top point through the shoulders at (plus or minus
  // 10, -10) to the tip at (0, 12).
  cairo_curve_to(cr, 5, -9, 9, -10, 10, -10);
  cairo_curve_to(cr, 10, 2, 6, 8, 0, 12);
  cairo_curve_to(cr, -6, 8, -10, 2, -10, -10);
  cairo_curve_to(cr, -9, -10, -5, -9, 0, -12);
  cairo_close_path(cr);
  SetColour(cr, kWhite, 0.25);
  cairo_fill_preserve(cr);
  NeonStroke(cr, kWhite, 2, 3);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -7);
  cairo_line_to(cr, 0, 7);
  cairo_move_to(cr, -5, -2);
  cairo_line_to(cr, 5, -2);
  SetColour(cr, kWhite, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  return c;
}

std::shared_ptr<Canvas> Container() {
  // Corner brackets round the weapon icon in the race display.
  auto c = Centred(44, 44);
  cairo_t* cr = c->cr();
  // r is each corner's distance from the centre and l its arm length. For example, one corner runs
  // from (18, 10) to (18, 18) to (10, 18).
  const double r = 18, l = 8;
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      cairo_move_to(cr, sx * r, sy * (r - l));
      cairo_line_to(cr, sx * r, sy * r);
      cairo_line_to(cr, sx * (r - l), sy * r);
    }
  NeonStroke(cr, kWhite, 2, 3);
  cairo_new_path(cr);
  // Adds a faint square fill behind the brackets, covering the same 36 x 36 area.
  cairo_rectangle(cr, -r, -r, 2 * r, 2 * r);
  SetColour(cr, kWhite, 0.08);
  cairo_fill(cr);
  return c;
}

std::shared_ptr<Canvas> DamageMeter() {
  // The game fills a 50 x 6 bar at (7, 13) of this picture.
  auto c = std::make_shared<Canvas>(64, 26);
  cairo_t* cr = c->cr();
  // The frame from (4.5, 10.5) to (59.5, 22.5) encloses the game's bar, which runs from (7, 13) to
  // (57, 19).
  cairo_rectangle(cr, 4.5, 10.5, 55, 12);
  NeonStroke(cr, kWhite, 1.4, 2);
  cairo_new_path(cr);
  for (int i = 0; i <= 4; ++i) {
    // Draws five ticks at x = 7, 19.5, 32, 44.5 and 57, splitting the 50-pixel bar into quarters.
    const double x = 7 + i * 12.5;
    cairo_move_to(cr, x, 4);
    cairo_line_to(cr, x, 8);
  }
  SetColour(cr, kWhite, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  return c;
}

std::shared_ptr<Canvas> Shield() {
  auto c = Centred(48, 48);
  cairo_t* cr = c->cr();
  // The glow is transparent inside radius 10, peaks at 0.25 alpha at radius 10 + 0.8 * 12 = 19.6
  // (near the neon ring at 19), and fades to 0 at 22.
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 10, 0, 0, 22);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 22, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_arc(cr, 0, 0, 19, 0, 2 * kPi);
  NeonStroke(cr, kWhite, 1.6, 2.5);
  cairo_new_path(cr);
  return c;
}

std::shared_ptr<Canvas> Flare() {
  auto c = Centred(16, 16);
  LightSpot(c->cr(), 0, 0, 8, kWhite, 1.0);
  return c;
}

std::shared_ptr<Canvas> Spark() {
  // Drawn turned along its flight, so the streak lies along x.
  auto c = Centred(16, 6);
  cairo_t* cr = c->cr();
  // The gradient along x is transparent at -8, brightest at x = -8 + 0.75 * 16 = 4, and dims to
  // 0.2 at the tip.
  cairo_pattern_t* p = cairo_pattern_create_linear(-8, 0, 8, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.2);
  cairo_set_source(cr, p);
  cairo_move_to(cr, -8, 0);
  cairo_line_to(cr, 5, -2);
  cairo_line_to(cr, 8, 0);
  cairo_line_to(cr, 5, 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  return c;
}

std::shared_ptr<Canvas> Bits() {
  // Four 4 x 4 frames of debris, side by side.
  auto c = std::make_shared<Canvas>(16, 4);
  cairo_t* cr = c->cr();
  // Without antialiasing, each 1 x 1 rectangle becomes exactly one hard pixel.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  const int frames[4][4] = {{0b0110, 0b1111, 0b0110, 0b0000},
                            {0b1000, 0b1110, 0b0111, 0b0001},
                            {0b0100, 0b1110, 0b0100, 0b0100},
                            {0b1101, 0b0110, 0b0110, 0b1011}};
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (frames[f][y] & (8 >> x)) {
          // Frame f occupies columns 4f to 4f + 3.
          cairo_rectangle(cr, f * 4 + x, y, 1, 1);
          // Pixels where x + y is odd get 0.75 alpha, and the rest get full alpha.
          SetColour(cr, kWhite, (x + y) % 2 ? 0.75 : 1.0);
          cairo_fill(cr);
        }
  return c;
}

}  // namespace

void MakeWeapons(Output& out) {
  const std::string dir = "Media/Weapons/";
  // Each picture is built on its own canvas and saved straight away, so the order of these calls
  // does not affect the results.
  out.Save(dir + "Plasma.png", Plasma());
  out.Save(dir + "Plasma3.png", Plasma3());
  out.Save(dir + "Laser.png", Laser());
  out.Save(dir + "Laser3.png", Laser3());
  out.Save(dir + "Mine.png", Mine());
  out.Save(dir + "Missile.png", Missile());
  out.Save(dir + "Cannon.png", Cannon());
  out.Save(dir + "Bomb.png", Bomb());
  out.Save(dir + "Turbo.png", Turbo());
  out.Save(dir + "WeaponShield.png", WeaponShield());
  out.Save(dir + "Container.png", Container());
  out.Save(dir + "DamageMeter.png", DamageMeter());
  out.Save(dir + "Shield.png", Shield());
  out.Save(dir + "Flare.png", Flare());
  out.Save(dir + "Spark.png", Spark());
  out.Save(dir + "Bits.png", Bits());
}

}  // namespace pics
