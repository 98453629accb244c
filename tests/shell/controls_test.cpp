// Control bindings: what each binding code answers and what it is called.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input.h"
#include "shell/controls.h"
#include "shell/globals.h"
#include "tests/shell/locale_fixture.h"
#include "tests/support/input_events.h"

namespace {

using testsupport::InputEvents;
using testsupport::VirtualJoystick;

// Each test starts with released keys and a flushed joystick; TearDown restores the saved bindings
// and clears every key name, so no test sees another's state.
class ControlsTest : public FreshLocale {
protected:
  void SetUp() override {
    FreshLocale::SetUp();
    saved_ = g_Keys;
    events_.ReleaseAllKeys();
    plat::FlushJoy();
  }
  void TearDown() override {
    g_Keys = saved_;
    for (auto& name : g_KeyNames) name.clear();
    FreshLocale::TearDown();
  }
  // Binds slot 0 to a code and asks it.
  static int Down(int code) {
    g_Keys[0] = code;
    return ControlDown(0);
  }
  // A copy of all seven bindings, taken in SetUp.
  std::array<int, 7> saved_{};
  InputEvents events_;
};

TEST_F(ControlsTest, BindingNames) {
  TLocale::addText("tla_JoyButton", "Button", "en", "");
  TLocale::addText("tla_JoyAxis", "Axis", "en", "");
  TLocale::addText("tla_JoyHat", "Hat", "en", "");
  TLocale::addText("Up", "up", "en", "");
  TLocale::addText("Left", "left", "en", "");
  g_KeyNames[37] = "Cursor left";
  // Positive codes name keys through g_KeyNames; codes -1 to -99 are buttons named by their
  // negated number; from -100, each pair of codes shares one axis name (X, then Y, Z, R, U), and
  // -110 to -113 name hat directions; anything outside these ranges gives an empty name.
  const std::pair<int, const char*> cases[] = {
      {37, "Cursor left"}, {0, ""},           {299, ""},           {300, ""},
      {-1, "Button 1"},    {-32, "Button 32"}, {-99, "Button 99"},  {-100, "Axis X"},
      {-101, "Axis X"},    {-103, "Axis Y"},   {-104, "Axis Z"},    {-106, "Axis R"},
      {-109, "Axis U"},    {-110, "Hat up"},   {-113, "Hat left"},  {-114, ""},
  };
  for (const auto& [code, name] : cases) {
    g_Keys[6] = code;
    EXPECT_EQ(ControlName(6), name) << code;
  }
}

TEST_F(ControlsTest, EveryListedKeyGetsItsLocalizedName) {
  TLocale::LoadFromBLF("Languages/QB.blf");
  FillKeyNames();
  int named = 0;
  // Every key code from 0 to 299 is checked; a name starting with '@' would be a text the language
  // file lacks.
  for (int code = 0; code < 300; ++code) {
    const std::string& name = g_KeyNames[static_cast<size_t>(code)];
    if (name.empty()) continue;
    ++named;
    EXPECT_NE(name[0], '@') << code;
  }
  EXPECT_EQ(named, 114);  // 56 single keys, 0-9, A-Z, numpad 0-9, F1-F12
  EXPECT_EQ(g_KeyNames[65], TLocale::getText("key_A"));
  EXPECT_EQ(g_KeyNames[123], TLocale::getText("key_F12"));
  EXPECT_EQ(g_KeyNames[105], TLocale::getText("key_Numpad9"));
  EXPECT_EQ(g_KeyNames[108], g_KeyNames[111]);
  EXPECT_TRUE(g_KeyNames[0].empty());
  EXPECT_TRUE(g_KeyNames[3].empty());
}

TEST_F(ControlsTest, KeysHeldAndHit) {
  // A key event only takes effect after PollSystem, so ControlDown is asked only after the poll.
  events_.Key(88, true);
  plat::PollSystem();
  EXPECT_EQ(Down(88), 1);
  EXPECT_EQ(Down(89), 0);
  EXPECT_EQ(Down(0), 0);  // unbound
  g_Keys[4] = 88;
  // ControlHit answers the count of hits and then resets it, so asking a second time gives 0.
  EXPECT_EQ(ControlHit(4), 1);
  EXPECT_EQ(ControlHit(4), 0);  // asking resets the count
  events_.Key(88, false);
  plat::PollSystem();
  EXPECT_EQ(Down(88), 0);
}

TEST_F(ControlsTest, JoystickButtonsAndAxisDirections) {
  plat::JoyCount();
  VirtualJoystick pad;
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  pad.Button(2, true);
  pad.Axis(0, -0.5f);
  pad.Axis(1, 0.3f);
  pad.Axis(2, 0.9f);
  plat::PollSystem();
  plat::PollSystem();
  // Button index 2 held makes -3 hold; axis 0 at -0.5 holds -100 but not -101; axis 2 at 0.9 holds
  // -105 but not -104, so an even offset from -100 is the axis's negative side and an odd one its
  // positive side.
  const std::pair<int, int> cases[] = {
      {-3, 1},   {-2, 0},   {-100, 1}, {-101, 0}, {-102, 0}, {-103, 0},  // Y 0.3 is inside the dead zone
      {-104, 0}, {-105, 1}, {-106, 0}, {-113, 0}, {-114, 0}, {-200, 0},
  };
  for (const auto& [code, held] : cases) EXPECT_EQ(Down(code), held) << code;

  // Hits: buttons by number; axis bindings ask button index 15.
  g_Keys[4] = -3;
  EXPECT_EQ(ControlHit(4), 1);
  g_Keys[4] = -100;
  // An axis binding counts a hit only from button index 15, so a held X axis gives 0 until that
  // button is pressed.
  EXPECT_EQ(ControlHit(4), 0);
  pad.Button(15, true);
  plat::PollSystem();
  EXPECT_EQ(ControlHit(4), 1);
  // Both buttons are released and polled, so the pad is left with no button held.
  pad.Button(2, false);
  pad.Button(15, false);
  plat::PollSystem();
}

TEST_F(ControlsTest, JoystickWithoutZNeverHoldsZ) {
  plat::JoyCount();
  VirtualJoystick pad(2, 4);
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  pad.Axis(1, 0.8f);
  plat::PollSystem();
  plat::PollSystem();
  // Axis 1 at 0.8 holds -103, while the Z codes -104 and -105 stay 0 on this pad.
  EXPECT_EQ(Down(-103), 1);
  EXPECT_EQ(Down(-104), 0);
  EXPECT_EQ(Down(-105), 0);
}

}  // namespace
