#pragma once
// The fixed-step loop that runs races and the track editor, with
// interpolated drawing.
// Runs fixed updates for the current track's mode until the event dispatcher
// returns 1. Entered from the race and editor start-up, which set the mode.
void RaceEngine();
// One race or editor frame; tween blends from the previous update (0) to the
// latest (1).
void DrawRaceFrame(float tween);
