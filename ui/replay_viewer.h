#pragma once
// The replay of the race so far, from the pause screen or the results
// screen: the camera follows a ship (Left / Right pick another), Up / Down
// change the speed between 1x, 2x and 4x, Space pauses, Escape goes back to
// the screen it came from. The race stands still while it runs.

// Runs the replay until Escape (or a quit signal); nothing when nothing has
// been recorded.
void RunReplay();
