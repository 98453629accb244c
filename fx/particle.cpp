#include "fx/particle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "common/camera.h"
#include "common/colour.h"
#include "common/draw.h"
#include "common/geometry.h"
#include "fx/ship_pictures.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/media.h"

std::vector<TParticle> l_Particles;

plat::ImagePtr img_ParticleFlare;
plat::ImagePtr img_ParticleSpark;
plat::ImagePtr img_ParticleRing;
plat::ImagePtr img_ParticleBits;

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

plat::Random& Rng() { return plat::FxRandom(); }

// Tint of a colour string; an empty one gives a random tint.
void TintOf(const std::string& colour, int& r, int& g, int& b) {
  if (colour.empty()) {
    r = Rng().Rand(1, 255);
    g = Rng().Rand(1, 255);
    b = Rng().Rand(1, 255);
    return;
  }
  ColourToRGB(colour, r, g, b);
}

const plat::Image* ImageOf(const TParticle& p) {
  switch (p.typ) {
    case TParticle::kFlare: return img_ParticleFlare.get();
    case TParticle::kSpark: return img_ParticleSpark.get();
    case TParticle::kBits: return img_ParticleBits.get();
    case TParticle::kRing: return img_ParticleRing.get();
    case TParticle::kShip: return p.img_Ship.get();
    default: return nullptr;
  }
}

// How many particles may be made now: none at detail 0, and no more once
// the list holds more than the cap.
int Room() {
  if (g_Detail == 0) return 0;
  return std::max(0, kParticleCap + 1 - static_cast<int>(l_Particles.size()));
}

// Cosine and sine of every whole degree, worked out as CreateParticle works
// them out for a direction of that many degrees: explosions draw whole
// degrees and make dozens of particles at a time.
struct WholeDegrees {
  std::array<double, 361> cos{}, sin{};
};

const WholeDegrees& Degrees() {
  static const WholeDegrees table = [] {
    WholeDegrees t;
    for (int d = 0; d <= 360; ++d) {
      const float direction = static_cast<float>(d);
      t.cos[static_cast<size_t>(d)] = std::cos(direction * kDegToRad);
      t.sin[static_cast<size_t>(d)] = std::sin(direction * kDegToRad);
    }
    return t;
  }();
  return table;
}

// A new particle at the end of the list, whose room the caller has checked.
inline void Append(int x, int y, double xvel, double yvel, float a, float scale, int r, int g, int b, int typ, int im) {
  // The list's storage is kept from one particle to the next and one race to
  // the next: room for all of them at once, and no particle allocates.
  l_Particles.reserve(static_cast<size_t>(kParticleCap) + 1);
  plat::ImagePtr ship = typ == TParticle::kShip ? ShipPicture(Rng().Rand(1, 12)) : nullptr;
  l_Particles.push_back({typ, std::move(ship), static_cast<float>(x), static_cast<float>(y), static_cast<float>(xvel),
                         static_cast<float>(yvel), a, scale, r, g, b, im, g_GameClock});
}

}  // namespace

void TParticle::SetUpParticleImage() {
  img_ParticleFlare = LoadMediaImage("Media/Weapons/Flare.png");
  img_ParticleSpark = LoadMediaImage("Media/Weapons/Spark.png");
  img_ParticleRing = LoadMediaImage("Media/Weapons/Shield.png");
  for (auto* img : {&img_ParticleFlare, &img_ParticleSpark, &img_ParticleRing}) {
    if (*img) plat::MidHandleImage(**img);
  }
  img_ParticleBits = LoadMediaAnimImage("Media/Weapons/Bits.png", 4, 4, 0, 4);
}

void TParticle::ClearAll() {
  LogWrite("TParticle.ClearAll");
  l_Particles.clear();
}

void TParticle::CreateParticle(int x, int y, float direction, float speed, float a, float scale, int r, int g, int b,
                               int typ, int im) {
  if (Room() == 0) return;
  Append(x, y, speed * std::cos(direction * kDegToRad), speed * std::sin(direction * kDegToRad), a, scale, r, g, b,
         typ, im);
}

void TParticle::Explosion(int x, int y, const std::string& colour, int typ, float scale) {
  const int count = typ == kSpark ? 80 : 40;
  plat::Random& rng = Rng();
  const int made = std::min(count, Room());
  int r = 0, g = 0, b = 0;
  if (made > 0) ColourToRGB(colour, r, g, b);
  const WholeDegrees& degrees = Degrees();
  for (int i = 0; i < made; ++i) {
    // One draw makes a particle: 16 bits each for its direction, speed,
    // alpha and size is finer than anyone can see, and an explosion makes
    // dozens of particles at a time.
    const uint64_t bits = rng.Next();
    const auto part = [bits](int k, double lo, double hi) {
      return lo + (hi - lo) * static_cast<double>((bits >> (16 * k)) & 0xffff) * (1.0 / 65536.0);
    };
    const size_t direction = 1 + static_cast<size_t>(((bits & 0xffff) * 360) >> 16);
    const double speed = part(1, 6, 16);
    const float alpha = static_cast<float>(part(2, 1, 1.5));
    const float size = static_cast<float>(part(3, 1.5, 3)) * scale;
    Append(x, y, speed * degrees.cos[direction], speed * degrees.sin[direction], alpha, size, r, g, b, typ, 0);
  }
  // The particles the cap or the detail setting leave out still take their
  // draw each, so that later effects come out as they always do.
  rng.Skip(static_cast<uint64_t>(count - made));
}

