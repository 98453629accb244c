/*
 * Builds the list of resolutions offered on the settings screen from the modes the display
 * reports, and formats each entry for display.
 */
#include "app/resolution_list.h"

namespace {

bool Qualifies(const plat::DisplayMode& m, const plat::DisplayMode& last) {
  return (m.hertz >= 60 || m.hertz == 0) && (m.depth == 16 || m.depth == 32) && m.width >= 800 &&
         m.height >= 600 && m != last;
}

}  // namespace

ResolutionList ListResolutions(const std::vector<plat::DisplayMode>& reported, const plat::DisplayMode& stored) {
  ResolutionList list;
  // Starts default-constructed, so the first qualifying mode is always listed; after that, only a
  // mode differing from the one just listed is added.
  plat::DisplayMode last;
  int index = -1;
  for (const plat::DisplayMode& mode : reported) {
    if (Qualifies(mode, last)) {
      list.modes.push_back(mode);
      ++index;
      last = mode;
    }
    // The stored mode selects the last entry listed so far, even when it was filtered out itself;
    // a match before any entry is listed gives -1.
    if (mode == stored) list.selected = index;
  }
  return list;
}

std::string ResolutionText(const plat::DisplayMode& m) {
  std::string text = std::to_string(m.width) + " x " + std::to_string(m.height) + ", " + std::to_string(m.depth) + "-bit";
  if (m.hertz > 0) text += ", " + std::to_string(m.hertz) + " Hz";
  return text;
}
