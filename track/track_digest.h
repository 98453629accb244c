#pragma once
// What names a track's content for a recorded race and the leaderboard: the
// SHA-256 of the track as loaded, written out in the track file's layout.
// The loaded model is what the race ran on, so a digest taken from it holds
// whether the track came from the game's own files or a player's folder,
// and it does not change when the editor saves the file again later.
#include <array>
#include <cstdint>
#include <string>

class TTrack;

using TTrackDigest = std::array<uint8_t, 32>;

TTrackDigest TrackDigest(const TTrack& track);
// 64 lowercase hexadecimal digits.
std::string DigestHex(const TTrackDigest& digest);
