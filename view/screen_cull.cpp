/*
 * Keeps a segment when its bounding box, grown by reach, overlaps the screen, so near misses pass
 * too.
 */
#include "view/screen_cull.h"

#include <algorithm>

bool SegmentNearScreen(float x1, float y1, float x2, float y2, float reach, int w, int h) {
  return std::max(x1, x2) + reach >= 0 && std::min(x1, x2) - reach <= static_cast<float>(w) &&
         std::max(y1, y2) + reach >= 0 && std::min(y1, y2) - reach <= static_cast<float>(h);
}
