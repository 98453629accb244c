#pragma once
// The small records a track is made of: grid cells and placed objects,
// points of the racing, pit-lane and wall lines, checkpoint lines, and the
// result of a segment intersection.
#include <memory>

// A grid cell or a placed object. As a cell: id is the tile index anchored
// here (-1 none), parentx/parenty the anchor of a covered cell (-1 when not
// covered). As an object: id is the object tile, parentx/parenty its centre.
class TTileData {
public:
  int id = -1;
  int rotation = 0;
  int parentx = -1;
  int parenty = -1;
  int life = 0;  // game time until which a pad is spent; never stored

  bool operator==(const TTileData&) const = default;
};

class TWayPoint {
public:
  int id = 0;
  int x = -1;
  int y = -1;

  // Sort order by id: 1 ("after") when the other id is smaller, else -1;
  // equal ids never compare equal.
  int Compare(const TWayPoint& other) const { return other.id < id ? 1 : -1; }
  bool operator==(const TWayPoint&) const = default;
};

// A checkpoint line; x2 is -1 while only its first end is placed.
class TWayLine {
public:
  int id = 0;
  int x1 = -1;
  int y1 = -1;
  int x2 = -1;
  int y2 = -1;

  int Compare(const TWayLine& other) const { return other.id < id ? 1 : -1; }
};

class TInterceptPoint {
public:
  float x = 0.0f;
  float y = 0.0f;
  float intercept_AB = 0.0f;  // along the first segment, 0 at its start, 1 at its end
  float intercept_CD = 0.0f;  // along the second
  int intercept = 0;          // 1 when the segments cross
};

using TWayPointPtr = std::shared_ptr<TWayPoint>;
using TWayLinePtr = std::shared_ptr<TWayLine>;
using TTileDataPtr = std::shared_ptr<TTileData>;

// A screen rectangle in pixels (the corner map's, for the race display).
struct MiniMapArea {
  int x = 0, y = 0, w = 0, h = 0;
};
