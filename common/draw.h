#pragma once
// Drawing helpers shared by every screen.
#include <string_view>

// Colour, alpha and blend mode (1 mask, 2 solid, 3 alpha, 4 additive,
// 5 shade), and rotation 0.
void SetDrawState(int r, int g, int b, float alpha, int blend);

// Sets the drawing colour from a colour string (see common/colour.h); a
// string too short to read leaves the colour as it was.
void SetColourString(std::string_view colour);

// Text in the current font at the given scale and alpha; afterwards scale and
// alpha are 1. Alignment 0 keeps the coordinate, 1 centres, 2 right- (or
// bottom-) aligns.
void DrawTextAligned(std::string_view text, float x, float y, int horizontal, int vertical, float scale, float alpha);
