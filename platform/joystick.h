#pragma once
// Inside the platform layer only: the joystick side of PollSystem.
union SDL_Event;

namespace plat {

// Called by PollSystem for every event; ignores what is not a joystick's.
void HandleJoystickEvent(const SDL_Event& event);

}  // namespace plat
