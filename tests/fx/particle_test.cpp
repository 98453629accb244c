/*
 * Checks the particle system through its static creators and UpdateParticlesAll by reading the
 * shared l_Particles list that they fill. The fixture sets the globals g_Detail and g_GameClock
 * and empties the list before and after each test, so no test sees another's particles. Where
 * draws must repeat, plat::FxRandom is seeded, and runs from the same seed are compared particle
 * by particle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "fx/particle.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "tests/support/seeded_random.h"

namespace {

class ParticleTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Detail 1 lets the creators make particles; DetailZeroCreatesNothing shows that detail 0
    // makes none.
    g_Detail = 1;
    g_GameClock = 1000;
    l_Particles.clear();
  }
  void TearDown() override { l_Particles.clear(); }
};

// Updates until the particle list is empty; the number of updates it took.
int UpdatesUntilGone(int limit) {
  // Each step moves the clock on by 16 before updating, so fading that depends on age sets in. A
  // list still full after limit steps gives limit + 1; with limit 1000 that is 1001, so a timeout
  // can't pass for a count.
  for (int n = 1; n <= limit; ++n) {
    g_GameClock += 16;
    TParticle::UpdateParticlesAll();
    if (l_Particles.empty()) return n;
  }
  return limit + 1;
}

TEST_F(ParticleTest, ExplosionCountsByKind) {
  const struct {
    int kind;
    size_t count;
  } cases[] = {{1, 40}, {2, 80}, {4, 40}, {8, 40}};
  for (const auto& c : cases) {
    l_Particles.clear();
    TParticle::Explosion(100, 200, "$FFFF8000", c.kind, 1.0f);
    ASSERT_EQ(l_Particles.size(), c.count) << "kind " << c.kind;
    for (const TParticle& p : l_Particles) {
      EXPECT_EQ(p.typ, c.kind);
      EXPECT_EQ(p.r, 255);
      EXPECT_EQ(p.g, 128);
      EXPECT_EQ(p.b, 0);
      EXPECT_GE(p.a, 1.0f);
      EXPECT_LT(p.a, 1.5f);
      const float speed = std::hypot(p.xvel, p.yvel);
      EXPECT_GE(speed, 6.0f - 1e-4f);
      EXPECT_LT(speed, 16.0f);
    }
  }
}

// An explosion takes one draw of the effects stream per particle, also for
// those the cap or detail 0 leave out (so later effects do not change with
// the detail setting), and the cap only cuts off its last particles.
TEST_F(ParticleTest, ExplosionTakesOneDrawPerParticleWhateverIsMade) {
  const struct {
    int kind, already, detail;
  } cases[] = {{1, 0, 1}, {2, 0, 1}, {4, 0, 1}, {2, 990, 1}, {1, 1001, 1}, {2, 0, 0}};
  const auto prefill = [](int n) {
    l_Particles.clear();
    for (int i = 0; i < n; ++i) TParticle::Trail(0, 0, "$FFFFFFFF", 0, 1, 1, 1, 1);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.already << " alive, detail " << c.detail);
    const testsupport::SeededRandom seeded;
    const int count = c.kind == TParticle::kSpark ? 80 : 40;
    g_Detail = 1;
    // This is the reference run: full detail, seed 11 and an empty list, so every particle is
    // made.
    plat::FxRandom().Seed(11);
    prefill(0);
    TParticle::Explosion(50, -70, "$FF336699", c.kind, 1.5f);
    const std::vector<TParticle> whole = l_Particles;
    ASSERT_EQ(whole.size(), static_cast<size_t>(count));

    g_Detail = c.detail;
    plat::FxRandom().Seed(11);
    prefill(c.already);
    TParticle::Explosion(50, -70, "$FF336699", c.kind, 1.5f);
    const std::vector<TParticle> made(l_Particles.begin() + c.already, l_Particles.end());
    // If the stream after the run matches seed 11 skipped by count draws, exactly one draw was
    // taken per particle, whether it was made or not.
    const uint64_t next = plat::FxRandom().Next();
    plat::FxRandom().Seed(11);
    plat::FxRandom().Skip(static_cast<uint64_t>(count));
    EXPECT_EQ(plat::FxRandom().Next(), next);

    // The room is the cap plus one, less those already alive, clamped at 0.
    const size_t room = c.detail == 0 ? 0 : static_cast<size_t>(std::max(0, kParticleCap + 1 - c.already));
    ASSERT_EQ(made.size(), std::min(room, whole.size()));
    for (size_t i = 0; i < made.size(); ++i) {
      const TParticle &p = made[i], &q = whole[i];
      // A particle that was made must match the particle at the same index in the full run. Only
      // its colour comes from the string.
      EXPECT_TRUE(p.typ == q.typ && p.x == q.x && p.y == q.y && p.xvel == q.xvel && p.yvel == q.yvel && p.a == q.a &&
                  p.scale == q.scale && p.r == 0x33 && p.g == 0x66 && p.b == 0x99 && p.birth == q.birth)
          << "particle " << i;
    }
  }
}

// Its particles fly out every way at every speed, sized by the scale.
TEST_F(ParticleTest, ExplosionSpreadsOverDirectionsSpeedsAndSizes) {
  const testsupport::SeededRandom seeded;
  plat::FxRandom().Seed(3);
  for (int i = 0; i < 10; ++i) TParticle::Explosion(0, 0, "$FFFFFFFF", TParticle::kSpark, 2.0f);
  int octants[8] = {};
  float slowest = 100, fastest = 0, smallest = 100, largest = 0;
  for (const TParticle& p : l_Particles) {
    // Shifting atan2 by pi puts the angle in [0, 2pi]. The angle is then split into eighths of
    // pi/4, and min(7) catches the angle of exactly 2pi.
    const double angle = std::atan2(p.yvel, p.xvel) + 3.14159265358979;
    ++octants[std::min(7, static_cast<int>(angle / (3.14159265358979 / 4)))];
    const float speed = std::hypot(p.xvel, p.yvel);
    slowest = std::min(slowest, speed);
    fastest = std::max(fastest, speed);
    smallest = std::min(smallest, p.scale);
    largest = std::max(largest, p.scale);
  }
  for (int n : octants) EXPECT_GT(n, 60) << "800 particles, about 100 to each eighth of the circle";
  EXPECT_LT(slowest, 6.2f);
  EXPECT_GT(fastest, 15.8f);
  // At scale 2.0, sizes fall between 3 and 6, and both ends are reached.
  EXPECT_GE(smallest, 3.0f);
  EXPECT_LT(smallest, 3.1f);
  EXPECT_LT(largest, 6.0f);
  EXPECT_GT(largest, 5.9f);
}

TEST_F(ParticleTest, CapAllowsAtMostOneThousandAndOne) {
  for (int i = 0; i < 1000; ++i) TParticle::Trail(0, 0, "$FFFFFFFF", 0, 1, 1, 1, 1);
  ASSERT_EQ(l_Particles.size(), 1000u);
  // The list may grow to 1001 entries. After that no trail is added, and a whole explosion adds
  // none either.
  TParticle::Trail(0, 0, "$FFFFFFFF", 0, 1, 1, 1, 1);
  EXPECT_EQ(l_Particles.size(), 1001u);
  TParticle::Trail(0, 0, "$FFFFFFFF", 0, 1, 1, 1, 1);
  TParticle::Explosion(0, 0, "$FFFFFFFF", 2, 1);
  EXPECT_EQ(l_Particles.size(), 1001u);
}

TEST_F(ParticleTest, DetailZeroCreatesNothing) {
  g_Detail = 0;
  TParticle::Explosion(0, 0, "$FFFFFFFF", 2, 1);
  TParticle::Smoke(0, 0, "", 0, 1, 1);
  TParticle::Ring(0, 0, "$FFFFFFFF", 5);
  TParticle::Energize(0, 0, 1, 20, "$FFFFFFFF", 1);
  TParticle::Collision(0, 0, 0, 1, "$FFFFFFFF");
  EXPECT_TRUE(l_Particles.empty());
}

TEST_F(ParticleTest, RingIsWhiteStillAndOutlivedByAStrongerRing) {
  TParticle::Ring(10, 20, "$FFFF0000", 1.0f);
  ASSERT_EQ(l_Particles.size(), 1u);
  const TParticle& ring = l_Particles.front();
  EXPECT_EQ(ring.typ, TParticle::kRing);
  // The ring ignores the red it is given and is drawn white.
  EXPECT_EQ(ring.r + ring.g + ring.b, 3 * 255);
  EXPECT_EQ(ring.xvel, 0.0f);
  EXPECT_FLOAT_EQ(ring.scale, 0.25f);
  // The weak ring must be gone before the strong one is made, so that each count measures one ring
  // alone.
  const int weak = UpdatesUntilGone(1000);

  TParticle::Ring(10, 20, "$FFFF0000", 5.0f);
  const int strong = UpdatesUntilGone(1000);
  // 0.94 per step: alpha 1 falls below 0.1 in 38 steps; alpha 5, also
  // faster after a second, needs noticeably more.
  EXPECT_EQ(weak, 38);
  EXPECT_GT(strong, weak + 15);
}

TEST_F(ParticleTest, DecayPerKind) {
  const struct {
    int kind;
    float alphaAfterOne;
    float velAfterOne;
  } cases[] = {{1, 0.96f, 0.97f}, {2, 0.94f, 0.97f}, {4, 1.0f, 0.97f}, {16, 0.96f, 0.99f}};
  for (const auto& c : cases) {
    l_Particles.clear();
    // The trail starts with a velocity of 10 along x and one alpha. After one update, x is 10
    // because the particle moves by its old velocity before the velocity is scaled.
    TParticle::Trail(0, 0, "$FFFFFFFF", 0, 10, 1, 1, c.kind);
    TParticle::UpdateParticlesAll();
    ASSERT_EQ(l_Particles.size(), 1u);
    const TParticle& p = l_Particles.front();
    EXPECT_FLOAT_EQ(p.x, 10.0f) << "moves before it slows, kind " << c.kind;
    EXPECT_FLOAT_EQ(p.a, c.alphaAfterOne) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(p.xvel, 10 * c.velAfterOne) << "kind " << c.kind;
  }
  // Debris keeps full alpha for a second, then fades.
  l_Particles.clear();
  TParticle::Trail(0, 0, "$FFFFFFFF", 0, 0, 1, 1, TParticle::kBits);
  // Moving the clock 1001 past birth takes the debris past its second of full alpha, so one update
  // fades it to 0.95.
  g_GameClock += 1001;
  TParticle::UpdateParticlesAll();
  EXPECT_FLOAT_EQ(l_Particles.front().a, 0.95f);
}

TEST_F(ParticleTest, CollisionDebrisAndEnergizeStreaks) {
  TParticle::Collision(50, 60, 90, 1, "$FF00FF00");
  // A collision throws between 5 and 10 debris particles. Each uses an image index from 0 to 3 and
  // a speed from 3 to 5.
  EXPECT_GE(l_Particles.size(), 5u);
  EXPECT_LE(l_Particles.size(), 10u);
  for (const TParticle& p : l_Particles) {
    EXPECT_EQ(p.typ, TParticle::kBits);
    EXPECT_GE(p.im, 0);
    EXPECT_LE(p.im, 3);
    const float speed = std::hypot(p.xvel, p.yvel);
    EXPECT_GE(speed, 3.0f - 1e-4f);
    EXPECT_LT(speed, 5.0f);
  }
  l_Particles.clear();
  TParticle::Energize(500, 500, 2, 32, "$FF00FFFF", 1);
  const TParticle& p = l_Particles.front();
  // A streak starts on the circle of the given radius, 32, around the centre, within 1.5.
  EXPECT_NEAR(std::hypot(p.x - 500, p.y - 500), 32, 1.5);
  // Streaks head for the centre.
  EXPECT_LT((p.x - 500) * p.xvel + (p.y - 500) * p.yvel, 0);
}

TEST_F(ParticleTest, EmptyColourGivesARandomTint) {
  // With an empty colour string, each channel is drawn somewhere in 1 to 255.
  TParticle::Smoke(0, 0, "", 0, 1, 1);
  const TParticle& p = l_Particles.front();
  for (int c : {p.r, p.g, p.b}) {
    EXPECT_GE(c, 1);
    EXPECT_LE(c, 255);
  }
}

TEST_F(ParticleTest, ClearAllEmptiesTheList) {
  TParticle::Explosion(0, 0, "$FFFFFFFF", 1, 1);
  TParticle::ClearAll();
  EXPECT_TRUE(l_Particles.empty());
}

}  // namespace
