#pragma once
// The background net behind the track: lines every 32 pixels across the whole
// screen, scrolling with the camera, in the track's colour.
#include <string_view>

inline constexpr int kNetSpacing = 32;

// Adds the net to the screen with colour code `colour` ("$AARRGGBB") for the
// camera at (cx, cy): faint glowing bands with detail 1 and up, plain lines
// at half strength with detail 0.
void DrawBackgroundNet(std::string_view colour, int detail, float cx, float cy);

// The screen coordinate of the first net line for a camera coordinate: in
// (-32, 0], the lines lying there and every 32 pixels on.
int NetLineStart(float camera);
