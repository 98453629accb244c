// The options: stored and read back, the screen's sliders, switches and
// control buttons through the dispatcher, capturing a binding and clearing
// conflicting ones.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "common/camera.h"
#include "fx/screen_message.h"
#include "gui/gui.h"
#include "platform/input.h"
#include "progress/sqliter.h"
#include "race/ghost_lap.h"
#include "session/play_mode.h"
#include "session/race_engine_hook.h"
#include "session/race_session.h"
#include "session/track_load.h"
#include "shell/controls.h"
#include "shell/globals.h"
#include "shell/menu_loop.h"
#include "shell/view_options.h"
#include "tests/support/input_events.h"
#include "tests/ui/ui_fixture.h"
#include "track/track.h"
#include "ui/control_capture.h"
#include "ui/gui_events.h"
#include "ui/options.h"
#include "ui/options_screen.h"

namespace {

// Key codes in the form g_Keys holds them; the fixture's reset of g_Keys also uses 27 for the
// pause slot.
enum Vk { kEscape = 27, kA = 65, kP = 80, kX = 88, kZ = 90 };

// Looks a gadget up by its panel/gadget path and returns its text; Slider below returns a slider's
// position the same way.
std::string Text(const char* path) { return gui::Text(gui::FindGadget(path)); }
int Slider(const char* path) { return gui::SliderValue(gui::FindGadget(path)); }

}  // namespace

// The option globals are shared by every test, so SetUp copies the ones these tests change and
// TearDown writes them back; UiTest supplies the database, the screens and the dispatcher.
class OptionsTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // The order laps, view, mini map, bomb zoom must match the indexes TearDown restores from.
    saved_ = {g_Laps, g_View, g_ShowMiniMap, g_BombZoom};
    savedVolumes_ = {g_EffectsVolume, g_MusicVolume};
  }
  void TearDown() override {
    // Held keys are let go first, so no key stays down in the platform's input for the next test.
    input_.ReleaseAllKeys();
    g_Laps = saved_[0];
    g_View = saved_[1];
    g_ShowMiniMap = saved_[2];
    g_BombZoom = saved_[3];
    g_EffectsVolume = savedVolumes_[0];
    g_MusicVolume = savedVolumes_[1];
    UiTest::TearDown();
  }

  // Clicks the slider where the value lies and dispatches the change.
  void SlideTo(const char* path, int value) {
    gui::Gadget* slider = gui::FindGadget(path);
    const bool volume = std::string(path).find("volume") != std::string::npos;
    // Volume sliders run 0..10 and every other slider 1..5; the path's name decides which.
    const int lo = volume ? 0 : 1, hi = volume ? 10 : 5;
    // The usable track is taken as 8 px in from each side, with the value placed proportionally
    // along it: on a slider 216 px wide, volume 7 lands at 8 + 200 * 7 / 10 = 148 px from its left
    // edge.
    const int x = gui::ScreenX(slider) + 8 + (gui::Width(slider) - 16) * (value - lo) / (hi - lo);
    // A frame is drawn and queued events are dropped, so the dispatcher then sees only this click.
    driver_.Frame();
    gui::FlushEvents();
    driver_.ClickAt(x, testsupport::GuiDriver::MidY(slider));
    ProcessGUIEvents();
    // The assertion stops the test if the computed point missed the wanted value.
    ASSERT_EQ(gui::SliderValue(slider), value) << path;
  }

  // While capturing, each frame runs `input` once (at the first frame) and
  // moves the game clock on 100 ms; counts the frames.
  void CaptureFrames(std::function<void()> input) {
    // The count starts fresh for each capture, so frames_ tells how long this one waited.
    frames_ = 0;
    SetMenuLoop(
        [this, input = std::move(input)](int) {
          // The input is fed only on the first frame; later frames just poll, so a held key or
          // button stays down while the capture reads it.
          if (frames_++ == 0 && input) input();
          plat::PollSystem();
          // At 100 ms a frame, a 5000 ms wait takes about 50 frames.
          g_GameClock += 100;
        },
        nullptr);
  }

  testsupport::InputEvents input_;
  std::array<int, 4> saved_{};
  std::array<float, 2> savedVolumes_{};
  int frames_ = 0;
};

