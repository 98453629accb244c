/*
 * Builds and handles the options panel. SetUpPanel_Options writes the globals into the sliders,
 * check boxes, labels and control buttons. Each change handled by OnOptionsAction or
 * OnOptionsSelect updates a global and then rebuilds the panel, so the labels follow. Values reach
 * the database only through the OK button. The laps slider works in positions 1 to 5 that index
 * kLapChoices, not in lap counts.
 */
#include "ui/options_screen.h"

#include <array>
#include <cmath>

#include "fx/screen_message.h"
#include "gui/gui.h"
#include "platform/input.h"
#include "race/ghost_lap.h"
#include "session/play_mode.h"
#include "session/race_session.h"
#include "shell/controls.h"
#include "shell/globals.h"
#include "shell/graphics_mode.h"
#include "shell/locale.h"
#include "shell/log.h"
#include "shell/view_options.h"
#include "track/track.h"
#include "ui/control_capture.h"
#include "ui/options.h"
#include "view/track_view.h"

namespace {

constexpr int kPaused = 3;
// Slider position n stands for kLapChoices[n - 1]; for example, position 4 gives 10 laps.
constexpr std::array<int, 5> kLapChoices = {3, 5, 7, 10, 15};

struct ControlButton {
  const char* path;
  int slot;
};
constexpr ControlButton kControlButtons[] = {{"pan_options/btn_left", 0}, {"pan_options/btn_right", 1},
                                             {"pan_options/btn_up", 2},   {"pan_options/btn_down", 3},
                                             {"pan_options/btn_pause", 4}, {"pan_options/btn_shoot", 6}};

gui::Gadget* Find(const char* path) { return gui::FindGadget(path); }

bool RacePaused() { return g_CurrentTrack && g_PlayMode == TPlayMode::kPaused; }

// Turns a 0.0 to 1.0 volume into a slider step of 0 to 10; for example, 0.26 becomes 3.
int VolumeStep(float volume) { return static_cast<int>(std::lround(volume * 10)); }

}  // namespace

void SetLapsFromSlider(int position) {
  // A position outside 1 to 5 leaves g_Laps unchanged.
  if (position >= 1 && position <= static_cast<int>(kLapChoices.size())) {
    g_Laps = kLapChoices[static_cast<size_t>(position - 1)];
  }
}

int LapsToSlider() {
  for (size_t i = 0; i < kLapChoices.size(); ++i) {
    if (kLapChoices[i] == g_Laps) return static_cast<int>(i) + 1;
  }
  // 0 when g_Laps is not one of the choices, such as a stored 4.
  return 0;
}

std::string ViewName() {
  static constexpr const char* kNames[] = {"Very Low", "Low", "Medium", "High", "Very High"};
  // A view outside 1 to 5 shows as its number.
  if (g_View >= 1 && g_View <= 5) return TLocale::getText(kNames[g_View - 1]);
  return std::to_string(g_View);
}

void SetUpSlider(gui::Gadget* slider, int minimum, int maximum, int value, int increment) {
  gui::SetSliderRange(slider, minimum, maximum);
  gui::SetSliderIncrement(slider, increment);
  gui::SetSliderValue(slider, value);
  // Pending GUI events are dropped once the slider has been set.
  gui::FlushEvents();
}

void SetUpScreen_Options() {
  LogWrite("SetUpScreen_Options");
  gui::SwitchScreen("screen_options");
  SetUpPanel_Options();
}

