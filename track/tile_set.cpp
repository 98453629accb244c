/*
 * Loads tile pictures from data folders into palettes and trims their transparent margins. Track
 * tiles also get a compact terrain pattern and a minimap picture. A tile's size in grid cells
 * comes from its picture's size.
 */
#include "track/tile_set.h"

#include "platform/files.h"
#include "platform/image.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/media.h"

namespace {
constexpr int kCellPixels = 256;

// For example, 600 pixels gives 2 cells and 100 pixels gives 1, since the result is never below
// one.
int CellsFor(int pixels) { return pixels / kCellPixels < 1 ? 1 : pixels / kCellPixels; }
}  // namespace

// A tile without a picture counts as one cell each way.
int TTile::CellsWide() const { return img ? CellsFor(plat::ImageWidth(*img)) : 1; }
int TTile::CellsHigh() const { return img ? CellsFor(plat::ImageHeight(*img)) : 1; }

bool TTileSet::IsTileName(std::string_view name) {
  // "Pat" or "Mini" anywhere in the name excludes the file, so a tile's companion pictures never
  // become tiles themselves.
  return name.size() >= 4 && name.substr(name.size() - 4) == ".png" && name.find("Pat") == std::string_view::npos &&
         name.find("Mini") == std::string_view::npos;
}

std::shared_ptr<TTileSet> TTileSet::Create() {
  LogWrite("CreateTileSet");
  auto set = std::make_shared<TTileSet>();
  LoadTiles("Media/Tiles/Track/", set->tracktile_array, 1);
  LoadTiles("Media/Tiles/Objects/", set->objecttile_array, 0);
  return set;
}

void TTileSet::LoadTiles(std::string_view folder, std::vector<TTile>& tiles, int extras) {
  const std::string dir(folder);
  LogWrite("LoadTiles:" + dir);
  tiles.clear();
  for (const std::string& name : plat::ListDir(g_DataDir + dir)) {
    if (!IsTileName(name)) continue;
    TTile tile;
    // The id is the tile's place among accepted names in listing order, so it matches the index
    // into `tiles`.
    tile.id = static_cast<int>(tiles.size());
    tile.name = name;
    tile.img = LoadMediaImage(dir + name);
    // Tiles are drawn lit or blended, never solid: their transparent
    // margins (a fifth to a half of a road tile) need neither memory nor
    // shading.
    if (tile.img) plat::TrimImage(*tile.img);
    if (extras != 0) {
      // If the pattern file is missing, imgpat stays null; a pattern that is found is stored only
      // in its packed form.
      if (const plat::PixmapPtr pattern = LoadMediaPixmap(dir + "Pat" + name)) {
        tile.imgpat = std::make_shared<const TerrainPattern>(*pattern);
      }
      // The minimap picture may be null when its file is missing.
      tile.imgmini = LoadMediaImage(dir + "Mini" + name);
    }
    tiles.push_back(std::move(tile));
  }
}
