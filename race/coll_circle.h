#pragma once
// A feeler circle: a ship senses other ships in a circle placed at a bearing
// from its heading, reaching further with speed.

class TCollCircle {
public:
  float distance = 0;  // reach factor
  float angle = 0;     // bearing from the heading, degrees (negative = left)
  float size = 0;      // radius factor
  int myx = 0;         // centre and radius of the last check
  int myy = 0;
  float mysize = 0;
  int mystate = 0;  // 1 when the last check found the point inside

  static TCollCircle Create(float distance, float angle, float size);
  // 1 when (ox, oy) lies in the circle placed for a ship at (x, y) heading
  // `direction`, else 0; remembers the circle and the answer.
  int CheckCollision(float x, float y, float ox, float oy, float speedfactor, float direction);
  // The two halves of CheckCollision, for testing many points against one
  // placement: where the circle lies for the ship, and whether a point is in
  // it (remembered in mystate).
  void Place(float x, float y, float speedfactor, float direction);
  int Contains(float ox, float oy) {
    const double dx = static_cast<double>(ox) - myx, dy = static_cast<double>(oy) - myy;
    mystate = dx * dx + dy * dy < static_cast<double>(mysize) * mysize ? 1 : 0;
    return mystate;
  }
};
