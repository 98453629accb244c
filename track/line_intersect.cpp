/*
 * Solves both segments' line equations at once: d is the cross product of their directions, and
 * each parameter is the fraction of the way along its own segment where the lines meet.
 */
#include "track/line_intersect.h"

TInterceptPoint LineIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  TInterceptPoint result;
  const float d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
  // Parallel or collinear segments make d zero, so the default result is returned.
  if (d == 0.0f) return result;
  result.intercept_AB = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
  result.intercept_CD = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / d;
  result.x = x1 + result.intercept_AB * (x2 - x1);
  result.y = y1 + result.intercept_AB * (y2 - y1);
  const bool outside = result.intercept_AB < 0.0f || result.intercept_AB > 1.0f || result.intercept_CD < 0.0f ||
                       result.intercept_CD > 1.0f;
  result.intercept = outside ? 0 : 1;
  return result;
}
