#pragma once
// Checks a run from a leaderboard upload the way the service needs it: the
// run read as untrusted bytes, its rules version and track content matched
// against what this program knows, then replayed with the game's own rules
// until the player's race is over, giving the player's times as the replay
// made them. An uploaded track file is raced only when no carried track has
// its name and it passes the track check.
#include <cstdint>
#include <span>

#include "server/verify_protocol.h"
#include "tools/racesim/race_sim.h"

namespace racesim {

// sim must be prepared (Simulator::Prepare).
verify::Verdict VerifyRun(Simulator& sim, std::span<const uint8_t> run, std::span<const uint8_t> track);

}  // namespace racesim
