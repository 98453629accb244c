/*
 * Builds and draws a wrapping parallax star background. StarField::Create scatters stars over
 * eight layers: layer i gets parallax z within 8i±4 and intensity 32i−1. draw biases the scroll
 * offset, and each Star places itself by wrapping position plus offset times z into the screen.
 * Faint stars become single-pixel quads and bright ones become sprites of the shared img_Star, and
 * each batch is drawn in one call.
 */
#include "fx/star_field.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"
#include "platform/random.h"
#include "shell/media.h"

std::shared_ptr<StarField> g_StarField;
plat::ImagePtr img_Star;

Star Star::Create(double x, double y, double z, double intensity) {
  // Tried once only, so a missing picture is reported once, not per star.
  static bool tried = false;
  if (!tried) {
    tried = true;
    img_Star = LoadMediaImage("Media\\Interface\\Star.png");
    if (img_Star) plat::MidHandleImage(*img_Star);
  }
  Star s;
  s.x = x;
  s.y = y;
  s.z = z;
  s.intensity = intensity;
  return s;
}

void Star::AddTo(float xoff, float yoff, std::vector<plat::Sprite>& pictures,
                 std::vector<plat::ShadedCorner>& pixels) const {
  const double w = plat::GraphicsWidth();
  const double h = plat::GraphicsHeight();
  if (w <= 0 || h <= 0) return;
  // fmod wraps the shifted position into the screen width, and subtracting its magnitude from w
  // gives a value in (0, w], so stars wrap instead of leaving the screen.
  const float sx = static_cast<float>(w - std::fabs(std::fmod(x + xoff * z, w)));
  const float sy = static_cast<float>(h - std::fabs(std::fmod(y + yoff * z, h)));
  const auto level = static_cast<uint8_t>(std::clamp(std::lround(intensity), 0L, 255L));
  // Layers 1..4 (intensity 31..127, size up to about 0.248) become pixels. Layers 5..8 (159..255,
  // size 0.31..0.50) become sprites at that scale.
  const double size = intensity / 512;
  if (size > 0.25) {
    if (img_Star) pictures.push_back({sx, sy, static_cast<float>(size), 255, 255, 255, level});
    return;
  }
  // A single pixel, grey as bright as the star and as opaque.
  const float px = std::floor(sx), py = std::floor(sy);
  const plat::ShadedCorner::Colour c{level, level, level, level};
  // The four corners of a one-pixel square, each with the same grey and alpha.
  pixels.insert(pixels.end(), {{px, py, c}, {px + 1, py, c}, {px + 1, py + 1, c}, {px, py + 1, c}});
}

std::shared_ptr<StarField> StarField::Create(int starsPerLayer) {
  auto field = std::make_shared<StarField>();
  const double w = plat::GraphicsWidth();
  const double h = plat::GraphicsHeight();
  plat::Random& rng = plat::FxRandom();
  for (int i = 1; i <= 8; ++i) {
    for (int n = 0; n < starsPerLayer; ++n) {
      const double x = rng.RndReal(0, w);
      const double y = rng.RndReal(0, h);
      // A larger i means a larger z, so the brighter layers move faster with the offset.
      const double z = rng.RndReal(8.0 * i - 4, 8.0 * i + 4);
      field->starList.push_back(Star::Create(x, y, z, 32.0 * i - 1));
    }
  }
  return field;
}

void StarField::draw(double xoff, double yoff, double mult) const {
  // The large bias keeps the offsets positive.
  const float xo = static_cast<float>(std::fabs(xoff * mult + 10000));
  const float yo = static_cast<float>(std::fabs(yoff * mult + 10000));
  // All the pixels in one draw and all the pictures in another.
  std::vector<plat::Sprite> pictures;
  std::vector<plat::ShadedCorner> pixels;
  for (const Star& s : starList) s.AddTo(xo, yo, pictures, pixels);
  plat::SetAlpha(1);
  plat::DrawShadedQuads(pixels);
  if (img_Star) plat::DrawSprites(*img_Star, pictures);
  plat::SetColor(255, 255, 255);
  plat::SetScale(1, 1);
}
