// The weapons in flight: walls and ricochets, ships, mines and bombs, the
// missile's homing, the bomb's blast, expiry and the walk of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "fx/particle.h"
#include "session/race_effects.h"
#include "shell/globals.h"
#include "shell/startup_media.h"
#include "shell/view_options.h"
#include "tests/race/weapon_fixture.h"

namespace {

using Kind = TWeapon::Kind;

// Each weapon is made by the fixture and then placed by hand; SetUp puts the shooter at (6000,
// 5000), far from the shots near 1000 unless a test moves it.
class WeaponFlightTest : public WeaponTest {
protected:
  // A weapon of type W fired by `ship`, then put at (x, y) on `heading`.
  template <class W>
  std::shared_ptr<W> Make(const TCarPtr& ship, float x, float y, float heading = 0) {
    // Nothing else here adds weapons to world_.weapons, so the tests rely on Create to list them.
    auto w = W::Create(*ship);
    // Setting the old position to the new one makes the first update's move start from (x, y)
    // rather than from wherever Create put the weapon.
    w->x = w->oldx = x;
    w->y = w->oldy = y;
    w->direction = heading;
    return w;
  }

  bool Listed(const TWeaponPtr& w) const {
    return std::find(world_.weapons.begin(), world_.weapons.end(), w) != world_.weapons.end();
  }

  // Maps any angle into [0, 360): -126.87 gives -126.87 + 360 = 233.13, while 390 gives 30 from
  // the inner fmod and stays 30.
  static double Norm(double degrees) { return std::fmod(std::fmod(degrees, 360) + 360, 360); }

  // Somebody far away to fire the shots.
  void SetUp() override {
    WeaponTest::SetUp();
    shooter_ = AddShip(1, 1, 6000, 5000);
  }
  TCarPtr shooter_;
};

TEST_F(WeaponFlightTest, ALaserRicochetsMirroredAboutTheWall) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;  // the wall, either way round
    float heading, after;
  };
  // The slanted wall runs along (-100, 200), at atan2(200, -100) = 116.565 degrees; mirroring
  // heading 0 about that line gives 2 × 116.565 = 233.13.
  const Case cases[] = {
      {"upright wall, from the left", 1010, 900, 1010, 1100, 30, 150},
      {"upright wall drawn the other way", 1010, 1100, 1010, 900, 30, 150},
      {"head-on: straight back", 1010, 900, 1010, 1100, 0, 180},
      {"level wall below", 900, 1005, 1100, 1005, 30, 330},
      {"slanted wall", 1060, 900, 960, 1100, 0, 233.13f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    track_->l_wallpoints.clear();
    world_.weapons.clear();
    AddWall(c.x1, c.y1, c.x2, c.y2);
    auto laser = Make<TWeapon_Laser>(shooter_, 1000, 1000, c.heading);
    // Laser speed 18 carries it from 1000 to 1018, past each wall, so this one update crosses the
    // wall.
    laser->Update();
    EXPECT_NEAR(Norm(laser->direction), c.after, 0.01);
    // Put back where it was before the move.
    EXPECT_EQ(laser->x, 1000);
    EXPECT_EQ(laser->y, 1000);
    EXPECT_EQ(laser->bouncecount, 1);
    PlayEvents();
    EXPECT_EQ(effect1_->played, std::vector<plat::SoundPtr>{snd_Ricochet});
    // Cleared so that the next case counts only its own ricochet.
    effect1_->played.clear();
    EXPECT_TRUE(Listed(laser));
  }
}

