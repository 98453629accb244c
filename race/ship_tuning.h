#pragma once
// The race's tuning constants from Engine.ini (ships, pads and weapons),
// read once at start-up and kept for the run. The feeler-circle keys are not
// here: every ship reads them afresh when it is created.

struct TShipTuning {
  float shield_standard = 0;
  float handling_standard = 0;
  float accel_standard = 0;
  float topspeed_standard = 5;
  float drift = 0;
  float fric_tarmac = 0;
  float fric_gravel = 0;
  float fric_pitlane = 0;
  float damage_cars = 0.1f;
  float damage_wall = 0.1f;
  float damage_track = 0.1f;
  // Survival races: the wear of lap n is n times this.
  float damage_survival = 0;
  float weapondamage_plasma = 0;
  float weapondamage_laser = 0;
  float weapondamage_mine = 0;
  float weapondamage_missile = 0;
  float weapondamage_cannon = 0;
  float weapondamage_bomb = 0;
  // Pads and weapons: pad lives and the bomb's fuse in ms, speeds in
  // pixels per update, the missile's turn in degrees per update.
  int padlife_boost = 0;
  int padlife_weapon = 0;
  float weaponspeed_plasma = 0;
  float weaponspeed_laser = 0;
  float weaponspeed_mine = 0;
  float weaponspeed_missile = 0;
  float weaponspeed_cannon = 0;
  float weaponspeed_bomb = 0;
  float weaponturn_missile = 0;
  int weaponlife_bomb = 0;
  float weaponradius_bomb = 0;
  float comspeed_easy = 500;
  float comspeed_normal = 500;
  float comspeed_hard = 500;
  int showcollcircles = 0;
  // Debug only (with Settings.ini "debug" on): the computer pilot flies the
  // player's ship, for test races that run by themselves.
  int debugpilot = 0;
};

extern TShipTuning g_ShipTuning;

// Reads the constants above from Engine.ini, each clamped to its bounds.
void LoadShipTuning();
