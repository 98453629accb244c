#pragma once
// Shared start-up of SDL subsystems for the platform layer (video, events,
// joystick, audio). SDL counts every SDL_InitSubSystem, so each owner holds
// its own reference and the subsystem stops when the last one goes.
#include <cstdint>

namespace plat::detail {

class SdlSubsystem {
public:
  SdlSubsystem() = default;
  // flags are SDL_INIT_* values; Ok() tells whether SDL accepted them.
  explicit SdlSubsystem(uint32_t flags);
  ~SdlSubsystem();
  SdlSubsystem(SdlSubsystem&& other) noexcept;
  SdlSubsystem& operator=(SdlSubsystem&& other) noexcept;
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

  bool Ok() const { return flags_ != 0; }

private:
  uint32_t flags_ = 0;
};

}  // namespace plat::detail