// Slider positions 1 to 5 stand for 3, 5, 7, 10 and 15 laps; positions 0 and 6 lie outside and
// leave g_Laps as it was, here the 4 set first.
TEST_F(OptionsTest, LapsMappingAndAStoredFour) {
  struct Case {
    int position, laps;
  };
  g_Laps = 4;
  for (const Case& c : {Case{0, 4}, Case{6, 4}, Case{1, 3}, Case{2, 5}, Case{3, 7}, Case{4, 10}, Case{5, 15}}) {
    SetLapsFromSlider(c.position);
    EXPECT_EQ(g_Laps, c.laps) << c.position;
    // The reverse mapping is checked only for the five real positions.
    if (c.position >= 1 && c.position <= 5) {
      EXPECT_EQ(LapsToSlider(), c.position);
    }
  }

  // A stored 4 is raced as 4 laps though the slider has no place for it.
  g_Database.Query("UPDATE options SET laps = 4 WHERE id = 1");
  LoadOptions();
  EXPECT_EQ(g_Laps, 4);
  // A lap count outside the five maps to slider position 0, yet the label below still shows the
  // true 4.
  EXPECT_EQ(LapsToSlider(), 0);
  SetUpScreen_Options();
  EXPECT_EQ(Slider("pan_options/sld_laps"), 0);
  EXPECT_EQ(Text("pan_options/lbl_lap"), "4");
  int laps = 0;
  // The race engine hook stands in for the race and records the lap total that StartRace handed
  // it.
  SetRaceEngine([&] { laps = g_Race.totallaps; });
  g_RaceType = 1;
  ASSERT_TRUE(StartRace("Lazcon"));
  EXPECT_EQ(laps, 4);

  // Moving the slider picks from the five.
  g_PlayMode = TPlayMode::kNone;
  SetUpScreen_Options();
  // Position 4 is the fourth of the five, 10 laps.
  SlideTo("pan_options/sld_laps", 4);
  EXPECT_EQ(g_Laps, 10);
  EXPECT_EQ(Text("pan_options/lbl_lap"), "10");
}

