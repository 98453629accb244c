#pragma once
// Who won an eliminator or survival race, as the player is told at the end.
class TRaceWorld;

// True when the player's ship is the last one not wrecked, or finished
// before every other ship; false without a player's ship. Read before the
// results invent times for ships still racing.
bool PlayerWon(const TRaceWorld& world);
