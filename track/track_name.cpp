/*
 * Builds the paths a track name is saved and carried under, and checks names before use. Deleting
 * and the stock-name test pass the name through IsSafeTrackName first, and the track lists turn
 * file names back into names.
 */
#include "track/track_name.h"

#include "platform/carried.h"
#include "platform/files.h"
#include "shell/globals.h"
#include "shell/log.h"

bool IsSafeTrackName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  // Counts characters, not bytes: "é" is two bytes but counts once against kMaxTrackNameChars.
  size_t characters = 0;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\') return false;
    if ((byte & 0xc0) != 0x80) ++characters;  // UTF-8 continuation bytes do not count
  }
  return characters <= kMaxTrackNameChars;
}

std::string SavedTrackPath(std::string_view name) { return g_SaveDir + "Tracks/" + std::string(name) + ".trk"; }

std::string CarriedTrackName(std::string_view name) { return "Inc/Tracks/" + std::string(name) + ".trk"; }

bool DeleteTrack(std::string_view name) {
  if (!IsSafeTrackName(name)) {
    LogWrite("DeleteTrack: refused an unsafe track name");
    return false;
  }
  return plat::DeleteFile(SavedTrackPath(name));
}

bool IsStockTrackName(std::string_view name) {
  return IsSafeTrackName(name) && plat::CarriedFile(CarriedTrackName(name)).has_value();
}

std::optional<std::string> ListedTrackName(std::string_view file) {
  constexpr std::string_view kExtension = ".trk";
  // A file named only ".trk" is refused because it would give an empty name; "a.trk" gives "a".
  if (file.size() <= kExtension.size() || !file.ends_with(kExtension)) return std::nullopt;
  std::string name(file.substr(0, file.size() - kExtension.size()));
  if (name == kTestDriveTrack) return std::nullopt;
  return name;
}