TEST_F(OptionsTest, EffectsAtSevenAreStoredAndReadBack) {
  LoadOptions();
  ASSERT_TRUE(gui::SwitchScreen("screen_start"));
  // The dispatcher answers 0 while the menus go on; the race screen tests see 1 when a loop ends.
  EXPECT_EQ(ClickAndDispatch("pan_start/btn_options"), 0);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_options");
  EXPECT_EQ(Text("pan_options/lbl_view"), "Medium");
  EXPECT_EQ(Text("pan_options/btn_shoot"), "X") << "the starting database binds fire to X";

  // Volume slider 7 of 10 gives 0.7 and the label 70%.
  SlideTo("pan_options/sld_volumefx", 7);
  EXPECT_FLOAT_EQ(g_EffectsVolume, 0.7f);
  EXPECT_EQ(Text("pan_options/lbl_volumefx"), "70%");
  SlideTo("pan_options/sld_view", 5);
  EXPECT_EQ(g_View, 5);
  EXPECT_EQ(Text("pan_options/lbl_view"), "Very High");
  // Each checkbox click flips its option: the map starts on and goes off, and the bomb zoom starts
  // off and goes on.
  ClickAndDispatch("pan_options/chk_map");
  EXPECT_EQ(g_ShowMiniMap, 0);
  ClickAndDispatch("pan_options/chk_bomb");
  EXPECT_EQ(g_BombZoom, 1);
  EXPECT_EQ(g_ShowGhost, 1) << "the ghost lap is on for a new player";
  ClickAndDispatch("pan_options/chk_ghost");
  EXPECT_EQ(g_ShowGhost, 0);
  EXPECT_FALSE(gui::IsVisible(gui::FindGadget("pan_options/chk_fullscreen")));

  // OK stores the options and returns to the start screen.
  EXPECT_EQ(ClickAndDispatch("pan_options/btn_ok"), 0);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_start");

  // The next start: a new connection to the file, the globals as at start-up.
  const std::string file = g_Database.file();
  g_Database.Close();
  ASSERT_EQ(g_Database.Open(file, 1), 0);
  g_EffectsVolume = 1;
  g_View = 3;
  g_ShowMiniMap = 1;
  g_BombZoom = 0;
  g_ShowGhost = 1;
  LoadOptions();
  EXPECT_FLOAT_EQ(g_EffectsVolume, 0.7f);
  EXPECT_EQ(g_View, 5);
  EXPECT_EQ(g_ShowMiniMap, 0);
  EXPECT_EQ(g_BombZoom, 1);
  EXPECT_EQ(g_ShowGhost, 0);
  SetUpScreen_Options();
  EXPECT_EQ(Slider("pan_options/sld_volumefx"), 7);
  EXPECT_EQ(Text("pan_options/lbl_volumefx"), "70%");
  EXPECT_FALSE(gui::Checked(gui::FindGadget("pan_options/chk_map")));

  // The exit button leaves without storing: the change lasts for this run.
  SlideTo("pan_options/sld_volumefx", 2);
  // The exit button is made on pan_exitgame so the click has a gadget to hit.
  gui::CreateImageButton("btn_ExitGame", "Skin/Graphics/Buttons/QuitSmall.png", 7, 7, 16, 16,
                         gui::FindGadget("pan_exitgame"));
  ClickAndDispatch("pan_exitgame/btn_ExitGame");
  EXPECT_EQ(gui::CurrentScreenName(), "screen_start");
  EXPECT_FLOAT_EQ(g_EffectsVolume, 0.2f) << "kept for this run";
  // Resetting to 1 and loading again gives 0.7, so the 0.2 was never written.
  g_EffectsVolume = 1;
  LoadOptions();
  EXPECT_FLOAT_EQ(g_EffectsVolume, 0.7f);
}

TEST_F(OptionsTest, OverThePauseScreen) {
  // A loaded track, racing mode and a camera scale of 1 give PauseRace a running race to pause.
  TTrack& track = *g_CurrentTrack;
  ASSERT_TRUE(LoadTrack(track, "Lazcon", 0));
  g_View = 3;
  g_PlayMode = TPlayMode::kRacing;
  g_Race.racestatus = 1;
  g_CameraScale = 1.0f;
  PauseRace();
  ASSERT_EQ(gui::CurrentScreenName(), "screen_racepaused");

  EXPECT_EQ(ClickAndDispatch("pan_racepaused/btn_options"), 0);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_options");
  EXPECT_FALSE(gui::IsVisible(gui::FindGadget("pan_options/sld_laps"))) << "no laps for a running race";
  SlideTo("pan_options/sld_view", 5);
  EXPECT_LT(g_CameraScale, 1.0f) << "the zoom moves out behind the panel at once";
  EXPECT_EQ(ClickAndDispatch("pan_options/btn_ok"), 0);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_racepaused");
  EXPECT_EQ(g_PlayMode, TPlayMode::kPaused) << "still paused";

  // From the start screen the laps are offered and OK goes back there.
  g_PlayMode = TPlayMode::kNone;
  ASSERT_TRUE(gui::SwitchScreen("screen_start"));
  ClickAndDispatch("pan_start/btn_options");
  EXPECT_TRUE(gui::IsVisible(gui::FindGadget("pan_options/sld_laps")));
  ClickAndDispatch("pan_options/btn_ok");
  EXPECT_EQ(gui::CurrentScreenName(), "screen_start");
}

