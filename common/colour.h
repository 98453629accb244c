#pragma once
// Colour strings: ship colours "RRGGBB", track, particle and message colours
// "$AARRGGBB".
#include <string>
#include <string_view>

// Splits a colour string into red, green and blue 0..255. A text longer than
// six characters first loses its first three ("$AA"); a text that is then
// shorter than six leaves r, g and b unchanged.
void ColourToRGB(std::string_view colour, int& r, int& g, int& b);
// One of the eight track colours, each equally likely.
std::string RandomColour();
