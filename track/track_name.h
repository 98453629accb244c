#pragma once
// Track names become file names in the save folder's "Tracks" folder, so a
// name typed by the player or read from a file must not reach anywhere else.
#include <optional>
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

// True when the program carries a stock track of that name. A carried
// track is the one loaded under its name, so a saved track must not take it.
bool IsStockTrackName(std::string_view name);

// The track a ".trk" file of the save folder's "Tracks" holds, for the
// track lists: the file name without ".trk"; none for other files and for
// the editor's test-drive file.
std::optional<std::string> ListedTrackName(std::string_view file);

// The name the editor's test drive races under: its file is written before
// the drive and removed after it, and no list shows it.
inline constexpr std::string_view kTestDriveTrack = "(test drive)";

// Deletes the saved track of that name; false when the name is unsafe or
// nothing was deleted. Carried tracks cannot be deleted.
bool DeleteTrack(std::string_view name);
