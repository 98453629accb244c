#pragma once
// Where the pieces of the player's race display go. The figures are those of
// an 800 x 600 screen; on taller screens everything grows with the height so
// the numbers stay readable at a glance, and the weapon and damage meter move
// right when the corner map would reach under them.
#include "track/track_types.h"

struct RaceDisplayLayout {
  float k = 1;                    // size against the 800 x 600 display
  float textX = 0;                // left edge of lap counter, lap time and record
  float lapY = 0, timeY = 0, recordY = 0;
  float weaponX = 0, weaponY = 0;  // centre of the weapon container
  float meterX = 0, meterY = 0;    // top-left corner of the damage meter
  float barX = 0, barY = 0;        // top-left corner of its bar
  float ladderX = 0;               // centre of the ladder's ships
  float ladderTop = 0;             // centre of the first row
  float ladderStep = 0;            // from row to row
  float ordinalRight = 0;          // right end of the player's place ("3rd")
};

// textWidth: the widest of the lap counter, lap time and record texts at
// size 1; map: the corner map's area (w 0 when it is not shown).
RaceDisplayLayout LayoutRaceDisplay(int screenW, int screenH, const MiniMapArea& map, float textWidth);

// One drawn frame of a ladder row's slide from pos towards row: at most
// step, never past it.
float SlideTowards(float pos, float row, float step);
