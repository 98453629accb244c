#pragma once
// The game's sound effects, each rendered at full scale; main.cpp sets levels.
#include <cstdint>

#include "synth/buffer.h"

namespace sfx {

// Weapons fired and their after-effects.
synth::Mono Laser();
synth::Mono Plasma();
synth::Mono Mine();
synth::Mono Missile();
synth::Mono Cannon();
synth::Mono Bomb();
synth::Mono Ricochet();
synth::Mono Shield();

// Hits, crashes and explosions.
synth::Mono Explosion(float seconds, float weight, uint64_t seed);
synth::Mono CrashShip();
synth::Mono CrashWall();

// Engine loops: exact periods, so they repeat without a seam.
synth::Mono Thrust();
synth::Mono Grid();
synth::Mono Recharge();

// Pads and interface.
synth::Mono Boost();
synth::Mono WeaponPickUp();
synth::Mono Click();
synth::Mono Open();

}  // namespace sfx
