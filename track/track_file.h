#pragma once
// The track file (".trk"): the one reader and the one writer, shared by the
// game, the editor and the tools.
//
// Layout: signed 32-bit little-endian numbers throughout, no header.
//   0      colour number
//   4      grid, 2 levels x 30 columns x 24 rows of cells (id, rotation,
//          parentx, parenty); cell (l, x, y) at 4 + ((l*30 + x)*24 + y)*16
//   23044  records to the end: a tag and its fields
//          1 object (id, rotation, x, y)    2 checkpoint line (id, x1, y1, x2, y2)
//          3 racing-line point (id, x, y)   4 pit-lane point (id, x, y)
//          5 wall point (id, x, y)          6 end of the current racing line
// The writer puts out objects, checkpoint lines, racing lines 0..9 each
// followed by a tag 6, pit-lane points, wall points.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class TTrack;

inline constexpr size_t kTrackGridBytes = 2 * 30 * 24 * 16;
inline constexpr size_t kTrackRecordsOffset = 4 + kTrackGridBytes;

// Fills the grid and the lists of `track` from the bytes (the lists are
// emptied first) and returns the colour number; none, with the track
// untouched, when the bytes are too short to hold the colour and the grid.
std::optional<int> ReadTrackFile(std::span<const uint8_t> bytes, TTrack& track);

// The file of the track: its i_Colour, grid and lists.
std::vector<uint8_t> WriteTrackFile(const TTrack& track);
