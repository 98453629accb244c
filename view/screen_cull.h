#pragma once
// Whether something drawn lies on the screen at all: off-screen draws still
// cost a software GL their set-up, and the track's walls run far past it.

// True when the segment from (x1, y1) to (x2, y2), widened by `reach` on
// every side, may touch the w x h screen. Its bounding box is what counts,
// so a segment passing near a corner may be kept; none that shows is left out.
bool SegmentNearScreen(float x1, float y1, float x2, float y2, float reach, int w, int h);
