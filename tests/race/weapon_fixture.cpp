/*
 * Loads every weapon sound once per suite into the global sound pointers from one shared path
 * table, and releases them when the suite ends. Before each test it checks that each sound loaded,
 * gives the ship tuning fixed weapon speeds, lives, radii and damages, puts a recording channel
 * into chn_Effect1 and empties the weapon list. TearDown empties the list again, drops that
 * channel and restores the saved bomb zoom time before the base class tears down. The helpers add
 * ships that each have their own recording channel, walls as point pairs on the track, pads as
 * track objects, and count particles of one kind.
 */
#include "tests/race/weapon_fixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fx/particle.h"
#include "race/ship_tuning.h"
#include "shell/media.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "shell/view_options.h"

namespace {

// Set-up, the per-test check and tear-down all read this one table, so a sound added here is
// loaded, asserted and released alike; the static is built on the first call.
const std::vector<std::pair<plat::SoundPtr*, std::string>>& WeaponSounds() {
  static const std::vector<std::pair<plat::SoundPtr*, std::string>> sounds = {
      {&snd_Boost, "Media/Sounds/Boost.ogg"},
      {&snd_WeaponPickUp, "Media/Sounds/WeaponPickUp.ogg"},
      {&snd_Plasma, "Media/Sounds/Plasma.ogg"},
      {&snd_Laser, "Media/Sounds/Laser.ogg"},
      {&snd_Ricochet, "Media/Sounds/Ricochet.ogg"},
      {&snd_Mine, "Media/Sounds/Mine.ogg"},
      {&snd_Missile, "Media/Sounds/Missile.ogg"},
      {&snd_Cannon, "Media/Sounds/Cannon.ogg"},
      {&snd_Bomb, "Media/Sounds/Bomb.ogg"},
      {&snd_Shield, "Media/Sounds/Shield.ogg"},
      {&snd_VoicePlasma, "Media/Sounds/Voice/plasma.ogg"},
      {&snd_VoiceLaser, "Media/Sounds/Voice/laser.ogg"},
      {&snd_VoiceMines, "Media/Sounds/Voice/mines.ogg"},
      {&snd_VoiceMissile, "Media/Sounds/Voice/missile.ogg"},
      {&snd_VoiceTurbo, "Media/Sounds/Voice/turbo.ogg"},
      {&snd_VoiceCannon, "Media/Sounds/Voice/cannon.ogg"},
      {&snd_VoiceShield, "Media/Sounds/Voice/shield.ogg"},
      {&snd_VoiceBomb, "Media/Sounds/Voice/bomb.ogg"}};
  return sounds;
}

}  // namespace

void WeaponTest::SetUpTestSuite() {
  RaceSoundTest::SetUpTestSuite();
  // A failed load is not caught here; SetUp's ASSERT_TRUE reports it for each test, with its path.
  for (const auto& [sound, path] : WeaponSounds()) *sound = LoadMediaSound(path, 0);
}

void WeaponTest::TearDownTestSuite() {
  // Sounds are released before the base class tears down, the reverse of the set-up order.
  for (const auto& sound : WeaponSounds()) sound.first->reset();
  RaceSoundTest::TearDownTestSuite();
}

void WeaponTest::SetUp() {
  RaceSoundTest::SetUp();
  for (const auto& [sound, path] : WeaponSounds()) ASSERT_TRUE(*sound) << path;
  // The tests' expected numbers come from these values: for example, plasma damage 12 through
  // armour 2 gives 6, and a plasma shot at 1000 moves to 1014 in one update.
  TShipTuning& t = g_ShipTuning;
  t.padlife_boost = 3000;
  t.padlife_weapon = 5000;
  t.weaponspeed_plasma = 14;
  t.weaponspeed_laser = 18;
  t.weaponspeed_mine = 0;
  t.weaponspeed_missile = 10;
  t.weaponspeed_cannon = 16;
  t.weaponspeed_bomb = 0;
  t.weaponturn_missile = 4;
  t.weaponlife_bomb = 180;
  t.weaponradius_bomb = 150;
  t.weapondamage_plasma = 12;
  t.weapondamage_laser = 8;
  t.weapondamage_mine = 25;
  t.weapondamage_missile = 30;
  t.weapondamage_cannon = 20;
  t.weapondamage_bomb = 40;
  // Saved here and restored in TearDown, so that whatever a test does to the bomb zoom does not
  // carry over into the next test.
  savedBombZoomUntil_ = g_BombZoomUntil;
  // The fixture keeps its own handle, so tests can read and clear what the ricochet channel
  // played.
  effect1_ = std::make_shared<RecordingChannel>();
  chn_Effect1 = effect1_;
  world_.weapons.clear();
}

void WeaponTest::TearDown() {
  world_.weapons.clear();
  chn_Effect1.reset();
  g_BombZoomUntil = savedBombZoomUntil_;
  RaceSoundTest::TearDown();
}

TCarPtr WeaponTest::AddShip(int id, int controller, double x, double y) {
  TCarPtr car = AddCar(id, controller, x, y);
  car->chn_MyFX = std::make_shared<RecordingChannel>();
  return car;
}

void WeaponTest::AddWall(int x1, int y1, int x2, int y2) {
  // The index of the pair's first point; the end point's first field gets id + 2, the size of the
  // list once both are pushed (0 and 2 for the first wall).
  const int id = static_cast<int>(track_->l_wallpoints.size());
  track_->l_wallpoints.push_back(std::make_shared<TWayPoint>(TWayPoint{0, x1, y1}));
  track_->l_wallpoints.push_back(std::make_shared<TWayPoint>(TWayPoint{id + 2, x2, y2}));
}

TTileDataPtr WeaponTest::AddPad(int id, int x, int y) {
  auto pad = std::make_shared<TTileData>();
  pad->id = id;
  pad->parentx = x;
  pad->parenty = y;
  track_->l_objects.push_back(pad);
  return pad;
}

long WeaponTest::Particles(int typ) {
  // Counts over the global l_Particles, so a test clears that list before it compares counts.
  return std::count_if(l_Particles.begin(), l_Particles.end(), [typ](const TParticle& p) { return p.typ == typ; });
}
