/*
 * Opens joysticks lazily: nothing happens until JoyCount first starts SDL's joystick subsystem and
 * opens every device found. After that, HandleJoystickEvent adds pads when devices are plugged in,
 * erases them when unplugged and counts button presses per pad. A port is an index into pads, so
 * erasing a pad moves each later one down a port. Held buttons and axes are read from SDL when
 * asked, while hits pile up until JoyHit or FlushJoy zero them.
 */
#include "platform/joystick.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/input.h"

namespace plat {
namespace {

struct JoystickCloser {
  void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); }
};

// Hits are counted for buttons 0 to 31 only; JoyDown asks SDL about any button number.
constexpr int kMaxButtons = 32;

struct Pad {
  std::unique_ptr<SDL_Joystick, JoystickCloser> handle;
  std::array<int, kMaxButtons> hits{};
};

// Ports follow the order in which joysticks were found.
struct Joysticks {
  bool started = false;
  std::vector<Pad> pads;

  Joysticks() = default;
  Joysticks(const Joysticks&) = delete;
  Joysticks& operator=(const Joysticks&) = delete;
  ~Joysticks() {
    // Nothing was opened when JoyCount never started the subsystem.
    if (!started) return;
    // SDL_Quit may have closed every joystick already.
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) {
      // release() gives up ownership so the deleters do not close those handles again.
      for (Pad& p : pads) (void)p.handle.release();
      return;
    }
    // Every pad is closed before the subsystem is quit.
    pads.clear();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
};

Joysticks& State() {
  static Joysticks joysticks;
  return joysticks;
}

void OpenDevice(int deviceIndex) {
  SDL_Joystick* j = SDL_JoystickOpen(deviceIndex);
  if (!j) return;
  auto& pads = State().pads;
  const SDL_JoystickID id = SDL_JoystickInstanceID(j);
  // A device can be reported by both JoyCount's scan and an added event; the instance id keeps one
  // pad per joystick.
  const bool known = std::any_of(pads.begin(), pads.end(),
                                 [id](const Pad& p) { return SDL_JoystickInstanceID(p.handle.get()) == id; });
  Pad pad;
  pad.handle.reset(j);  // closing a duplicate only drops SDL's extra reference
  if (!known) pads.push_back(std::move(pad));
}

Pad* FindById(SDL_JoystickID id) {
  for (Pad& p : State().pads) {
    if (SDL_JoystickInstanceID(p.handle.get()) == id) return &p;
  }
  return nullptr;
}

Pad* Port(int port) {
  auto& pads = State().pads;
  // A negative or too large port gives null, which callers turn into false, 0 or the missing
  // value.
  return port >= 0 && port < static_cast<int>(pads.size()) ? &pads[port] : nullptr;
}

float Axis(int port, int axis, float missing) {
  const Pad* pad = Port(port);
  // An axis the pad lacks reads the missing value, so JoyZ on a two-axis stick gives -2.
  if (!pad || SDL_JoystickNumAxes(pad->handle.get()) <= axis) return missing;
  const Sint16 raw = SDL_JoystickGetAxis(pad->handle.get(), axis);
  // SDL axes run -32768 to 32767; full left divides to about -1.00003, which the clamp brings back
  // to -1.
  return std::clamp(raw / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

void HandleJoystickEvent(const SDL_Event& event) {
  // Until JoyCount starts the subsystem, joystick events are dropped and pads stays empty.
  if (!State().started) return;
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
      OpenDevice(event.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED: {
      auto& pads = State().pads;
      // For removal SDL's which field is the instance id, whereas for an added device it is the
      // device index.
      std::erase_if(pads, [&](const Pad& p) { return SDL_JoystickInstanceID(p.handle.get()) == event.jdevice.which; });
      break;
    }
    case SDL_JOYBUTTONDOWN:
      // Found by instance id, so the hit goes to whatever port the pad holds now.
      if (Pad* pad = FindById(event.jbutton.which); pad && event.jbutton.button < kMaxButtons) {
        ++pad->hits[event.jbutton.button];
      }
      break;
    default:
      break;
  }
}

int JoyCount() {
  Joysticks& s = State();
  if (!s.started) {
    // On failure started stays false, so the next call tries again.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 0;
    s.started = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenDevice(i);
  }
  SDL_JoystickUpdate();
  // SDL's device count, which can exceed the number of pads when a device failed to open.
  return SDL_NumJoysticks();
}

bool JoyDown(int button, int port) {
  const Pad* pad = Port(port);
  return pad && button >= 0 && SDL_JoystickGetButton(pad->handle.get(), button) == 1;
}

int JoyHit(int button, int port) {
  Pad* pad = Port(port);
  if (!pad || button < 0 || button >= kMaxButtons) return 0;
  return std::exchange(pad->hits[button], 0);
}

float JoyX(int port) { return Axis(port, 0, 0.0f); }
float JoyY(int port) { return Axis(port, 1, 0.0f); }
float JoyZ(int port) { return Axis(port, 2, -2.0f); }

void FlushJoy(int portMask) {
  auto& pads = State().pads;
  // Only the first 32 ports fit the mask; the default ~0 clears them all, and port below 32 keeps
  // the shift defined.
  for (size_t port = 0; port < pads.size() && port < 32; ++port) {
    if (static_cast<unsigned>(portMask) & (1u << port)) pads[port].hits.fill(0);
  }
}

}  // namespace plat