void SetUpPanel_Options() {
  LogWrite("SetUpPanel_Options");
  TScreenMessage::ClearAll();
  gui::FlushEvents();
  gui::Show(Find("pan_options/btn_ok"));
  gui::Hide(Find("pan_options/chk_fullscreen"));
  ApplyVolumes();
  if (RacePaused()) {
    // The race's lap count is fixed once it runs; a new view shows at once
    // behind the panel.
    gui::Hide(Find("pan_options/sld_laps"));
    // UpdateTrackScale runs only for a paused race.
    UpdateTrackScale();
  } else {
    gui::Show(Find("pan_options/sld_laps"));
  }

  LogWrite("Set Up Sliders");
  SetUpSlider(Find("pan_options/sld_laps"), 1, 5, LapsToSlider(), 1);
  SetUpSlider(Find("pan_options/sld_view"), 1, 5, g_View, 1);
  gui::SetChecked(Find("pan_options/chk_map"), g_ShowMiniMap != 0);
  gui::SetChecked(Find("pan_options/chk_fullscreen"), g_FullScreen != 0);
  gui::SetChecked(Find("pan_options/chk_bomb"), g_BombZoom != 0);
  gui::SetChecked(Find("pan_options/chk_ghost"), g_ShowGhost != 0);
  SetUpSlider(Find("pan_options/sld_volumefx"), 0, 10, VolumeStep(g_EffectsVolume), 1);
  SetUpSlider(Find("pan_options/sld_volumemusic"), 0, 10, VolumeStep(g_MusicVolume), 1);

  gui::SetText(Find("pan_options/lbl_lap"), std::to_string(g_Laps));
  gui::SetText(Find("pan_options/lbl_view"), ViewName());
  // The label comes from the slider step times 10; for example, step 7 shows "70%".
  gui::SetText(Find("pan_options/lbl_volumefx"),
               std::to_string(gui::SliderValue(Find("pan_options/sld_volumefx")) * 10) + "%");
  gui::SetText(Find("pan_options/lbl_volumemusic"),
               std::to_string(gui::SliderValue(Find("pan_options/sld_volumemusic")) * 10) + "%");

  LogWrite("Update Control Buttons");
  // Each button shows the name of the control bound to its slot.
  for (const ControlButton& b : kControlButtons) gui::SetText(Find(b.path), ControlName(b.slot));
  LogWrite("PanelSetupComplete");
}

bool OnOptionsSelect(std::string_view path) {
  for (const ControlButton& b : kControlButtons) {
    if (path != b.path) continue;
    // The captured code is stored in the button's slot before RemoveDuplicateBindings is called
    // with that slot.
    g_Keys[static_cast<size_t>(b.slot)] = CaptureControl();
    // The input that was bound must not act as well once the wait is over.
    plat::FlushKeys();
    plat::FlushJoy(-1);
    RemoveDuplicateBindings(b.slot);
    // Rebuilding the panel shows the new control names.
    SetUpPanel_Options();
    return true;
  }
  if (path == "pan_options/btn_ok") {
    SaveOptions();
    // OK saves, then returns to the pause screen or the start screen.
    gui::SwitchScreen(RacePaused() ? "screen_racepaused" : "screen_start");
    return true;
  }
  return false;
}

bool OnOptionsAction(gui::Gadget* source) {
  const std::string path = gui::PathOf(source);
  // Both values are read for every source; only the matching branch uses one.
  const int checked = gui::Checked(source) ? 1 : 0;
  const int value = gui::SliderValue(source);
  if (path == "pan_options/chk_map") {
    g_ShowMiniMap = checked;
  } else if (path == "pan_options/chk_bomb") {
    g_BombZoom = checked;
  } else if (path == "pan_options/chk_ghost") {
    g_ShowGhost = checked;
  } else if (path == "pan_options/chk_fullscreen") {
    g_FullScreen = checked;
    // The graphics mode changes at once, but it is saved only with OK.
    SetGraphicsMode(g_FullScreen);
  } else if (path == "pan_options/sld_laps") {
    SetLapsFromSlider(value);
    SetUpPanel_Options();
  } else if (path == "pan_options/sld_view") {
    // The view is stored straight from the slider, whose range is 1 to 5.
    g_View = value;
    SetUpPanel_Options();
  } else if (path == "pan_options/sld_volumefx") {
    // For example, step 7 gives 0.7; the rebuild then calls ApplyVolumes, so the new level is
    // heard at once.
    g_EffectsVolume = static_cast<float>(value) / 10;
    SetUpPanel_Options();
  } else if (path == "pan_options/sld_volumemusic") {
    g_MusicVolume = static_cast<float>(value) / 10;
    SetUpPanel_Options();
  } else {
    return false;
  }
  return true;
}