// Slot order, as the button tests show: 0 left, 2 up, 4 pause, 6 fire. Other slots holding the
// code just captured in slot are cleared to 0, Escape is cleared from any slot but pause, and a
// pause slot left with 0 or with a code another slot took falls back to 27.
TEST_F(OptionsTest, DuplicateBindingsAreCleared) {
  struct Case {
    const char* what;
    std::array<int, 7> before;
    int slot;
    std::array<int, 7> after;
  };
  const Case cases[] = {
      {"Escape for steering", {27, 39, 38, 40, 27, 32, 88}, 0, {0, 39, 38, 40, 27, 32, 88}},
      {"Escape for fire", {37, 39, 38, 40, 27, 32, 27}, 6, {37, 39, 38, 40, 27, 32, 0}},
      {"Escape for pause", {37, 39, 38, 40, 27, 32, 88}, 4, {37, 39, 38, 40, 27, 32, 88}},
      {"the key of another control", {37, 37, 38, 40, 27, 32, 88}, 0, {37, 0, 38, 40, 27, 32, 88}},
      {"the key of pause, which falls back to Escape", {80, 39, 38, 40, 80, 32, 88}, 0,
       {80, 39, 38, 40, 27, 32, 88}},
      {"the key of slot 5", {32, 39, 38, 40, 27, 32, 88}, 0, {32, 39, 38, 40, 27, 0, 88}},
      {"nothing captured for pause", {37, 39, 38, 40, 0, 32, 88}, 4, {37, 39, 38, 40, 27, 32, 88}},
      {"a joystick button", {-3, 39, 38, 40, -3, 32, 88}, 0, {-3, 39, 38, 40, 27, 32, 88}},
  };
  for (const Case& c : cases) {
    // The whole array is replaced for each case, so the cases do not build on one another.
    g_Keys = c.before;
    RemoveDuplicateBindings(c.slot);
    EXPECT_EQ(g_Keys, c.after) << c.what;
  }
}

TEST_F(OptionsTest, CaptureTakesKeysBeforeButtonsBeforeAxes) {
  // The headless window never has the input focus, and SDL drops joystick
  // input meant for a program in the background.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Joysticks are counted while none exists, so the virtual pad comes in as one plugged in later.
  plat::JoyCount();
  testsupport::VirtualJoystick pad;  // plugged in while the game runs
  ASSERT_TRUE(pad.Attached());
  plat::PollSystem();

  struct Case {
    const char* what;
    std::function<void()> input;
    int code;
  };
  // Buttons come back as -(number + 1), so button 4 is -5 and button 3 is -4; axes come back as
  // -100 X left, -101 X right, -102 Y up, -103 Y down and -105 Z. The lowest key wins (A 65 over Z
  // 90), then keys beat buttons, the lowest button beats higher ones, buttons beat axes and X
  // beats Y; 0.5 counts as a push, while 0.4 and -0.3 do not.
  const Case cases[] = {
      {"the lowest key", [&] { input_.Key(kZ, true); input_.Key(kA, true); pad.Button(2, true); }, kA},
      {"a button before an axis", [&] { pad.Button(4, true); pad.Axis(0, 1.0f); }, -5},
      {"the first button", [&] { pad.Button(9, true); pad.Button(3, true); }, -4},
      {"X left", [&] { pad.Axis(0, -0.9f); pad.Axis(1, 0.9f); }, -100},
      {"X right", [&] { pad.Axis(0, 0.5f); }, -101},
      {"Y up", [&] { pad.Axis(1, -0.5f); }, -102},
      {"Y down", [&] { pad.Axis(1, 0.5f); }, -103},
      {"Z", [&] { pad.Axis(2, 0.8f); }, -105},
      {"within the dead zone: nothing", [&] { pad.Axis(0, 0.4f); pad.Axis(1, -0.3f); }, 0},
  };
  for (const Case& c : cases) {
    CaptureFrames(c.input);
    // Set after CaptureFrames and before the capture, so every case starts its wait at 1000 ms.
    g_GameClock = 1000;
    EXPECT_EQ(CaptureControl(), c.code) << c.what;
    if (c.code == 0) {
      // With 100 ms a frame, more than 49 frames means the full 5000 ms passed before the capture
      // gave up with 0.
      EXPECT_GT(frames_, 49) << "waits 5000 ms of game time";
    }
    // Every key, button and axis is let go and polled, so the next case starts from rest.
    input_.ReleaseAllKeys();
    for (int b = 0; b < 16; ++b) pad.Button(b, false);
    for (int a = 0; a < 3; ++a) pad.Axis(a, 0);
    plat::PollSystem();
  }
  // A stored axis binding answers as the stick moves.
  g_Keys[2] = -105;
  pad.Axis(2, 0.8f);
  plat::PollSystem();
  EXPECT_EQ(ControlDown(2), 1);
}

