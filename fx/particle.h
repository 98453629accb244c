#pragma once
// Short-lived sprites (explosions, sparks, smoke, rings, energy streaks and
// ships flying across the menus), kept in one list, updated once per fixed
// update and drawn additively. Capped at 1001 and never made at detail 0.
#include <string>
#include <vector>

#include "platform/image.h"

class TParticle {
public:
  enum Kind { kFlare = 1, kSpark = 2, kBits = 4, kRing = 8, kShip = 16 };

  int typ = 0;
  plat::ImagePtr img_Ship;
  float x = 0, y = 0;
  float xvel = 0, yvel = 0;
  float a = 0;
  float scale = 0;
  int r = 0, g = 0, b = 0;
  int im = 0;
  int birth = 0;

  static void SetUpParticleImage();
  static void ClearAll();
  static void CreateParticle(int x, int y, float direction, float speed, float a, float scale, int r, int g, int b,
                             int typ, int im);
  static void Explosion(int x, int y, const std::string& colour, int typ, float scale);
  static void Ring(int x, int y, const std::string& colour, float a);
  static void Energize(int x, int y, int typ, float dist, const std::string& colour, float scale);
  static void Collision(int x, int y, float direction, float speed, const std::string& colour);
  static void Smoke(int x, int y, const std::string& colour, float direction, float speed, float a);
  // The same, for a caller that has the direction's cosine and sine at hand
  // (a shot's trail, every update).
  static void Smoke(int x, int y, const std::string& colour, double cosine, double sine, float speed, float a);
  static void Trail(int x, int y, const std::string& colour, float direction, float speed, float a, float scale,
                    int typ);
  static void UpdateParticlesAll();
  static void DrawParticlesAll(float tween);

  // Advances one step; false when the particle has faded out.
  bool UpdateParticle();
  void DrawParticle() const;
};

// Most particles alive at once: creation stops once more than this many exist.
inline constexpr int kParticleCap = 1000;

extern std::vector<TParticle> l_Particles;

extern plat::ImagePtr img_ParticleFlare;
extern plat::ImagePtr img_ParticleSpark;
extern plat::ImagePtr img_ParticleRing;
extern plat::ImagePtr img_ParticleBits;
