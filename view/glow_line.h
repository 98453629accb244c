#pragma once
// Wide neon lines: the glow picture stretched along a segment as a band,
// with a round cap at each end. With detail 0 callers draw plain lines.
#include <string_view>

// A band `width` pixels wide from (x1, y1) to (x2, y2) in screen pixels,
// tinted with colour code c1 at the start and c2 at the end ("$AARRGGBB").
// Uses the current alpha and blend; draws nothing without the glow picture.
// A chain of segments leaves out the caps where segments meet, so the joints
// do not glow brighter than the line.
void DrawGlowLine(float x1, float y1, float x2, float y2, float width, std::string_view c1, std::string_view c2,
                  bool capStart = true, bool capEnd = true);
