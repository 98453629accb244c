#pragma once
// What the leaderboard accepts from a request: driver names, track names and
// race times. Everything arriving from the network passes through here first.
#include <cstdint>
#include <optional>
#include <string>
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

// The name as it is stored and listed: white space at either end cut off,
// then 2 to 12 characters of valid UTF-8 (no overlong forms, surrogates or
// stray continuation bytes). None when it is not such a name: a control or
// line-separator character, a format character (zero-width characters,
// bidirectional overrides and the like, which make one name look like
// another or nothing), or a comma, which separates the list reply's fields.
std::optional<std::string> CleanDriverName(std::string_view name);

// The characters the game allows in a track name (1 to 64 characters, none
// a control character, "/" or "\", and no ".."), as valid UTF-8.
bool IsValidTrackName(std::string_view name);

// Decimal digits only, within the range above; none otherwise.
std::optional<std::int64_t> ParseRaceTime(std::string_view text);

}  // namespace leaderboard
