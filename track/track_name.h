#pragma once
// Track names become file names in the save folder's "Tracks" folder, so a
// name typed by the player or read from a file must not reach anywhere else.
#include <string>
#include <string_view>

inline constexpr size_t kMaxTrackNameChars = 64;

// False for an empty name, one over 64 characters, or one with "/", "\",
// "..", or a control character in it.
bool IsSafeTrackName(std::string_view name);

// g_SaveDir + "Tracks/" + name + ".trk" (for a safe name).
std::string SavedTrackPath(std::string_view name);
// The carried stock track of that name: "Inc/Tracks/" + name + ".trk".
std::string CarriedTrackName(std::string_view name);

// Deletes the saved track of that name; false when the name is unsafe or
// nothing was deleted. Carried tracks cannot be deleted.
bool DeleteTrack(std::string_view name);
