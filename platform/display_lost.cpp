// The X connection lost while the game runs (the X server stopped): Xlib
// calls its I/O error handler, whose default prints a line and calls exit(),
// and the exit-time clean-up then talks to the dead display again (seen
// spinning at 25-50 % of a core). Ours logs, lets the program close what it
// must, and ends the process at once.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/graphics.h"

namespace plat {
namespace {

std::function<void()>& LostHook() {
  static std::function<void()> hook;
  return hook;
}

extern "C" int OnDisplayLost(void* /*display*/) {
  static bool once = false;
  if (!once) {
    once = true;
    std::fputs("Quorbit: the connection to the X display was lost; ending.\n", stderr);
    if (LostHook()) LostHook()();
  }
  _exit(kExitDisplayLost);
}

}  // namespace

void SetDisplayLostHandler(std::function<void()> handler) { LostHook() = std::move(handler); }

namespace detail {

// SDL loads Xlib itself at run time; the handler is set in that same copy
// (no link to Xlib of our own). Called whenever a window opens, after SDL
// has set up its display.
void WatchDisplayConnection() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  using IoHandler = int (*)(void*);
  using SetIoHandler = IoHandler (*)(IoHandler);
  if (auto set = reinterpret_cast<SetIoHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(OnDisplayLost);
  dlclose(xlib);  // only drops our reference: SDL keeps the library loaded
}

}  // namespace detail
}  // namespace plat
