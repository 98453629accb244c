#include "gui/theme.h"

#include <string>

#include "gui/log.h"

namespace gui {

plat::FontPtr Theme::Font(std::string_view name) const {
  if (auto it = fonts.find(name); it != fonts.end()) return it->second;
  if (auto it = fonts.find("Default"); it != fonts.end()) return it->second;
  return nullptr;
}

plat::FontPtr LoadSkinFont(std::string_view skinFolder, std::string_view file, int size) {
  std::string name(file);
  const std::string candidates[] = {
      name,
      std::string(skinFolder) + "/Fonts/" + name,
      "incbin::Inc/" + name,
  };
  for (const std::string& path : candidates) {
    if (auto font = plat::LoadFont(path, size)) return font;
  }
  // The game's own font may not be carried yet in every build; a readable
  // system font keeps the menus usable.
  const char* fallbacks[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const char* path : fallbacks) {
    if (auto font = plat::LoadFont(path, size)) {
      Log("font " + name + " not found, using " + path);
      return font;
    }
  }
  Log("font " + name + " not found and no stand-in loaded");
  return nullptr;
}

}  // namespace gui
