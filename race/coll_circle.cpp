/*
 * Feeler circles fixed relative to a ship: Create stores an offset distance, angle and size, and
 * Place turns them into a centre and radius for a position, heading and speed factor.
 * CheckCollision places and tests in one call.
 */
#include "race/coll_circle.h"

#include "common/geometry.h"

TCollCircle TCollCircle::Create(float distance, float angle, float size) {
  TCollCircle circle;
  circle.distance = distance;
  circle.angle = angle;
  circle.size = size;
  return circle;
}

int TCollCircle::CheckCollision(float x, float y, float ox, float oy, float speedfactor, float direction) {
  Place(x, y, speedfactor, direction);
  return Contains(ox, oy);
}

void TCollCircle::Place(float x, float y, float speedfactor, float direction) {
  // At speed factor 0 the circle sits 24 out with radius 16; distance 10 at factor 2 gives reach
  // 44.
  const double reach = 24.0 + static_cast<double>(distance) * speedfactor;
  mysize = static_cast<float>(16.0 + static_cast<double>(size) * speedfactor);
  myx = static_cast<int>(x + CosDeg(static_cast<double>(direction) + angle) * reach);
  myy = static_cast<int>(y + SinDeg(static_cast<double>(direction) + angle) * reach);
}