TEST_F(WeaponFlightTest, ALaserDiesAtTheFifthWallOrTheEleventhInSurvival) {
  struct Case {
    int raceType, hits;
  };
  // Race type 1 allows 5 wall hits and type 4 allows 11; the corridor walls are 100 on either
  // side, so the laser (speed 18) meets one about every six steps.
  for (const Case c : {Case{1, 5}, Case{4, 11}}) {
    SCOPED_TRACE(c.raceType);
    world_.type = c.raceType;
    world_.weapons.clear();
    track_->l_wallpoints.clear();
    effect1_->played.clear();
    l_Particles.clear();
    // A corridor it bounces along for ever.
    AddWall(900, 900, 900, 1100);
    AddWall(1100, 900, 1100, 1100);
    auto laser = Make<TWeapon_Laser>(shooter_, 1000, 1000, 0);
    // The step limit makes a laser that never dies fail at the check below instead of hanging the
    // test.
    for (int step = 0; step < 1000 && Listed(laser); ++step) {
      TWeapon::UpdateAll(world_);
      if (Listed(laser)) {
        PlayEvents();
        // While the laser is still listed it has played fewer ricochets than its limit; after it
        // goes, the count equals the limit, so the hit that ends it still plays a ricochet.
        EXPECT_LT(static_cast<int>(effect1_->played.size()), c.hits);
      }
    }
    EXPECT_FALSE(Listed(laser));
    PlayEvents();
    EXPECT_EQ(static_cast<int>(effect1_->played.size()), c.hits);
    EXPECT_EQ(Particles(TParticle::kSpark), 80) << "one spark explosion";
  }
}

TEST_F(WeaponFlightTest, AShotIntoAWallBesideAShipIsExpiredTwice) {
  AddWall(1010, 900, 1010, 1100);
  const TCarPtr victim = AddShip(2, 0, 1000, 1030);  // 30 from where the shot is put back
  // Plasma speed 14 takes the shot to 1014, past the wall at 1010; the victim lies within plasma's
  // reach of 32 from the point the shot is put back to.
  auto plasma = Make<TWeapon_Plasma>(shooter_, 1000, 1000, 0);
  plasma->Update();
  EXPECT_FALSE(Listed(plasma));
  EXPECT_DOUBLE_EQ(victim->damage, 6);  // 12 through armour 2
  // Two flare explosions of 40; a shot out of play leaves no more trail.
  PlayEvents();
  EXPECT_EQ(Particles(TParticle::kFlare), 2 * 40);
}

// The damages are the tuning values halved by armour 2: plasma 12 gives 6, laser 8 gives 4,
// missile 30 gives 15, cannon 20 gives 10 and mine 25 gives 12.5.
TEST_F(WeaponFlightTest, ShotsHitShipsWithinTheirReachButNeverTheFirer) {
  struct Case {
    const char* what;
    std::function<TWeaponPtr()> fire;
    double reach;  // after the move, from the shot's new position
    double damage;
    long flares, sparks;
  };
  const Case cases[] = {
      {"plasma", [this] { return Make<TWeapon_Plasma>(shooter_, 1000, 1000); }, 32, 6, 40, 0},
      {"laser", [this] { return Make<TWeapon_Laser>(shooter_, 1000, 1000); }, 24, 4, 0, 80},
      {"missile", [this] { return Make<TWeapon_Missile>(shooter_, 1000, 1000); }, 24, 15, 40, 80},
      {"cannon", [this] { return Make<TWeapon_Cannon>(shooter_, 1000, 1000); }, 24, 10, 0, 80},
      {"mine", [this] { return Make<TWeapon_Mine>(shooter_, 1000, 1000); }, 24, 12.5, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool inside : {false, true}) {
      SCOPED_TRACE(inside ? "inside" : "at the edge");
      world_.cars.clear();
      world_.weapons.clear();
      l_Particles.clear();
      shooter_ = AddShip(1, 1, 6000, 5000);
      TWeaponPtr shot = c.fire();
      // The speed is read from the shot, so the ships follow the tuning: for plasma the firer sits
      // at 1014, exactly where the shot lands.
      const float speed = shot->speed;
      // The firer sits right on the shot's path, the victim beside it.
      shooter_->x = shooter_->oldx = 1000 + speed;
      shooter_->y = shooter_->oldy = 1000;
      // The victim is exactly `reach` from the shot's new position, which does not hit, or 0.01
      // closer, which does, so the reach is an exclusive bound.
      const TCarPtr victim = AddShip(2, 0, 1000 + speed, 1000 + c.reach - (inside ? 0.01 : 0));
      victim->speed = 10;
      shot->Update();
      EXPECT_DOUBLE_EQ(shooter_->damage, 0);
      if (!inside) {
        EXPECT_DOUBLE_EQ(victim->damage, 0);
        EXPECT_TRUE(Listed(shot));
        continue;
      }
      EXPECT_DOUBLE_EQ(victim->damage, c.damage);
      EXPECT_FALSE(Listed(shot));
      PlayEvents();
      EXPECT_EQ(Particles(TParticle::kFlare), c.flares);
      EXPECT_EQ(Particles(TParticle::kSpark), c.sparks);
    }
  }
}

