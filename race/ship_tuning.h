#pragma once
// The ships' tuning constants from Engine.ini, read once at start-up and
// kept for the run. The feeler-circle keys are not here: every ship reads
// them afresh when it is created.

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
  float weapondamage_plasma = 0;
  float weapondamage_laser = 0;
  float weapondamage_mine = 0;
  float weapondamage_missile = 0;
  float weapondamage_cannon = 0;
  float weapondamage_bomb = 0;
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
