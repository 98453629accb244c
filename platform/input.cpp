/*
 * Keeps one shared input state that PollSystem fills by draining SDL's event queue and that the
 * query functions read. Held state (keys and buttons down) tells what is down now, while hit
 * counts, wheel steps and typed text pile up between asks and are zeroed by the call that reads
 * them, so each press is reported once. Mouse buttons also set their virtual-key codes, and each
 * left- or right-hand modifier press also counts a hit on the generic Shift, Control or Alt code.
 * Events that are none of these go to the joystick side.
 */
#include "platform/input.h"

#include <SDL.h>
#include <array>
#include <utility>

#include "platform/audio.h"
#include "platform/joystick.h"
#include "platform/keymap.h"

namespace plat {
namespace {

constexpr int kKeyCount = 256;
// Index 0 is left empty so button numbers index directly; MouseDown and MouseHit refuse 0 and
// anything from 4 up.
constexpr int kMouseButtons = 4;  // 1 left, 2 right, 3 middle; 0 unused
// Typed text nobody asks for is dropped beyond this, so it cannot pile up.
constexpr size_t kMaxTypedText = 4096;

struct InputState {
  std::array<bool, kKeyCount> keyDown{};
  std::array<int, kKeyCount> keyHits{};
  std::string typed;
  int mouseX = 0;
  int mouseY = 0;
  std::array<bool, kMouseButtons> mouseDown{};
  std::array<int, kMouseButtons> mouseHits{};
  int wheel = 0;
  // Nothing here ever sets it back to false.
  bool terminate = false;
  bool pointerShown = true;
};

InputState& State() {
  static InputState state;
  return state;
}

// Holds SDL's event queue open for the life of the program.
struct EventsSubsystem {
  // The destructor quits the subsystem only when this init succeeded and SDL has not already shut
  // it down.
  bool ok = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  EventsSubsystem() = default;
  EventsSubsystem(const EventsSubsystem&) = delete;
  EventsSubsystem& operator=(const EventsSubsystem&) = delete;
  ~EventsSubsystem() {
    if (ok && SDL_WasInit(SDL_INIT_EVENTS)) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
};

// Code 0 is what the key map answers for an unknown key, so it is refused along with codes past
// the arrays.
bool ValidKey(int vk) { return vk > 0 && vk < kKeyCount; }

// The generic modifier code of a left- or right-hand key, or 0.
int GenericModifier(int vk) {
  switch (vk) {
    case kVkLeftShift: case kVkRightShift: return kVkShift;
    case kVkLeftControl: case kVkRightControl: return kVkControl;
    case kVkLeftAlt: case kVkRightAlt: return kVkAlt;
    default: return 0;
  }
}

void SetKey(int vk, bool down) {
  InputState& s = State();
  if (!ValidKey(vk)) return;
  // Only a change from up to down counts, so a second down without a release adds nothing;
  // pressing left Shift adds one hit to 160 and one to 16.
  if (down && !s.keyDown[vk]) {
    ++s.keyHits[vk];
    if (const int generic = GenericModifier(vk)) ++s.keyHits[generic];
  }
  s.keyDown[vk] = down;
}

// Mouse buttons are also keys 1, 2 and 4, as on Windows.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

void SetMouseButton(Uint8 sdlButton, bool down) {
  // Indexed by MouseButtonIndex: 1 gives key 1, 2 gives key 2, 3 gives key 4.
  static constexpr int kButtonKeys[kMouseButtons] = {0, kVkLeftMouse, kVkRightMouse, kVkMiddleMouse};
  InputState& s = State();
  const int b = MouseButtonIndex(sdlButton);
  if (b == 0) return;
  if (down && !s.mouseDown[b]) ++s.mouseHits[b];
  s.mouseDown[b] = down;
  SetKey(kButtonKeys[b], down);
}

// Keys still held when the window loses focus never see their release.
void ReleaseEverything() {
  InputState& s = State();
  // Hit counts are kept, so presses made before focus was lost can still be read.
  s.keyDown.fill(false);
  s.mouseDown.fill(false);
}

void HandleEvent(const SDL_Event& e) {
  InputState& s = State();
  switch (e.type) {
    case SDL_QUIT:
      s.terminate = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) s.terminate = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat events are left out, so holding a key never adds hits.
      if (e.key.repeat == 0) {
        SetKey(VirtualKeyFromSdlEvent(e.key.keysym.sym, e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      }
      break;
    case SDL_TEXTINPUT:
      // The size is checked before appending, so one event's text may carry the total a little
      // past the limit.
      if (s.typed.size() < kMaxTypedText) s.typed += e.text.text;
      break;
    case SDL_MOUSEMOTION:
      s.mouseX = e.motion.x;
      s.mouseY = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      s.mouseX = e.button.x;
      s.mouseY = e.button.y;
      SetMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      // A flipped wheel reports y negated; turning it back keeps positive meaning away from the
      // player.
      s.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      break;
    default:
      HandleJoystickEvent(e);
      break;
  }
}

// The video subsystem resets the pointer when it starts, so the wish is
// applied again whenever it differs.
void ApplyPointer() {
  // Without video there is nothing to set; the wish stays in pointerShown and a later poll applies
  // it.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  const int wanted = State().pointerShown ? SDL_ENABLE : SDL_DISABLE;
  if (SDL_ShowCursor(SDL_QUERY) != wanted) SDL_ShowCursor(wanted);
}

}  // namespace

void PollSystem() {
  // Static, so the subsystem starts on the first poll and is kept until the program ends.
  static EventsSubsystem events;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // Runs on every poll, which reapplies the wish after the video subsystem has reset the pointer.
  ApplyPointer();
  UpdateAudio();
}

bool KeyDown(int vk) {
  const InputState& s = State();
  if (!ValidKey(vk)) return false;
  switch (vk) {
    // Generic codes are held while either side is held; their hits were already counted by SetKey
    // at press time.
    case kVkShift: return s.keyDown[kVkLeftShift] || s.keyDown[kVkRightShift];
    case kVkControl: return s.keyDown[kVkLeftControl] || s.keyDown[kVkRightControl];
    case kVkAlt: return s.keyDown[kVkLeftAlt] || s.keyDown[kVkRightAlt];
    default: return s.keyDown[vk];
  }
}

// The count is returned and zeroed together: three presses give 3, then 0.
int KeyHit(int vk) { return ValidKey(vk) ? std::exchange(State().keyHits[vk], 0) : 0; }

void FlushKeys() {
  // Mouse presses also counted hits on keys 1, 2 and 4, which are cleared here too; mouse hit
  // counts are left for FlushMouse.
  State().keyHits.fill(0);
  State().typed.clear();
}

std::string TakeTypedText() { return std::exchange(State().typed, {}); }

int MouseX() { return State().mouseX; }
int MouseY() { return State().mouseY; }

bool MouseDown(int button) { return button > 0 && button < kMouseButtons && State().mouseDown[button]; }

int MouseHit(int button) {
  return button > 0 && button < kMouseButtons ? std::exchange(State().mouseHits[button], 0) : 0;
}

// Net steps since the last ask: three up and one down give 2.
int MouseWheel() { return std::exchange(State().wheel, 0); }

void FlushMouse() {
  State().mouseHits.fill(0);
  State().wheel = 0;
}

void ShowPointer() {
  State().pointerShown = true;
  ApplyPointer();
}

void HidePointer() {
  State().pointerShown = false;
  ApplyPointer();
}

bool AppTerminate() { return State().terminate; }

}  // namespace plat
