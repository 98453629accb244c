#pragma once
// Tile sets: the track tiles laid on the grid (with their terrain patterns
// and minimap pictures) and the object tiles of the pads, read once from
// "Media/Tiles/Track/" and "Media/Tiles/Objects/". A tile's index is its place in the folder listing,
// which sorts digit runs as numbers; track files store these indices.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"
#include "track/terrain_pattern.h"

class TTile {
public:
  int id = 0;
  std::string name;           // file name, e.g. "Track_10.png"
  plat::ImagePtr img;         // drawn on the track and in the palette
  plat::ImagePtr imgmini;     // minimap picture (track tiles; may be null)
  TerrainPatternPtr imgpat;   // terrain pattern (track tiles; may be null)

  // Grid cells the picture covers each way: its size over 256, at least 1.
  int CellsWide() const;
  int CellsHigh() const;
};

class TTileSet {
public:
  std::vector<TTile> tracktile_array;
  std::vector<TTile> objecttile_array;

  // Logs "CreateTileSet" and loads both palettes.
  static std::shared_ptr<TTileSet> Create();
  // Replaces `tiles` with the tiles of `folder` (below g_DataDir). With
  // extras, each track tile also gets "Pat" + name and "Mini" + name.
  static void LoadTiles(std::string_view folder, std::vector<TTile>& tiles, int extras);
  // True for a file name that is a tile: ends in ".png", has no "Pat" and
  // no "Mini" in it (all case-sensitive).
  static bool IsTileName(std::string_view name);

  // The tile with this index, or null outside the palette.
  const TTile* TrackTile(int index) const { return At(tracktile_array, index); }
  const TTile* ObjectTile(int index) const { return At(objecttile_array, index); }
  // The palette of an editor layer: track tiles on 2, objects on 3, else none.
  const std::vector<TTile>* Palette(int layer) const {
    return layer == 2 ? &tracktile_array : layer == 3 ? &objecttile_array : nullptr;
  }

private:
  static const TTile* At(const std::vector<TTile>& tiles, int index) {
    return index >= 0 && static_cast<size_t>(index) < tiles.size() ? &tiles[static_cast<size_t>(index)] : nullptr;
  }
};
