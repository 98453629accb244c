#include "fx/star_field.h"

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

void Star::render(float xoff, float yoff) const {
  const double w = plat::GraphicsWidth();
  const double h = plat::GraphicsHeight();
  if (w <= 0 || h <= 0) return;
  const float sx = static_cast<float>(w - std::fabs(std::fmod(x + xoff * z, w)));
  const float sy = static_cast<float>(h - std::fabs(std::fmod(y + yoff * z, h)));
  plat::SetAlpha(static_cast<float>(intensity / 255));
  const double size = intensity / 512;
  if (size > 0.25) {
    if (!img_Star) return;
    plat::SetColor(255, 255, 255);
    plat::SetScale(static_cast<float>(size), static_cast<float>(size));
    plat::DrawImage(*img_Star, sx, sy);
  } else {
    const int grey = static_cast<int>(intensity);
    plat::SetColor(grey, grey, grey);
    plat::SetScale(1, 1);
    plat::Plot(sx, sy);
  }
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
  for (const Star& s : starList) s.render(xo, yo);
  plat::SetScale(1, 1);
}
