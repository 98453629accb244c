#pragma once
// What the leaderboard accepts from a request: driver names, track names and
// race times. Everything arriving from the network passes through here first.
#include <cstdint>
#include <optional>
#include <string_view>

namespace leaderboard {

// Driver names as the game lets a player type them, in UTF-8 code points.
inline constexpr int kDriverMinChars = 2;
inline constexpr int kDriverMaxChars = 12;
// The game's limit for a track name (its file name in the Tracks folder).
inline constexpr int kTrackMaxChars = 64;
// A whole race, start signal to finish: nothing real is shorter than a
// second, and a day is far beyond the longest race the game can run. The
// game sends 0 for a race the player did not finish; that is no time.
inline constexpr std::int64_t kMinRaceTimeMs = 1000;
inline constexpr std::int64_t kMaxRaceTimeMs = 86'400'000;

// 2 to 12 characters of printable UTF-8 (valid: no overlong forms,
// surrogates or stray continuation bytes): no control characters, and no
// comma, which separates the fields of the list reply.
bool IsValidDriverName(std::string_view name);

// The characters the game allows in a track name: 1 to 64 characters, none
// a control character, "/" or "\", and no "..".
bool IsValidTrackName(std::string_view name);

// Decimal digits only, within the range above; none otherwise.
std::optional<std::int64_t> ParseRaceTime(std::string_view text);

}  // namespace leaderboard
