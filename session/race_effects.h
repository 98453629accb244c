#pragma once
// The sound and sparks of one event a race update reported (a launch, a
// pickup, a contact, a hit, a wreck, a blast...).
#include "race/race_events.h"
#include "race/race_world.h"

class TCar;

void PlayRaceEffect(const TRaceWorld& world, const TRaceEvent& event);

// How loud a ship's sounds are: the effects volume for the player's ship,
// fading with the distance from the player's ship for the others.
float ShipVolume(const TRaceWorld& world, const TCar& ship);
// How loud a shot, blast or ricochet at (x, y) is: the effects volume within
// 100 of the player's ship, fading with distance beyond.
float EffectVolumeAt(const TRaceWorld& world, double x, double y);

// Afterimages behind a fast ship: at most one new one per clock time, each
// fading and shrinking every update. Drawn with the ship by the view
// (view/ship_view.h).
void UpdateAfterimages(TCar& ship, int clock);

// Stops every ship's sounds (the race is left).
void StopShipSounds(const TRaceWorld& world);