TEST_F(OptionsTest, JoysticksComeAndGoWhileTheGameRuns) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  plat::JoyCount();
  g_Keys[6] = -2;  // fire on button 2, stored with no joystick attached
  EXPECT_EQ(ControlDown(6), 0);
  // Each pass makes a new pad and destroys it at the end of the pass; g_JoyCount staying at 1 on
  // the second pass shows the first pad was dropped when it went.
  for (int plugged = 1; plugged <= 2; ++plugged) {
    testsupport::VirtualJoystick pad;
    ASSERT_TRUE(pad.Attached());
    pad.Button(1, true);
    plat::PollSystem();
    EXPECT_EQ(ControlDown(6), 1) << "plugged in " << plugged;
    // No input is fed: button 1 is still held, so the capture finds it at once as -2.
    CaptureFrames(nullptr);
    EXPECT_EQ(CaptureControl(), -2) << "the new joystick is asked";
    EXPECT_EQ(g_JoyCount, 1);
  }
  // The second pad has gone, and polling lets the platform see the removal.
  plat::PollSystem();
  EXPECT_EQ(ControlDown(6), 0) << "unplugged";
  CaptureFrames([this] { input_.Key(kX, true); });
  EXPECT_EQ(CaptureControl(), kX);
  EXPECT_EQ(g_JoyCount, 0);
}

// The cases run in order on one screen, and each builds on the bindings the one before left.
TEST_F(OptionsTest, ControlButtonsCaptureAndShowTheBinding) {
  LoadOptions();
  ASSERT_TRUE(gui::SwitchScreen("screen_start"));
  ClickAndDispatch("pan_start/btn_options");
  struct Case {
    const char* button;
    int key;
    std::array<int, 7> keys;
    const char* shown;
  };
  const Case cases[] = {
      {"pan_options/btn_pause", kP, {37, 39, 38, 40, kP, 32, kX}, "P"},
      {"pan_options/btn_up", kEscape, {37, 39, 0, 40, kP, 32, kX}, ""},
      {"pan_options/btn_left", kP, {kP, 39, 0, 40, kEscape, 32, kX}, "P"},
      {"pan_options/btn_shoot", kZ, {kP, 39, 0, 40, kEscape, 32, kZ}, "Z"},
  };
  // Pause takes P. Up is offered Escape, which only pause may hold, so up is cleared and shows
  // nothing. Left takes P from pause, whose slot falls back to Escape. Fire moves from X to Z.
  for (const Case& c : cases) {
    bool okHidden = false, noticeShown = false;
    // The first capture frame records what the screen shows while waiting, then presses the key.
    CaptureFrames([&] {
      okHidden = !gui::IsVisible(gui::FindGadget("pan_options/btn_ok"));
      noticeShown = l_ScreenMessages.size() == 1 && l_ScreenMessages[0].message.starts_with("Press a key");
      input_.Key(c.key, true);
    });
    EXPECT_EQ(ClickAndDispatch(c.button), 0) << c.button;
    input_.ReleaseAllKeys();
    EXPECT_EQ(g_Keys, c.keys) << c.button;
    EXPECT_EQ(Text(c.button), c.shown) << c.button;
    EXPECT_TRUE(okHidden) << "OK is hidden while waiting";
    EXPECT_TRUE(noticeShown);
    EXPECT_TRUE(gui::IsVisible(gui::FindGadget("pan_options/btn_ok")));
  }
  // The pause button now names its fallback, Escape.
  EXPECT_EQ(Text("pan_options/btn_pause"), "Esc");
  EXPECT_EQ(ClickAndDispatch("pan_options/btn_ok"), 0);
  // The bindings are overwritten before loading; slots 0, 2 and 6 differ from what OK stored, so
  // the reload must bring back P, 0 and Z.
  g_Keys = {37, 39, 38, 40, 27, 32, 160};
  LoadOptions();
  EXPECT_EQ(g_Keys, (std::array<int, 7>{kP, 39, 0, 40, kEscape, 32, kZ})) << "stored by OK; slot 5 is not";
}

