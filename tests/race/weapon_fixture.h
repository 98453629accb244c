#pragma once
// The race fixture with pads and weapons: the weapon sounds and the
// announcer's weapon clips loaded, known weapon constants, recording
// effect channels (the ricochet's chn_Effect1 too) and an empty weapon list.
#include <memory>

#include "race/weapon.h"
#include "tests/race/race_sounds.h"

class WeaponTest : public RaceSoundTest {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A ship with its own recording effect channel.
  TCarPtr AddShip(int id, int controller, double x = 1000, double y = 1000);
  // A straight wall from (x1, y1) to (x2, y2).
  void AddWall(int x1, int y1, int x2, int y2);
  // A pad of the given object id centred at (x, y).
  TTileDataPtr AddPad(int id, int x, int y);
  // Explosion particles of a particle kind.
  static long Particles(int typ);

  std::shared_ptr<RecordingChannel> effect1_;

private:
  int savedBombZoomUntil_ = 0;
};
