/*
 * Runs the start-up settings screen. FillGadgets fills the language, window, detail and resolution
 * combos from the language list and Settings.ini. RunSettingsScreen then loops: it draws the
 * frame, pumps system events, handles GUI selections, checks for joysticks every 1.5 s, and stops
 * on OK, Enter, Escape, a close request or a quit signal. The OK button and Enter share
 * g_SettingsDone with the loop. Choosing a language saves the settings and restarts the program at
 * once. SaveSettings relies on the resolution combo being filled by ListResolutions in the same
 * order.
 */
#include "app/settings_screen.h"

#include <cstdlib>
#include <string>

#include "app/resolution_list.h"
#include "gui/gui.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/quit_signal.h"
#include "shell/config.h"
#include "shell/globals.h"
#include "shell/languages.h"
#include "shell/locale.h"
#include "shell/log.h"
#include "shell/startup_media.h"

namespace {

constexpr int kEnter = 13, kEscape = 27;
constexpr int kJoystickCheckMs = 1500;

// The clamped value is truncated to an int, so 1.9 becomes 1.
int SettingsInt(std::string_view key, float lo, float hi) {
  return static_cast<int>(LoadVariable(SettingsIniPath(), key, lo, hi));
}

void FillGadgets() {
  gui::Gadget* language = gui::FindGadget("pan_settings/cmb_language");
  gui::ClearItems(language);
  for (const std::string& code : TLocale::getLocales()) {
    // A code the list of known languages lacks is shown as itself.
    const std::string name = TLanguages::GetLanguage(code, 1);
    gui::AddItem(language, name.empty() ? code : name);
  }

  gui::Gadget* screen = gui::FindGadget("pan_settings/cmb_screen");
  gui::ClearItems(screen);
  gui::AddItem(screen, TLocale::getText("settings_Window"));
  gui::AddItem(screen, TLocale::getText("settings_FullScreen"));

  gui::SetText(gui::FindGadget("pan_settings/lbl_detail"), TLocale::getText("settings_Graphics"));
  gui::Gadget* detail = gui::FindGadget("pan_settings/cmb_detail");
  gui::ClearItems(detail);
  gui::AddItem(detail, TLocale::getText("settings_Low"));
  gui::AddItem(detail, TLocale::getText("settings_High"));
  gui::SelectItem(detail, SettingsInt("detail", 0, 1));

  // Key case does not matter here, because FindValue lowercases both the key and each line, so
  // "screenW" still matches "screenw=800".
  const plat::DisplayMode stored{SettingsInt("screenW", 800, 12000), SettingsInt("screenH", 600, 12000),
                                 SettingsInt("bitdepth", 16, 32), SettingsInt("hertz", 0, 1000)};
  const ResolutionList list = ListResolutions(plat::DisplayModes(), stored);
  gui::Gadget* resolution = gui::FindGadget("pan_settings/cmb_res");
  gui::ClearItems(resolution);
  for (const plat::DisplayMode& mode : list.modes) gui::AddItem(resolution, ResolutionText(mode));
  // When the stored mode was met before any entry was listed, this selects -1.
  gui::SelectItem(resolution, list.selected);

  // A language missing from the file, or unknown to the language list, falls back to English's
  // position.
  gui::SelectItem(language, StoredLanguageIndex(LoadStringVariable(SettingsIniPath(), "language")));
  gui::SelectItem(screen, SettingsInt("fullscreen", 0, 1));
  // The debug flag has no gadget; it is read here so SaveSettings writes it back unchanged.
  g_Debug = SettingsInt("debug", 0, 1);
  // Events queued while the combos were filled are discarded, so the loop sees only the player's
  // selections.
  gui::FlushEvents();
}

// A new language needs the skin's texts made again: the program saves the
// choice and starts a fresh copy of itself in that language.
[[noreturn]] void RestartInNewLanguage() {
  // Settings are saved first so the new copy starts in the chosen language; the program exits
  // whether or not the restart worked.
  SaveSettings();
  if (!plat::RunOwnExecutable()) LogWrite("Could not restart the program", kLogError);
  std::exit(0);
}

void SettingsScreenEvents() {
  gui::Event event;
  while (gui::PollEvent(event)) {
    if (event.kind != gui::kEventSelect) continue;
    const std::string path = gui::PathOf(event.source);
    // OK only sets the flag; the loop ends when it checks the flag after this frame.
    if (path == "pan_settings/btn_ok") g_SettingsDone = 1;
    if (path == "pan_settings/cmb_language") RestartInNewLanguage();
  }
}

void DrawSettingsFrame() {
  plat::Cls();
  gui::Refresh();
  // The logo is centred on x = 300.
  if (img_Logo) plat::DrawImage(*img_Logo, static_cast<float>(300 - plat::ImageWidth(*img_Logo) / 2), 0);
  if (img_LanguageFlag) {
    const gui::Gadget* combo = gui::FindGadget("pan_settings/cmb_language");
    // The flag is drawn as a 30 x 20 picture, 10 px to the right of the language combo.
    plat::DrawImageRect(*img_LanguageFlag, static_cast<float>(gui::ScreenX(combo) + gui::Width(combo) + 10),
                        static_cast<float>(gui::ScreenY(combo)), 30, 20);
  }
}

}  // namespace

bool RunSettingsScreen() {
  FillGadgets();
  const int t0 = plat::Millisecs();
  // Since elapsed must exceed the last check by 1500 ms, the first joystick check happens about
  // 1.5 s after the screen opens.
  int lastJoystickCheck = 0;
  bool left = false;
  while (!left) {
    DrawSettingsFrame();
    plat::PollSystem();
    SettingsScreenEvents();
    const int elapsed = plat::Millisecs() - t0;
    if (elapsed > lastJoystickCheck + kJoystickCheckMs) {
      lastJoystickCheck = elapsed;
      // Joysticks are counted again only while none has been found; once found, the count stays.
      if (g_JoyCount == 0) g_JoyCount = plat::JoyCount();
      gui::SetText(gui::FindGadget("pan_settings/lbl_joypad"),
                   TLocale::getText(g_JoyCount > 0 ? "settings_JOYFOUND" : "settings_JOYNOTFOUND"));
    }
    if (plat::KeyHit(kEnter) > 0) g_SettingsDone = 1;
    plat::Flip(false);
    left = plat::KeyHit(kEscape) > 0 || plat::AppTerminate() || plat::QuitRequested() || g_SettingsDone != 0;
  }
  // Escape or a close request leaves g_SettingsDone as it was, so the result is false unless OK or
  // Enter came first; a quit signal makes it false even then.
  return g_SettingsDone != 0 && !plat::QuitRequested();
}
