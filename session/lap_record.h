#pragma once
// The track's lap record as the game database keeps it (table "records").
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The shortest and longest record holder's name, in characters.
inline constexpr int kHolderNameMin = 2;
inline constexpr int kHolderNameMax = 12;

// Asks until the answer has at least two characters, giving the notice
// "CMESSAGE_NAMETOOSHORT" after each shorter one; a longer answer is cut to
// its first twelve characters. Characters are UTF-8 code points, so a cut
// never splits one. When ask has no box to show (none), the answer is
// fallback: there is nobody to ask.
std::string AskLapHolderName(const std::function<std::optional<std::string>()>& ask,
                             const std::function<void(const std::string&)>& notice, const std::string& fallback);

// Replaces the track's row with (trackname, laprecord, lapholder) in one
// transaction, values bound. A failed step rolls back, keeping the old row.
// True when committed.
bool StoreLapRecord(std::string_view trackname, int laprecord, std::string_view lapholder);