TEST_F(WeaponFlightTest, ShotsClearOtherShipsMinesAndAnyBombWithoutABlast) {
  struct Case {
    const char* what;
    Kind target;
    bool ownTarget;  // dropped by the shot's firer
    bool cleared;
  };
  // A shot ignores only its own firer's mines; it clears bombs whoever dropped them.
  const Case cases[] = {
      {"another ship's mine", Kind::kMine, false, true},
      {"its own ship's mine", Kind::kMine, true, false},
      {"another ship's bomb", Kind::kBomb, false, true},
      {"its own ship's bomb", Kind::kBomb, true, true},
  };
  const std::function<TWeaponPtr()> shots[] = {
      [this] { return Make<TWeapon_Plasma>(shooter_, 1000, 1000); },
      [this] { return Make<TWeapon_Laser>(shooter_, 1000, 1000); },
      [this] { return Make<TWeapon_Missile>(shooter_, 1000, 1000); },
      [this] { return Make<TWeapon_Cannon>(shooter_, 1000, 1000); },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& fire : shots) {
      world_.cars.clear();
      world_.weapons.clear();
      l_Particles.clear();
      effect2_->played.clear();
      effect4_->played.clear();
      shooter_ = AddShip(1, 1, 6000, 5000);
      const TCarPtr dropper = c.ownTarget ? shooter_ : AddShip(2, 0, 6000, 4000);
      // Well inside a bomb's blast, but out of the shots' reach.
      const TCarPtr bystander = AddShip(3, 0, 1020, 1100);
      TWeaponPtr target = c.target == Kind::kMine ? TWeaponPtr(Make<TWeapon_Mine>(dropper, 1020, 1000))
                                                  : TWeaponPtr(Make<TWeapon_Bomb>(dropper, 1020, 1000));
      TWeaponPtr shot = fire();
      SCOPED_TRACE(static_cast<int>(shot->kind));
      TWeapon::UpdateAll(world_);
      EXPECT_EQ(Listed(target), !c.cleared);
      EXPECT_EQ(Listed(shot), !c.cleared);
      if (c.cleared) {
        PlayEvents();
        EXPECT_EQ(effect2_->played, std::vector<plat::SoundPtr>{snd_ExplosionMedium});
      }
      // A bomb cleared by a shot never blasts.
      world_.clock += 1000;
      TWeapon::UpdateAll(world_);
      world_.clock -= 1000;
      if (c.cleared) {
        EXPECT_DOUBLE_EQ(bystander->damage, 0);
        PlayEvents();
        EXPECT_EQ(Particles(TParticle::kRing), 0);
        EXPECT_TRUE(effect4_->played.empty());
      }
    }
  }
}