// Each case writes out-of-range values into the stored row and checks that LoadOptions pulls every
// field back: laps into 1..99, view into 1..5, map and bomb zoom to 1 for any non-zero value, and
// volumes into 0..1, with a non-number read as 0.
TEST_F(OptionsTest, ADamagedOptionsRowIsBroughtIntoRange) {
  struct Case {
    const char* what;
    const char* set;
  };
  const Case cases[] = {
      {"below the ranges",
       "laps = -3, view = 0, map = -1, bombzoom = 9, volfx = -2.5, volmusic = '-0.1', keyleft = -114, "
       "keyright = 300, keyup = -2147483648, keydown = 2147483647, keypause = 'x', keyshoot = -105"},
      {"above the ranges",
       "laps = 100000, view = 99, map = 2, bombzoom = 0, volfx = 7.5, volmusic = 'nan', keyleft = 9999999999, "
       "keyright = -99, keyup = 299, keydown = -113, keypause = 0, keyshoot = -1000"},
  };
  // The cases put the ends of the kept key range at -113 and 299: -114, 300, -1000, 'x' and the
  // 32-bit extremes give 0, while -113, -99, 299 and -105 stay. Slot 5 holds 32 throughout.
  const std::array<int, 7> expected[] = {{0, 0, 0, 0, 0, 32, -105}, {0, -99, 299, -113, 0, 32, 0}};
  const int laps[] = {1, 99}, views[] = {1, 5}, maps[] = {1, 1}, bombs[] = {1, 0};
  const float fx[] = {0, 1}, music[] = {0, 0};
  for (size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_EQ(g_Database.Query(std::string("UPDATE options SET ") + cases[i].set + " WHERE id = 1"), 0);
    LoadOptions();
    const char* what = cases[i].what;
    EXPECT_EQ(g_Laps, laps[i]) << what;
    EXPECT_EQ(g_View, views[i]) << what;
    EXPECT_EQ(g_ShowMiniMap, maps[i]) << what;
    EXPECT_EQ(g_BombZoom, bombs[i]) << what;
    EXPECT_EQ(g_EffectsVolume, fx[i]) << what;
    EXPECT_EQ(g_MusicVolume, music[i]) << what;
    EXPECT_EQ(g_Keys, expected[i]) << what;
    // Every control can be asked and named, and the screen fills.
    for (int slot = 0; slot < 7; ++slot) {
      ControlDown(slot);
      ControlHit(slot);
      ControlName(slot);
    }
    SetUpScreen_Options();
    // The label shows the loaded lap count even when it is 99, which no slider position gives.
    EXPECT_EQ(Text("pan_options/lbl_lap"), std::to_string(laps[i])) << what;
  }

  // No row at all: everything reads 0, brought to the smallest choices.
  g_Database.Query("DELETE FROM options");
  // With no row, slot 5 still holds 32 while the other key slots read 0.
  LoadOptions();
  EXPECT_EQ(g_Laps, 1);
  EXPECT_EQ(g_View, 1);
  EXPECT_EQ(g_Keys, (std::array<int, 7>{0, 0, 0, 0, 0, 32, 0}));
}
