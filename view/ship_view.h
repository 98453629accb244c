#pragma once
// Drawing a race: its ships, their afterimages and feelers, its weapons, the
// ships on the corner map and the ghost lap, each blended `tween` of the way
// from where it stood at the last update to where it stands now.
#include "race/race_world.h"

class TCar;

// Every ship, then every ship's afterimages over them.
void DrawShips(const TRaceWorld& world, float tween);
// One ship; alpha below 1 draws it translucent (the ghost lap).
void DrawShip(const TCar& ship, float tween, float alpha = 1);
void DrawShipBlur(const TCar& ship);
// Every weapon on screen.
void DrawWeapons(const TRaceWorld& world, float tween);
// The ships' markers on the corner map: the player's on a disc of its
// colour, wrecks faint.
void DrawShipsOnMap(const TRaceWorld& world);
// The ghost of the player's best lap, translucent; nothing when the option
// is off or no ghost is flying.
// With it, a leaderboard time's online ghost (race/online_ghost.h).
void DrawGhostLap(float tween);
