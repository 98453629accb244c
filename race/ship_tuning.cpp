/*
 * Fills the one global tuning record from Engine.ini. Each key goes through LoadVariable with a
 * lower and an upper bound, and integer fields take the truncated float. Until this runs,
 * g_ShipTuning holds the defaults given in ship_tuning.h.
 */
#include "race/ship_tuning.h"

#include "shell/config.h"

TShipTuning g_ShipTuning;

void LoadShipTuning() {
  // The path is looked up once and reused for every key.
  const std::string ini = EngineIniPath();
  TShipTuning& t = g_ShipTuning;
  t.shield_standard = LoadVariable(ini, "shield_standard", 0, 10);
  t.handling_standard = LoadVariable(ini, "handling_standard", 0, 10);
  t.accel_standard = LoadVariable(ini, "accel_standard", 0, 1);
  // Top speed is bounded to 5..15, so its default of 5 is the lowest value allowed.
  t.topspeed_standard = LoadVariable(ini, "topspeed_standard", 5, 15);
  t.drift = LoadVariable(ini, "drift", 0, 1);
  t.fric_tarmac = LoadVariable(ini, "fric_tarmac", 0, 1);
  t.fric_gravel = LoadVariable(ini, "fric_gravel", 0, 1);
  t.fric_pitlane = LoadVariable(ini, "fric_pitlane", 0, 1);
  // The collision damage factors have a floor of 0.1 rather than 0, the same as their defaults.
  t.damage_cars = LoadVariable(ini, "damage_cars", 0.1f, 10);
  t.damage_wall = LoadVariable(ini, "damage_wall", 0.1f, 10);
  t.damage_track = LoadVariable(ini, "damage_track", 0.1f, 10);
  t.damage_survival = LoadVariable(ini, "damage_survival", 0, 10);
  t.weapondamage_plasma = LoadVariable(ini, "weapondamage_plasma", 0, 1000);
  t.weapondamage_laser = LoadVariable(ini, "weapondamage_laser", 0, 1000);
  t.weapondamage_mine = LoadVariable(ini, "weapondamage_mine", 0, 1000);
  t.weapondamage_missile = LoadVariable(ini, "weapondamage_missile", 0, 1000);
  t.weapondamage_cannon = LoadVariable(ini, "weapondamage_cannon", 0, 1000);
  t.weapondamage_bomb = LoadVariable(ini, "weapondamage_bomb", 0, 1000);
  // Pad lives are in ms up to 10000; the cast truncates toward zero, so 2500.9 becomes 2500.
  t.padlife_boost = static_cast<int>(LoadVariable(ini, "padlife_boost", 0, 10000));
  t.padlife_weapon = static_cast<int>(LoadVariable(ini, "padlife_weapon", 0, 10000));
  t.weaponspeed_plasma = LoadVariable(ini, "weaponspeed_plasma", 0, 1000);
  t.weaponspeed_laser = LoadVariable(ini, "weaponspeed_laser", 0, 1000);
  t.weaponspeed_mine = LoadVariable(ini, "weaponspeed_mine", 0, 1000);
  t.weaponspeed_missile = LoadVariable(ini, "weaponspeed_missile", 0, 1000);
  t.weaponspeed_cannon = LoadVariable(ini, "weaponspeed_cannon", 0, 1000);
  t.weaponspeed_bomb = LoadVariable(ini, "weaponspeed_bomb", 0, 1000);
  t.weaponturn_missile = LoadVariable(ini, "weaponturn_missile", 0, 1000);
  t.weaponlife_bomb = static_cast<int>(LoadVariable(ini, "weaponlife_bomb", 0, 1000));
  t.weaponradius_bomb = LoadVariable(ini, "weaponradius_bomb", 0, 1000);
  // The computer pilot speeds for each difficulty are bounded to 500..10000.
  t.comspeed_easy = LoadVariable(ini, "comspeed_easy", 500, 10000);
  t.comspeed_normal = LoadVariable(ini, "comspeed_normal", 500, 10000);
  t.comspeed_hard = LoadVariable(ini, "comspeed_hard", 500, 10000);
  // These 0..1 switches become 1 only at the top of the range: a stored 0.5 truncates to 0.
  t.showcollcircles = static_cast<int>(LoadVariable(ini, "showcollcircles", 0, 1));
  t.debugpilot = static_cast<int>(LoadVariable(ini, "debugpilot", 0, 1));
}
