/*
 * Holds one SDL subsystem reference: flags are kept only when SDL_InitSubSystem succeeds, and a
 * move zeroes the source, so only the last holder quits them.
 */
#include "platform/sdl_init.h"

#include <SDL.h>

#include <utility>

namespace plat::detail {

SdlSubsystem::SdlSubsystem(uint32_t flags) {
  if (SDL_InitSubSystem(flags) == 0) flags_ = flags;
}

SdlSubsystem::~SdlSubsystem() {
  if (flags_ != 0) SDL_QuitSubSystem(flags_);
}

SdlSubsystem::SdlSubsystem(SdlSubsystem&& other) noexcept : flags_(std::exchange(other.flags_, 0)) {}

SdlSubsystem& SdlSubsystem::operator=(SdlSubsystem&& other) noexcept {
  if (this != &other) {
    if (flags_ != 0) SDL_QuitSubSystem(flags_);
    flags_ = std::exchange(other.flags_, 0);
  }
  return *this;
}

}  // namespace plat::detail
