#pragma once
// Where two segments cross: ships and weapons test their moves against walls
// and checkpoint lines with it.
#include "track/track_types.h"

// Segment A (x1,y1)-(x2,y2) against segment B (x3,y3)-(x4,y4), all in single
// precision. Parallel segments give an all-zero result; otherwise the point
// and both parameters are filled in and `intercept` is 1 only when both
// parameters lie in 0..1.
TInterceptPoint LineIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
