/*
 * Tests the language lookups and SaveSettings against a headless GUI, with the settings screen's
 * combo boxes filled by hand. It checks the exact text written to the settings file, first with no
 * resolution selected and then with the last listed display mode.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/resolution_list.h"
#include "app/settings_screen.h"
#include "gui/gui.h"
#include "platform/graphics.h"
#include "shell/config.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "tests/support/gui_driver.h"
#include "tests/support/headless_window.h"
#include "tests/support/temp_dir.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces a combo box's items with placeholder names and selects one; the test uses -1 for no
// selection.
void Fill(gui::Gadget* combo, int items, int selected) {
  gui::ClearItems(combo);
  for (int i = 0; i < items; ++i) gui::AddItem(combo, "item " + std::to_string(i));
  gui::SelectItem(combo, selected);
}

}  // namespace

TEST(SettingsFile, SaveSettingsWritesTheScreensChoices) {
  testsupport::HeadlessWindow window(600, 400);
  testsupport::GuiDriver driver;
  testsupport::TempDir dir;
  g_SaveDir = dir.Path();
  std::filesystem::create_directory(dir.Path() + "Settings");
  TLocale::initLanguages();
  TLocale::addLanguage("fr");
  TLocale::addLanguage("de");
  // The list comes out sorted as de, en, fr. Indices outside it clamp to the ends, and lookups are
  // case-sensitive.
  ASSERT_EQ(LanguageCode(0), "de");
  EXPECT_EQ(LanguageCode(-3), "de");  // clamped into the list
  EXPECT_EQ(LanguageCode(99), "fr");
  EXPECT_EQ(LanguageIndex("en"), 1);
  EXPECT_EQ(LanguageIndex("EN"), -1);
  // A stored language the language file does not know shows (and so saves)
  // English, not the first entry of the list.
  EXPECT_EQ(StoredLanguageIndex("fr"), 2);
  EXPECT_EQ(StoredLanguageIndex("xx"), 1);
  EXPECT_EQ(StoredLanguageIndex(""), 1);

  Fill(gui::FindGadget("pan_settings/cmb_screen"), 2, 0);
  Fill(gui::FindGadget("pan_settings/cmb_language"), 3, 0);
  Fill(gui::FindGadget("pan_settings/cmb_detail"), 2, 1);
  // The resolution combo gets one item per mode listed from the real display modes. On a system
  // with none, the second half of the test is skipped.
  const ResolutionList modes = ListResolutions(plat::DisplayModes(), {});
  Fill(gui::FindGadget("pan_settings/cmb_res"), static_cast<int>(modes.modes.size()), -1);
  g_Debug = 1;

  // No resolution chosen: only the other four lines.
  SaveSettings();
  // fullscreen comes from combo index 0, language from index 0 (de), detail from the selected item
  // 1, and debug from g_Debug.
  EXPECT_EQ(ReadFile(SettingsIniPath()), "fullscreen=0\r\nlanguage=de\r\ndetail=1\r\ndebug=1\r\n");

  if (!modes.modes.empty()) {
    gui::SelectItem(gui::FindGadget("pan_settings/cmb_res"), static_cast<int>(modes.modes.size()) - 1);
    SaveSettings();
    const plat::DisplayMode& m = modes.modes.back();
    EXPECT_EQ(ReadFile(SettingsIniPath()),
              "screenw=" + std::to_string(m.width) + "\r\nscreenh=" + std::to_string(m.height) +
                  "\r\nbitdepth=" + std::to_string(m.depth) + "\r\nhertz=" + std::to_string(m.hertz) +
                  "\r\nfullscreen=0\r\nlanguage=de\r\ndetail=1\r\ndebug=1\r\n");
  }
  // Restores the globals and the language list for the tests that run after this one.
  g_Debug = 0;
  g_SaveDir.clear();
  TLocale::initLanguages();
}