void TParticle::Ring(int x, int y, const std::string& /*colour: rings are always white*/, float a) {
  CreateParticle(x, y, 0, 0, a, 0.25f, 255, 255, 255, kRing, 0);
}

void TParticle::Energize(int x, int y, int typ, float dist, const std::string& colour, float scale) {
  int r = 0, g = 0, b = 0;
  ColourToRGB(colour, r, g, b);
  const double t = Rng().Rand(1, 360);
  const int sx = static_cast<int>(x + dist * std::cos(t * kDegToRad));
  const int sy = static_cast<int>(y + dist * std::sin(t * kDegToRad));
  const float speed = static_cast<float>(Rng().RndReal(0.3, 1.5));
  const float alpha = static_cast<float>(Rng().RndReal(1, 2.5));
  CreateParticle(sx, sy, static_cast<float>(t + 180), speed, alpha, scale, r, g, b, typ, 0);
}

void TParticle::Collision(int x, int y, float direction, float speed, const std::string& colour) {
  int r = 0, g = 0, b = 0;
  ColourToRGB(colour, r, g, b);
  const int count = Rng().Rand(5, 10);
  for (int i = 0; i < count; ++i) {
    direction += static_cast<float>(Rng().Rand(-90, 90));
    speed = static_cast<float>(Rng().RndReal(3, 5));
    CreateParticle(x, y, direction, speed, 1, 1, r, g, b, kBits, Rng().Rand(0, 3));
  }
}

void TParticle::Smoke(int x, int y, const std::string& colour, float direction, float speed, float a) {
  Smoke(x, y, colour, std::cos(direction * kDegToRad), std::sin(direction * kDegToRad), speed, a);
}

void TParticle::Smoke(int x, int y, const std::string& colour, double cosine, double sine, float speed, float a) {
  int r = 0, g = 0, b = 0;
  TintOf(colour, r, g, b);
  const float size = static_cast<float>(Rng().RndReal(1, 2));
  if (Room() > 0) Append(x, y, speed * cosine, speed * sine, a, size, r, g, b, kFlare, 0);
}

void TParticle::Trail(int x, int y, const std::string& colour, float direction, float speed, float a, float scale,
                      int typ) {
  int r = 0, g = 0, b = 0;
  TintOf(colour, r, g, b);
  CreateParticle(x, y, direction, speed, a, scale, r, g, b, typ, 0);
}

bool TParticle::UpdateParticle() {
  x += xvel;
  y += yvel;
  const bool old = g_GameClock > birth + 1000;
  switch (typ) {
    case kFlare:
      xvel *= 0.97f, yvel *= 0.97f, a *= 0.96f;
      break;
    case kSpark:
      xvel *= 0.97f, yvel *= 0.97f, a *= 0.94f;
      break;
    case kBits:
      xvel *= 0.97f, yvel *= 0.97f;
      if (old) a *= 0.95f;
      break;
    case kRing:
      a *= 0.94f, scale *= 1.1f;
      if (old) a *= 0.95f;
      break;
    case kShip:
      xvel *= 0.99f, yvel *= 0.99f, a *= 0.96f;
      break;
    default:
      break;
  }
  return a >= 0.1f;
}

void TParticle::UpdateParticlesAll() {
  // Order is kept: particles are drawn in creation order.
  std::erase_if(l_Particles, [](TParticle& p) { return !p.UpdateParticle(); });
}

void TParticle::DrawParticle() const {
  const plat::Image* img = ImageOf(*this);
  if (!img) return;
  const float s = g_CameraScale;
  plat::SetScale(s * scale, s * scale);
  const bool still = xvel == 0 && yvel == 0;
  plat::SetRotation(still ? 0.0f : static_cast<float>(std::atan2(yvel, xvel) / kDegToRad));
  plat::SetAlpha(a);
  if (typ == kShip) {
    plat::SetColor(255, 255, 255);
  } else {
    plat::SetColor(r, g, b);
  }
  const int frame = typ == kBits ? std::clamp(im, 0, plat::ImageFrames(*img) - 1) : 0;
  plat::DrawImage(*img, g_CameraX + x * s, g_CameraY + y * s, frame);
}

void TParticle::DrawParticlesAll(float /*tween: particles are not interpolated*/) {
  if (g_Debug) {
    SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
    plat::SetScale(1, 1);
    plat::DrawText("Particles:" + std::to_string(l_Particles.size()), 10, 600);
  }
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  for (const TParticle& p : l_Particles) p.DrawParticle();
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}
