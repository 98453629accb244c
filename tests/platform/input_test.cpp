/*
 * Tests the plat input layer by queueing SDL events through InputEvents and VirtualJoystick,
 * processing them with plat::PollSystem, and then reading two kinds of state. One is what is held
 * now (KeyDown, MouseDown, JoyDown). The other is hit counts that pile up between polls and reset
 * when read or flushed (KeyHit, MouseHit, JoyHit). This state is global and outlives each test, so
 * the fixture clears it first. The tests also cover mapping key codes to SDL keys and back, focus
 * loss, wheel and typed text, close requests, pointer visibility set before video starts, and
 * joysticks that are absent, attached or unplugged.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input.h"
#include "tests/support/env_var.h"
#include "tests/support/input_events.h"

namespace {

using testsupport::InputEvents;
using testsupport::VirtualJoystick;

// Starts every test with nothing held and no hits pending, whatever ran before.
class InputTest : public ::testing::Test {
protected:
  void SetUp() override {
    events.ReleaseAllKeys();
    plat::FlushMouse();
    plat::FlushJoy();
  }
  // Queues SDL events only; nothing reaches KeyDown or KeyHit until the next plat::PollSystem
  // call.
  InputEvents events;
};

// Every keyboard code the game has a name for.
std::vector<int> NamedKeyCodes() {
  // Scattered codes are listed one by one (53 of them), and the loops below add the runs 48–57,
  // 65–90, 96–105 and 112–123, giving 53 + 10 + 26 + 10 + 12 = 111 codes.
  std::vector<int> codes = {8,   9,   12,  13,  16,  17,  18,  19,  20,  27,  32,  33,  34,  35,  36,  37,
                            38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  91,  92,  106, 107, 108, 109,
                            110, 111, 144, 145, 160, 161, 162, 163, 164, 165, 186, 187, 188, 189, 190, 191,
                            192, 219, 221, 222, 226};
  for (int c = 48; c <= 57; ++c) codes.push_back(c);
  for (int c = 65; c <= 90; ++c) codes.push_back(c);
  for (int c = 96; c <= 105; ++c) codes.push_back(c);
  for (int c = 112; c <= 123; ++c) codes.push_back(c);
  return codes;
}

TEST_F(InputTest, EveryNamedKeyIsHeldAndHit) {
  for (const int vk : NamedKeyCodes()) {
    SCOPED_TRACE(vk);
    // ASSERT rather than EXPECT: a code with no SDL key makes the whole test stop at that code.
    ASSERT_NE(plat::SdlKeyFromVirtualKey(vk), 0);
    events.Key(vk, true);
    plat::PollSystem();
    EXPECT_TRUE(plat::KeyDown(vk));
    // One press was queued since the last flush, so the count is exactly 1.
    EXPECT_EQ(plat::KeyHit(vk), 1);
    events.Key(vk, false);
    plat::PollSystem();
    EXPECT_FALSE(plat::KeyDown(vk));
    plat::FlushKeys();  // a side key also counts as a hit of its either-side code
  }
  // The mouse buttons are keys 1, 2 and 4 as well.
  for (const auto& [button, vk] : {std::pair{1, 1}, {2, 2}, {3, 4}}) {
    events.MouseButton(button, true);
    plat::PollSystem();
    EXPECT_TRUE(plat::KeyDown(vk)) << vk;
    events.MouseButton(button, false);
    plat::PollSystem();
    EXPECT_FALSE(plat::KeyDown(vk)) << vk;
  }
}

TEST_F(InputTest, KeyMappingRoundTripsAndKnowsOtherLayouts) {
  for (const int vk : NamedKeyCodes()) {
    if (vk >= 16 && vk <= 18) continue;  // either side: no key of its own
    // Code to SDL key and back must give the same code, so both tables agree on every named code
    // except 16–18.
    EXPECT_EQ(plat::VirtualKeyFromSdlKey(plat::SdlKeyFromVirtualKey(vk)), vk) << vk;
  }
  // Keypad Enter and the named code 13 share a result, so the reverse mapping is many-to-one; 0
  // means "no key" in both directions.
  EXPECT_EQ(plat::VirtualKeyFromSdlKey(SDLK_KP_ENTER), 13);
  EXPECT_EQ(plat::VirtualKeyFromSdlKey(SDLK_UNKNOWN), 0);
  EXPECT_EQ(plat::SdlKeyFromVirtualKey(0), 0);
  EXPECT_EQ(plat::SdlKeyFromVirtualKey(255), 0);

  // A German layout reports the key right of L as the character 'ö'.
  events.SdlKey(0xF6, SDL_SCANCODE_SEMICOLON, true);
  // The extra key beside left Shift on ISO keyboards.
  events.SdlKey('<', SDL_SCANCODE_NONUSBACKSLASH, true);
  // One poll handles both presses; 220 is not in NamedKeyCodes, so it can only come from the
  // scancode, not from a named SDL key.
  plat::PollSystem();
  EXPECT_TRUE(plat::KeyDown(186));
  EXPECT_TRUE(plat::KeyDown(220));
  EXPECT_FALSE(plat::KeyDown(188));  // not the comma that '<' shares a key with in US
}

// Three press/release pairs queued before a single poll: KeyHit sums all three, and reading resets
// it, so the second read gives 0.
TEST_F(InputTest, HitsCountPressesSinceTheLastAsk) {
  for (int i = 0; i < 3; ++i) {
    events.Key(88, true);
    events.Key(88, false);
  }
  events.Key(161, true);  // right Shift
  plat::PollSystem();
  EXPECT_EQ(plat::KeyHit(88), 3);
  EXPECT_EQ(plat::KeyHit(88), 0);
  // Right Shift (161) also holds and counts a hit for the either-side code 16, while left Shift
  // (160) stays up.
  EXPECT_TRUE(plat::KeyDown(16));
  EXPECT_FALSE(plat::KeyDown(160));
  EXPECT_EQ(plat::KeyHit(16), 1);
  EXPECT_EQ(plat::KeyHit(161), 1);

  // Auto-repeat is not a new press.
  SDL_Event repeat{};
  // Built by hand so that repeat can be set; KeyHit(161) was already read to 0 above, so any count
  // after this poll would come from the repeat.
  repeat.type = SDL_KEYDOWN;
  repeat.key.repeat = 1;
  repeat.key.keysym.sym = SDLK_RSHIFT;
  SDL_PushEvent(&repeat);
  events.Key(27, true);
  plat::PollSystem();
  EXPECT_EQ(plat::KeyHit(161), 0);
  plat::FlushKeys();
  // 27 was pressed in the same poll, so its count was 1 until FlushKeys cleared it.
  EXPECT_EQ(plat::KeyHit(27), 0);
  EXPECT_TRUE(plat::KeyDown(27));  // flushing forgets hits, not what is held

  // Out-of-range codes are never held.
  for (const int vk : {-1, 0, 256, 300, 100000}) {
    EXPECT_FALSE(plat::KeyDown(vk));
    EXPECT_EQ(plat::KeyHit(vk), 0);
  }
}

TEST_F(InputTest, LosingFocusReleasesHeldKeys) {
  events.Key(38, true);
  plat::PollSystem();
  ASSERT_TRUE(plat::KeyDown(38));
  // A focus-lost window event; after polling it, keys pressed before it no longer read as held.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  plat::PollSystem();
  EXPECT_FALSE(plat::KeyDown(38));
}

TEST_F(InputTest, MouseTextAndCloseRequest) {
  events.MouseMove(120, 45);
  events.MouseButton(1, true, 130, 50);
  events.MouseButton(1, false, 130, 50);
  events.MouseButton(2, true, 131, 51);
  events.Wheel(2);
  events.Wheel(-1);
  events.Text("h\xC3\xA9");
  events.Text("!");
  plat::PollSystem();
  // Position follows the last queued event with coordinates, the button-2 press at 131,51, not the
  // earlier move to 120,45.
  EXPECT_EQ(plat::MouseX(), 131);
  EXPECT_EQ(plat::MouseY(), 51);
  EXPECT_FALSE(plat::MouseDown(1));
  EXPECT_TRUE(plat::MouseDown(2));
  EXPECT_EQ(plat::MouseHit(1), 1);
  EXPECT_EQ(plat::MouseHit(1), 0);
  // Wheel steps add up, 2 + (-1) = 1, and reading resets the total.
  EXPECT_EQ(plat::MouseWheel(), 1);
  EXPECT_EQ(plat::MouseWheel(), 0);
  // Text events join in arrival order as raw UTF-8 bytes; taking the text empties the buffer.
  EXPECT_EQ(plat::TakeTypedText(), "h\xC3\xA9!");
  EXPECT_EQ(plat::TakeTypedText(), "");
  // Drops button 2's pending hit; buttons 0 and 9 are out of range and read as not held.
  plat::FlushMouse();
  EXPECT_EQ(plat::MouseHit(2), 0);
  EXPECT_FALSE(plat::MouseDown(0));
  EXPECT_FALSE(plat::MouseDown(9));

  // Turns true only once a polled close request has been seen.
  EXPECT_FALSE(plat::AppTerminate());
  events.CloseRequest();
  plat::PollSystem();
  EXPECT_TRUE(plat::AppTerminate());
}

TEST_F(InputTest, PointerWishSurvivesTheVideoStarting) {
  testsupport::ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
  // The wish is recorded before the video subsystem exists; the poll after SDL_InitSubSystem
  // applies it.
  plat::HidePointer();  // before any window, as start-up does
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  plat::PollSystem();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // With video running, the change shows at once, with no poll needed.
  plat::ShowPointer();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(InputTest, MissingJoystickReadsCentredWithoutZ) {
  EXPECT_EQ(plat::JoyX(), 0.0f);
  EXPECT_EQ(plat::JoyY(), 0.0f);
  EXPECT_LE(plat::JoyZ(), -1.1f);
  EXPECT_FALSE(plat::JoyDown(0));
  EXPECT_EQ(plat::JoyHit(0), 0);
  // Its result is unused; port 3 must still read centred and without Z afterwards.
  plat::JoyCount();
  EXPECT_EQ(plat::JoyX(3), 0.0f);
  EXPECT_LE(plat::JoyZ(3), -1.1f);
}

TEST_F(InputTest, JoystickButtonsAndAxes) {
  // The count is taken before attaching so that devices already present are allowed for; the
  // attach is seen only after a poll.
  const int before = plat::JoyCount();
  VirtualJoystick pad;
  ASSERT_TRUE(pad.Attached()) << SDL_GetError();
  plat::PollSystem();
  EXPECT_EQ(plat::JoyCount(), before + 1);

  pad.Button(3, true);
  pad.Axis(0, -1.0f);
  pad.Axis(1, 0.5f);
  pad.Axis(2, 1.0f);
  plat::PollSystem();
  EXPECT_TRUE(plat::JoyDown(3));
  EXPECT_FALSE(plat::JoyDown(2));
  // Axis values come back as floats within 0.001 of what was set.
  EXPECT_NEAR(plat::JoyX(), -1.0f, 0.001f);
  EXPECT_NEAR(plat::JoyY(), 0.5f, 0.001f);
  EXPECT_NEAR(plat::JoyZ(), 1.0f, 0.001f);
  EXPECT_EQ(plat::JoyHit(3), 1);
  EXPECT_EQ(plat::JoyHit(3), 0);

  // A release and a new press in separate polls make a fresh hit for button 3.
  pad.Button(3, false);
  plat::PollSystem();
  pad.Button(3, true);
  plat::PollSystem();
  EXPECT_TRUE(plat::JoyDown(3));
  // 0b10 is a port mask that leaves out port 0, so the hit stays; -1 has every bit set and clears
  // it.
  plat::FlushJoy(0b10);  // another port: the hit stays
  plat::FlushJoy(-1);
  EXPECT_EQ(plat::JoyHit(3), 0);
}

TEST_F(InputTest, JoystickWithoutZAndUnplugging) {
  plat::JoyCount();
  {
    VirtualJoystick pad(2, 4);
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    pad.Axis(0, 0.8f);
    plat::PollSystem();
    // Polled twice before reading; X must show 0.8, and Z stays below -1.1.
    plat::PollSystem();
    EXPECT_NEAR(plat::JoyX(), 0.8f, 0.001f);
    EXPECT_LE(plat::JoyZ(), -1.1f);
  }
  // Leaving the block destroys pad; after one poll, port 0 reads centred again.
  plat::PollSystem();
  EXPECT_EQ(plat::JoyX(), 0.0f);
  EXPECT_LE(plat::JoyZ(), -1.1f);
}

}  // namespace