TEST_F(WeaponFlightTest, AMissileTurnsOnlyTowardsTheNearestShipWithin45Degrees) {
  struct Target {
    double bearing, distance;
    int id = 2;
    double damage = 0;
  };
  struct Case {
    const char* what;
    std::vector<Target> ships;
    float turn;
  };
  // Turn rate 4 is the tuning's weaponturn_missile; a positive bearing puts the ship on +y, where
  // cos and sin place it.
  const Case cases[] = {
      {"44 degrees right", {{44, 300}}, 4},
      {"44 degrees left", {{-44, 300}}, -4},
      {"46 degrees right: straight on", {{46, 300}}, 0},
      {"-46 degrees: straight on", {{-46, 300}}, 0},
      {"the nearest wins", {{30, 301}, {-30, 300, 3}}, -4},
      {"the nearest is outside the cone: straight on", {{10, 300}, {60, 200, 3}}, 0},
      {"a wreck is no target", {{10, 300}, {-10, 100, 3, 100}}, 4},
      {"nobody left: straight on", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.cars.clear();
    world_.weapons.clear();
    // The firer, nearest of all, is never chased.
    shooter_ = AddShip(1, 1, 1000, 950);
    for (const Target& t : c.ships) {
      const double a = t.bearing * std::numbers::pi / 180;
      const TCarPtr ship = AddShip(t.id, 0, 1000 + t.distance * std::cos(a), 1000 + t.distance * std::sin(a));
      ship->damage = t.damage;
    }
    auto missile = Make<TWeapon_Missile>(shooter_, 1000, 1000, 0);
    missile->Update();
    EXPECT_FLOAT_EQ(missile->direction, c.turn);
    // With speed 10 and a turn of 4 degrees, y becomes 1000 + 10 × sin 4° ≈ 1000.698.
    EXPECT_NEAR(missile->y, 1000 + 10 * std::sin(c.turn * std::numbers::pi / 180), 1e-3) << "turned before it moved";
  }
}

TEST_F(WeaponFlightTest, ABombBlastsEveryShipNearItItsDropperToo) {
  shooter_->x = shooter_->oldx = 1050;  // the dropper, 50 from the bomb
  shooter_->y = shooter_->oldy = 1000;
  const TCarPtr near = AddShip(2, 0, 1000, 1149);
  // The bomb radius is 150 and exclusive: the ship at 149 is hit and the one at 150 is not.
  const TCarPtr edge = AddShip(3, 0, 1000, 1150);
  const TCarPtr wreck = AddShip(4, 0, 1000, 1020);
  wreck->damage = 100;
  auto bomb = Make<TWeapon_Bomb>(shooter_, 1000, 1000);
  effect2_->played.clear();

  // The bomb life is 180: it is still listed at timer + 180 and blasts at timer + 181.
  world_.clock = bomb->timer + 180;  // the fuse has not quite burnt
  TWeapon::UpdateAll(world_);
  EXPECT_TRUE(Listed(bomb));
  // A bomb turns one degree a step the opposite way to a mine, which gains +1.
  EXPECT_FLOAT_EQ(bomb->direction, -1) << "it spins";
  EXPECT_DOUBLE_EQ(shooter_->damage, 0);

  world_.clock += 1;
  TWeapon::UpdateAll(world_);
  EXPECT_FALSE(Listed(bomb));
  EXPECT_DOUBLE_EQ(shooter_->damage, 20);  // 40 through armour 2
  EXPECT_DOUBLE_EQ(near->damage, 20);
  EXPECT_DOUBLE_EQ(edge->damage, 0);
  EXPECT_DOUBLE_EQ(wreck->damage, 100);
  // Pushed straight away from the bomb.
  EXPECT_NEAR(shooter_->xvel, 10, 1e-9);
  EXPECT_NEAR(shooter_->yvel, 0, 1e-9);
  EXPECT_NEAR(near->xvel, 0, 1e-9);
  EXPECT_NEAR(near->yvel, 10, 1e-9);
  EXPECT_EQ(shooter_->randomoffspell, world_.clock);
  // Its own blast only: the hits make no sound of their own.
  PlayEvents();
  // The blast sounds on effect channel 4, while a shot clearing a weapon sounds on channel 2.
  EXPECT_EQ(effect4_->played, std::vector<plat::SoundPtr>{snd_ExplosionMedium});
  EXPECT_TRUE(effect2_->played.empty());
  EXPECT_EQ(Particles(TParticle::kRing), 1);
}

TEST_F(WeaponFlightTest, AMineSparesItsDropperAndNeverExpires) {
  const TCarPtr dropper = AddShip(2, 0, 1000, 1000);
  auto mine = Make<TWeapon_Mine>(dropper, 1000, 1000, 0);
  // 24 is the mine's reach and it is exclusive, so this ship stays unhurt until it is moved to
  // 23.9.
  const TCarPtr passer = AddShip(3, 0, 1024, 1000);
  passer->speed = 10;
  for (int i = 0; i < 100; ++i) {
    // A hundred updates each one minute apart, and the mine is still listed: it has no life that
    // runs out.
    world_.clock += 60000;  // a long race
    TWeapon::UpdateAll(world_);
  }
  EXPECT_TRUE(Listed(mine));
  EXPECT_FLOAT_EQ(mine->direction, 100) << "it spins a degree a step";
  EXPECT_EQ(mine->x, 1000) << "and without a speed stays put";
  EXPECT_DOUBLE_EQ(dropper->damage, 0);
  EXPECT_DOUBLE_EQ(passer->damage, 0);

  passer->x = 1023.9;
  TWeapon::UpdateAll(world_);
  EXPECT_FALSE(Listed(mine));
  EXPECT_DOUBLE_EQ(passer->damage, 12.5);
  // Besides 25 through armour 2, the hit cuts the passer's speed from 10 to 2.
  EXPECT_FLOAT_EQ(passer->speed, 2);
}

// Weapons leave the list while it is walked: one taken before its turn is
// not updated, one taken after it was has been updated once.
TEST_F(WeaponFlightTest, TheWalkSkipsWeaponsTakenOffTheList) {
  const TCarPtr other = AddShip(2, 0, 6000, 4000);
  // In list order: plasma at 1000 lands on 1014, 6 from `early`, after `early` has already had its
  // turn; laser at 2000 lands on 2018, 2 from `late`, before `late` has had its turn. Each shot is
  // removed along with the mine it clears.
  auto early = Make<TWeapon_Mine>(other, 1020, 1000);
  auto plasma = Make<TWeapon_Plasma>(shooter_, 1000, 1000);
  auto laser = Make<TWeapon_Laser>(shooter_, 2000, 1000);
  auto late = Make<TWeapon_Mine>(other, 2020, 1000);
  auto after = Make<TWeapon_Cannon>(shooter_, 3000, 1000);
  TWeapon::UpdateAll(world_);
  EXPECT_FLOAT_EQ(early->direction, 1) << "updated before the plasma took it";
  EXPECT_FLOAT_EQ(late->direction, 0) << "taken by the laser before its turn";
  // Cannon speed 16 moves it from 3000 to 3016.
  EXPECT_EQ(after->x, 3016) << "the walk goes on";
  EXPECT_EQ(world_.weapons, std::vector<TWeaponPtr>{after});
}

TEST_F(WeaponFlightTest, ClearAllLeavesAnExplosionOfEach) {
  Make<TWeapon_Mine>(shooter_, 100, 100);
  Make<TWeapon_Laser>(shooter_, 200, 100);
  auto bomb = Make<TWeapon_Bomb>(shooter_, 300, 100);
  PlayEvents();
  TWeapon::ClearAll(world_);
  EXPECT_TRUE(world_.weapons.empty());
  PlayEvents();
  // Each of the three leaves 40 flares, even the laser and the bomb, which leave sparks, rings or
  // bits when they end in other ways.
  EXPECT_EQ(Particles(TParticle::kFlare), 3 * 40);
  // Expiring one already gone only adds its explosion.
  bomb->Expire(4);
  PlayEvents();
  EXPECT_EQ(Particles(TParticle::kBits), 40);
  EXPECT_TRUE(world_.weapons.empty());
}

TEST_F(WeaponFlightTest, VolumeFallsWithDistanceFromThePlayerAndIsBounded) {
  const float saved = g_EffectsVolume;
  g_EffectsVolume = 0.8f;
  shooter_->x = 1000;
  shooter_->y = 1000;
  auto mine = Make<TWeapon_Mine>(shooter_, 1000, 1000);
  const struct {
    float dx;
    float volume;
  } cases[] = {{0, 0.8f}, {50, 0.8f}, {100, 0.8f}, {200, 0.4f}, {400, 0.2f}};
  for (const auto& c : cases) {
    mine->x = 1000 + c.dx;
    EXPECT_FLOAT_EQ(EffectVolumeAt(world_, mine->x, mine->y), c.volume) << c.dx;
  }
  // EXPECT failures do not end the test, so the saved volume is restored even when a case fails.
  g_EffectsVolume = saved;
}

}  // namespace
