// The settings screen's choices written back to Settings.ini, and the
// language list positions its language combo uses.
#include "app/settings_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/resolution_list.h"
#include "gui/gui.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "shell/config.h"
#include "shell/globals.h"
#include "shell/locale.h"

void SaveSettings() {
  std::vector<std::string> lines;
  // Listed exactly as the screen listed them, so the entry means the same mode.
  const int entry = gui::SelectedItem(gui::FindGadget("pan_settings/cmb_res"));
  const ResolutionList list = ListResolutions(plat::DisplayModes(), plat::DisplayMode{});
  if (entry >= 0 && entry < static_cast<int>(list.modes.size())) {
    const plat::DisplayMode& m = list.modes[static_cast<size_t>(entry)];
    lines.push_back("screenw=" + std::to_string(m.width));
    lines.push_back("screenh=" + std::to_string(m.height));
    lines.push_back("bitdepth=" + std::to_string(m.depth));
    lines.push_back("hertz=" + std::to_string(m.hertz));
  }
  lines.push_back("fullscreen=" + std::to_string(gui::SelectedItem(gui::FindGadget("pan_settings/cmb_screen"))));
  lines.push_back("language=" + LanguageCode(gui::SelectedItem(gui::FindGadget("pan_settings/cmb_language"))));
  lines.push_back("detail=" + std::to_string(gui::SelectedItem(gui::FindGadget("pan_settings/cmb_detail"))));
  lines.push_back("debug=" + std::to_string(g_Debug));
  // The player chose these on the screen just now; say so when they are lost.
  if (!WriteSettingsFile(lines)) {
    plat::Notify("Your settings could not be saved in " + SettingsIniPath() +
                     ". The game goes on with the settings it had before.",
                 false);
  }
}

std::string LanguageCode(int index) {
  const std::vector<std::string> codes = TLocale::getLocales();
  if (codes.empty()) return "";
  index = std::clamp(index, 0, static_cast<int>(codes.size()) - 1);
  return codes[static_cast<size_t>(index)];
}

int LanguageIndex(std::string_view code) {
  const std::vector<std::string> codes = TLocale::getLocales();
  const auto it = std::find(codes.begin(), codes.end(), code);
  return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

int StoredLanguageIndex(std::string_view code) {
  const int index = LanguageIndex(code);
  return index >= 0 ? index : LanguageIndex("en");
}
