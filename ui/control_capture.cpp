/*
 * Turns the next held input into a control code and keeps codes unique across g_Keys.
 * CaptureControl empties pending input and shows a notice, then polls keys first, then joystick
 * buttons and axes, drawing one menu frame per pass until an input is held, kWaitMs runs out on
 * plat::Millisecs or a quit is asked. RemoveDuplicateBindings works on the whole g_Keys table
 * around one slot that has just taken a code.
 */
#include "ui/control_capture.h"

#include "fx/screen_message.h"
#include "gui/gui.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/quit_signal.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/menu_loop.h"

namespace {

constexpr int kWaitMs = 5000;
constexpr int kKeyCodes = 256;
constexpr int kJoyButtons = 32;
// An axis counts as pushed only beyond ±0.4, so a stick resting near centre reads as nothing.
constexpr float kPushed = 0.4f;
// A missing Z axis reads -1.1 or less.
constexpr float kNoZAxis = -1.1f;
constexpr int kEscape = 27;
constexpr int kPauseSlot = 4;

// Every code 0..255 is polled in order, so when several keys are held the lowest code wins.
int HeldKey() {
  for (int vk = 0; vk < kKeyCodes; ++vk) {
    if (plat::KeyDown(vk)) return vk;
  }
  return 0;
}

// Button b gives -(b+1), e.g. button 0 gives -1 and button 31 gives -32; axes use -100..-105, so
// the two ranges never meet and 0 stays free for nothing held.
int HeldJoystickInput() {
  for (int b = 0; b < kJoyButtons; ++b) {
    if (plat::JoyDown(b)) return -(b + 1);
  }
  const float x = plat::JoyX(), y = plat::JoyY(), z = plat::JoyZ();
  if (x < -kPushed) return -100;
  if (x > kPushed) return -101;
  if (y < -kPushed) return -102;
  if (y > kPushed) return -103;
  // Z is read only when present, since its absent value of -1.1 or less would otherwise count as
  // pushed.
  if (z > kNoZAxis) {
    if (z < -kPushed) return -104;
    if (z > kPushed) return -105;
  }
  return 0;
}

}  // namespace

int CaptureControl() {
  plat::FlushKeys();
  plat::FlushMouse();
  plat::FlushJoy(-1);
  // Counted again on each capture, so a joystick attached since the last one is polled.
  g_JoyCount = plat::JoyCount();
  TScreenMessage::ClearAll();
  TScreenMessage::Create(g_ScreenW / 2, g_ScreenH - 40, TLocale::getText("CMESSAGE_GETKEY"), kWaitMs, 0.7f);
  gui::Hide(gui::FindGadget("pan_options/btn_ok"));
  // Wall time: over a paused race the game clock stands still.
  const int t0 = plat::Millisecs();
  while (plat::Millisecs() <= t0 + kWaitMs && !plat::QuitRequested()) {
    if (const int key = HeldKey()) return key;
    if (g_JoyCount != 0) {
      if (const int joy = HeldJoystickInput()) return joy;
    }
    DrawMenuLoopFrame(0);
  }
  // Both a timeout and a quit give 0.
  return 0;
}

void RemoveDuplicateBindings(int s) {
  if (s < 0 || s >= static_cast<int>(g_Keys.size())) return;
  auto& keys = g_Keys;
  const auto slot = static_cast<size_t>(s);
  // Escape may sit only on the pause slot; any other slot given it is cleared.
  if (s != kPauseSlot && keys[slot] == kEscape) keys[slot] = 0;
  for (size_t j = 0; j < keys.size(); ++j) {
    if (j != slot && keys[j] == keys[slot]) keys[j] = 0;
  }
  // Pause is never left unbound: giving slot 1 the pause slot's code clears slot 4 in the loop,
  // and here it goes back to Escape.
  if (keys[kPauseSlot] == 0) keys[kPauseSlot] = kEscape;
}
