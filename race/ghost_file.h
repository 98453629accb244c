#pragma once
// The ghost file: the player's best lap on one track, one frame per fixed
// update, kept in the save folder as "Ghosts/<track>.ghost". A binary format
// of our own, all numbers little-endian:
//
//   "QBGH"            magic
//   u16 version       kGhostVersion
//   u16 update step   ms per fixed update the lap was flown at
//   u8  ship id       1..12: the picture the ghost is drawn with
//   u16 name length   1..kMaxGhostNameBytes, then the track name's bytes
//                     (UTF-8, a name the editor can save); version 1 files
//                     have a u8 here and stay readable
//   u32 lap time      ms, 1..kMaxGhostLapMs
//   u32 frame count   1..kMaxGhostFrames
//   frames            f32 x, f32 y, u16 heading (1/65536 of a turn)
//   u32 CRC-32        of every byte before it
//
// A file that breaks any of these rules is not read.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "race/car.h"

inline constexpr uint16_t kGhostVersion = 2;
// Ten minutes a lap at 60 updates a second; no real lap comes near it.
inline constexpr uint32_t kMaxGhostFrames = 36000;
inline constexpr uint32_t kMaxGhostLapMs = 600000;
// A track name of the most characters, each of the longest UTF-8.
inline constexpr size_t kMaxGhostNameBytes = 4 * 64;

struct TGhostLapFile {
  std::string track;
  int shipid = 0;
  int laptime = 0;     // ms
  int updatestep = 0;  // ms per frame
  std::vector<TGhostFrame> frames;
};

std::vector<uint8_t> EncodeGhost(const TGhostLapFile& ghost);
// The ghost in bytes, or none with `why` saying what is wrong (also for a
// track name that could not be a track's).
std::optional<TGhostLapFile> DecodeGhost(std::span<const uint8_t> bytes, std::string& why);

uint32_t Crc32(std::span<const uint8_t> bytes);

// g_SaveDir + "Ghosts/" + track + ".ghost"; "" for an unsafe track name or
// when there is no save folder.
std::string GhostPath(std::string_view track);
// The stored ghost of the track when it is whole, of this track and of the
// current update step; otherwise none, and a log line when a file was there.
std::optional<TGhostLapFile> LoadGhost(std::string_view track);
// Replaces the stored ghost of ghost.track; false (logged) when it cannot.
bool SaveGhost(const TGhostLapFile& ghost);
// Removes the track's stored ghost: once the track is changed, the old lap
// would fly through its new walls.
void ForgetGhost(std::string_view track);
