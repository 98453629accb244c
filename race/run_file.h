#pragma once
// A run: how a race started and the player's controls in every update of
// it. Played back through Step (race/race_step.h) it is the same race again, every ship
// at every update bit for bit: the pilots, weapons and pads are the game's
// rules and draw from the gameplay random stream seeded here, so only what
// came from outside the rules (the player) is kept. A binary format of our
// own, all numbers little-endian:
//
//   "QRUN"              magic
//   u16 version         kRunVersion
//   u16 updates/second  the update rate the race was run at
//   u16 game speed      Engine.ini "gamespeed" of the race
//   u64 seed            of the gameplay random stream at the race's start
//   u8  race type       1 race, 2 tournament race, 3 eliminator, 4 survival
//   u8  difficulty      1..3
//   u8  laps            1..99
//   u8  flags           bit 0: weapon pads give weapons; bit 1: the computer
//                       pilot flew the player's ship (its controls are then
//                       the pilot's, kept for the record)
//   u8  player ship     0 none (every ship a computer pilot's), else 1..12
//   u8  name length     1..64, then the track name's bytes
//   32 bytes            the track's content digest (track/track_digest.h)
//                       (from version 2)
//   u16 rules version   kRulesVersion of the game that raced it (from 2)
//   u32 start clock     the race clock (ms) when the ships were put on the grid
//   u8  ship count      0 or 12, then per ship in roster order:
//     u8  id              1..12, each once
//     u8  last pickup     0..10: the weapon it last took, in the race before
//     u32 finish time     its race time in the race before (0: none), which
//     f64 crossing        with the crossing orders the grid
//   u32 update count    updates the run lasted, at most kMaxRunUpdates
//   runs                until they add up to the update count, each a
//                       LEB128 count (1 or more) of updates and a u8 of
//                       controls (TShipControls::Bits, bits 0..4)
//   u32 CRC-32          of every byte before it
//
// Version 1 files (no digest, rules version 0) are still read: racesim
// replays them; the leaderboard refuses them for their rules version.
// Files come from outside (a player's disk, a leaderboard upload): a file
// that breaks any of these rules is refused whole.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "race/rules_version.h"
#include "race/ship_controls.h"
#include "track/track_digest.h"

inline constexpr uint16_t kRunVersion = 2;
// Two hours at 60 updates a second: far beyond any race the game runs.
inline constexpr uint32_t kMaxRunUpdates = 432000;

// A ship as the race before left it: what the next race's grid and pads go by.
struct TRunShip {
  int id = 0;
  int lastpickup = 0;
  int previousfinish = 0;
  double previouscrossing = 0;

  bool operator==(const TRunShip&) const = default;
};

struct TRunStart {
  int updatespersecond = 60;
  int gamespeed = 60;
  uint64_t seed = 0;
  int racetype = 1;
  int difficulty = 2;
  int laps = 3;
  bool weapons = true;
  bool autopilot = false;
  int playership = 0;
  std::string track;
  TTrackDigest trackdigest{};  // of the track as loaded for the race
  int rulesversion = kRulesVersion;  // of the race; 0 read from a version 1 file
  int startclock = 100000;
  std::vector<TRunShip> roster;  // empty: ships 1..12 in order, fresh

  bool operator==(const TRunStart&) const = default;
};

struct TRunFile {
  TRunStart start;
  std::vector<TShipControls> controls;  // the player's, one per update

  bool operator==(const TRunFile&) const = default;
};

std::vector<uint8_t> EncodeRun(const TRunFile& run);
// The run in bytes, or none with `why` saying what is wrong.
std::optional<TRunFile> DecodeRun(std::span<const uint8_t> bytes, std::string& why);

// g_SaveDir + "Runs/last.qrun": the player's last race, kept when the race is
// left ("" without a save folder).
std::string LastRunPath();
// Replaces the stored last run; false (logged) when it cannot.
bool SaveLastRun(const TRunFile& run);
