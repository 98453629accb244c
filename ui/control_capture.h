#pragma once
// Binding a control to the next input the player gives, and keeping two
// controls off the same input.

// Waits up to 5000 ms of game time, drawing menu frames with the notice
// "CMESSAGE_GETKEY" and the options' OK hidden, for a held key (0..255, the
// lowest wins), then a button of the first joystick (-1 .. -32), then one of
// its axes pushed past 0.4 (-100 .. -105); joysticks are only asked when one
// is attached now. 0 when nothing came, or a quit signal ended the wait.
int CaptureControl();

// After slot s got a new code: Escape is kept for pause only, any other
// slot holding the same code is unbound (0), and an unbound pause falls back
// to Escape.
void RemoveDuplicateBindings(int s);
