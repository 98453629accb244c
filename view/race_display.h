#pragma once
// The player's race display: lap counter, lap time, lap record (and the gap
// to a leaderboard time's ghost, when one flies), the weapon held, the
// damage meter and the position ladder of the ship's race. Once
// the ship's race is over it gives way to the results screen, refreshed
// every 500 ms: at once for a ship that finished, 2500 ms after the wreck
// for a destroyed one.
#include <string>

class TCar;

void DrawRaceDisplay(const TCar& ship);
// Forgets the texts and the table's refresh time the display keeps from
// frame to frame, as at program start.
void ForgetRaceDisplay();

// The gap to the online ghost as the display shows it: "+1.234" behind,
// "-0.456" ahead (ms).
std::string FormatGhostGap(int ms);
