/*
 * Rebuilds a Layout from tiles already laid on the track's level-1 grid. GridRoads maps each
 * catalogued tile to the cells it covers. Given a cursor (a cell plus a heading), it finds the
 * path whose opening lies where the cursor enters and names the next cell. TraceLayout finds the
 * single leading grid tile, and DriveLoop follows the road until the cursor returns to where it
 * began. The loop is then driven again from the rearmost grid tile, and DrivePit follows any pit
 * lane from its split to its merge. DeriveLines turns the result into the track's lines.
 */
#include "trackbuild/grid_route.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include "platform/files.h"
#include "shell/log.h"
#include "trackbuild/derive.h"
#include "trackbuild/road_math.h"
#include "trackbuild/route_steps.h"
#include "trackbuild/tile_geometry.h"

namespace trackbuild {
namespace {

using tilecat::Path;
using tilecat::Point;

// Steps round a circuit before it counts as running in circles: every cell
// of the grid driven four ways.
constexpr int kMaxSteps = 30 * 24 * 4;

// The catalogue number of a tile file "Track_<n>.png"; 0 for other names.
int TileNumber(std::string_view name) {
  constexpr std::string_view prefix = "Track_", suffix = ".png";
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return 0;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // "Track_12.png" gives 12; "Track_.png" or "Track_1a.png" give 0, because from_chars must
  // consume every character between prefix and suffix.
  return ec == std::errc() && end == digits.data() + digits.size() ? n : 0;
}

// Openings match within half a pixel on each axis, so rotated points that differ only by rounding
// still match.
bool SamePoint(Point a, Point b) { return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5; }

// One way through a placed tile: its index in GridRoads::tiles, the path index, the direction, and
// the cursor entering the cell after it.
struct Step {
  int placed = 0;
  int path = 0;
  bool forward = true;
  Cursor next;
};

class GridRoads {
public:
  // A null tileset, or a tile not in the catalogue, adds nothing. Each placement claims the
  // cells-by-cells square from its anchor. emplace keeps the first claimant, so a cell claimed
  // twice stays with the placement scanned earlier (lower column, then lower row).
  GridRoads(const TTrack& track, const tilecat::Catalogue& catalogue) {
    for (int x = 0; x < track.trackw; ++x)
      for (int y = 0; y < track.trackh; ++y) {
        const TTileData& cell = track.tile_level[1][x][y];
        const TTile* tile = track.tileset ? track.tileset->TrackTile(cell.id) : nullptr;
        const tilecat::Tile* entry = tile ? catalogue.FindByNumber(TileNumber(tile->name)) : nullptr;
        if (!entry) continue;
        const int index = static_cast<int>(tiles.size());
        tiles.push_back(PlacedTile{entry, x, y, cell.rotation});
        for (int i = x; i < x + entry->cells; ++i)
          for (int j = y; j < y + entry->cells; ++j) owner_.emplace(std::pair{i, j}, index);
      }
  }

  std::vector<PlacedTile> tiles;

  // The way through the tile at the cursor's cell that enters where the
  // cursor stands; pit paths only on the pit lane.
  std::optional<Step> Enter(const Cursor& at, bool pitLane) const {
    const auto it = owner_.find({at.column, at.row});
    if (it == owner_.end()) return std::nullopt;
    const PlacedTile& pt = tiles[static_cast<size_t>(it->second)];
    const tilecat::Tile& tile = *pt.tile;
    const double size = tile.SizePixels(kCell);
    const Point entry = EntryPoint(at);
    // Forward is tried before reverse, which is skipped on one-way tiles. The first path wins
    // whose rotated entry opening matches the cursor's entry point and whose first heading equals
    // the cursor heading.
    for (const bool forward : {true, false}) {
      if (!forward && OneWay(tile)) continue;
      for (size_t pi = 0; pi < tile.paths.size(); ++pi) {
        const Path& path = tile.paths[pi];
        if (path.from == "split" || path.to == "merge") continue;
        if (!pitLane && path.role != Path::Role::Road) continue;
        const auto in = tilecat::OpeningPoint(forward ? path.from : path.to, tile.cells, kCell);
        const auto out = tilecat::OpeningPoint(forward ? path.to : path.from, tile.cells, kCell);
        if (!in || !out) continue;
        const Point pin = tilecat::RotatePoint(*in, size, pt.rotation);
        if (!SamePoint({pin.x + pt.column * kCell, pin.y + pt.row * kCell}, entry)) continue;
        const auto poses = WorldPoses(pt, path, forward);
        if (Wrap360(poses.front().heading) != at.heading) continue;
        const int outH = Wrap360(poses.back().heading);
        const Point pout = tilecat::RotatePoint(*out, size, pt.rotation);
        // Stepping 128 px, half a cell, past the exit opening along the exit heading lands inside
        // the next cell: an exit at x 512 heading 0 gives 640, column 2.
        const double ex = pout.x + pt.column * kCell + 128.0 * std::cos(Rad(outH));
        const double ey = pout.y + pt.row * kCell + 128.0 * std::sin(Rad(outH));
        return Step{it->second, static_cast<int>(pi), forward,
                    Cursor{static_cast<int>(std::floor(ex / kCell)), static_cast<int>(std::floor(ey / kCell)), outH}};
      }
    }
    return std::nullopt;
  }

private:
  std::map<std::pair<int, int>, int> owner_;
};

// The cursor entering the cell that a pose on a cell edge faces into.
Cursor CursorInto(const RoadPose& first) {
  const int h = Wrap360(first.heading);
  return Cursor{static_cast<int>(std::floor((first.x + 128.0 * std::cos(Rad(h))) / kCell)),
                static_cast<int>(std::floor((first.y + 128.0 * std::sin(Rad(h))) / kCell)), h};
}

// Drives the loop from `start` until it returns there.
bool DriveLoop(const GridRoads& roads, const Cursor& start, Layout& layout, std::vector<Cursor>& entries,
               RouteFault* fault) {
  // Each (placement, path) may be driven once. A repeat means the road came back somewhere other
  // than the start; it is reported as a break at that cell, as is running out of steps.
  std::set<std::pair<int, int>> driven;
  Cursor at = start;
  for (int steps = 0; steps < kMaxSteps; ++steps) {
    const auto step = roads.Enter(at, false);
    if (!step || !driven.insert({step->placed, step->path}).second) {
      *fault = RouteFault{RouteFault::Kind::kRoadBreaks, at.column, at.row};
      return false;
    }
    const PlacedTile& pt = roads.tiles[static_cast<size_t>(step->placed)];
    // first is the index of the last sample already in the loop, 0 for the first leg.
    layout.legs.push_back(Leg{step->placed, step->path, step->forward,
                              static_cast<int>(layout.loop.empty() ? 0 : layout.loop.size() - 1)});
    // entries keeps the cursor that entered each leg, so TraceLayout can restart the drive at any
    // leg.
    entries.push_back(at);
    Append(layout.loop, WorldPoses(pt, pt.tile->paths[static_cast<size_t>(step->path)], step->forward));
    at = step->next;
    if (at == start) {
      layout.loop.pop_back();  // the last sample is the first again
      return true;
    }
  }
  *fault = RouteFault{RouteFault::Kind::kRoadBreaks, at.column, at.row};
  return false;
}

bool DrivePit(const GridRoads& roads, Layout& layout, RouteFault* fault) {
  const PlacedTile* entryTile = nullptr;
  const PlacedTile* exitTile = nullptr;
  const Path* split = nullptr;
  const Path* merge = nullptr;
  // Every path of each driven tile is searched, not only the driven one, so a pit entry or exit
  // counts by being on the road; a second split or merge is an unpaired fault.
  for (const Leg& leg : layout.legs) {
    const PlacedTile& pt = roads.tiles[static_cast<size_t>(leg.placed)];
    for (const Path& p : pt.tile->paths) {
      if (p.from == "split") {
        if (split) return *fault = RouteFault{RouteFault::Kind::kPitUnpaired}, false;
        split = &p;
        entryTile = &pt;
      }
      if (p.to == "merge") {
        if (merge) return *fault = RouteFault{RouteFault::Kind::kPitUnpaired}, false;
        merge = &p;
        exitTile = &pt;
      }
    }
  }
  // Exactly one of the two present is unpaired. Neither present means no pit lane: pit stays empty
  // and pitSplit and pitMerge stay -1.
  if (!split != !merge) return *fault = RouteFault{RouteFault::Kind::kPitUnpaired}, false;
  if (!split) return true;
  layout.pit = WorldPoses(*entryTile, *split, true);
  const auto join = WorldPoses(*exitTile, *merge, true);
  // The split ends on a cell edge: the pit lane goes on in the cell beyond.
  Cursor at = CursorInto(layout.pit.back());
  std::set<std::pair<int, int>> driven;
  for (int steps = 0; steps < kMaxSteps; ++steps) {
    // The merge is checked before each step, so a split that ends where the merge begins needs no
    // pit tiles between.
    if (SamePoint(EntryPoint(at), {join.front().x, join.front().y}) && Wrap360(join.front().heading) == at.heading) {
      Append(layout.pit, join);
      layout.pitSplit = static_cast<int>(Nearest(layout.loop, layout.pit.front().x, layout.pit.front().y));
      layout.pitMerge = static_cast<int>(Nearest(layout.loop, layout.pit.back().x, layout.pit.back().y));
      return true;
    }
    const auto step = roads.Enter(at, true);
    // A missing tile or a path driven twice ends the walk, giving a pit fault at the cursor's
    // cell.
    if (!step || !driven.insert({step->placed, step->path}).second) break;
    const PlacedTile& pt = roads.tiles[static_cast<size_t>(step->placed)];
    Append(layout.pit, WorldPoses(pt, pt.tile->paths[static_cast<size_t>(step->path)], step->forward));
    at = step->next;
  }
  *fault = RouteFault{RouteFault::Kind::kPitBreaks, at.column, at.row};
  return false;
}

}  // namespace

std::optional<Layout> TraceLayout(const TTrack& track, const tilecat::Catalogue& catalogue, RouteFault* fault) {
  // A null fault pointer is replaced by a local, so the helpers can always write to it.
  RouteFault ignored;
  if (!fault) fault = &ignored;
  const GridRoads roads(track, catalogue);
  const PlacedTile* lead = nullptr;
  for (const PlacedTile& pt : roads.tiles) {
    // Exactly one placed tile may have gridfirst 1; none or two is a starting-grid fault.
    if (pt.tile->gridfirst != 1) continue;
    if (lead) return *fault = RouteFault{RouteFault::Kind::kStartingGrid}, std::nullopt;
    lead = &pt;
  }
  if (!lead) return *fault = RouteFault{RouteFault::Kind::kStartingGrid}, std::nullopt;
  const Path* road = nullptr;
  for (const Path& p : lead->tile->paths)
    if (!road && p.role == Path::Role::Road && p.from != "split" && p.to != "merge") road = &p;
  if (!road) return *fault = RouteFault{RouteFault::Kind::kStartingGrid}, std::nullopt;

  Layout layout;
  std::vector<Cursor> entries;
  if (!DriveLoop(roads, CursorInto(WorldPoses(*lead, *road, true).front()), layout, entries, fault)) return std::nullopt;
  // The loop starts at the rearmost grid tile, as a description's route
  // does, so that a circuit gives the same lines however it was made.
  size_t rear = layout.legs.size();
  while (rear > 1 && roads.tiles[static_cast<size_t>(layout.legs[rear - 1].placed)].tile->gridfirst > 0) --rear;
  // Grid tiles behind the lead are the last legs of the loop, and walking back over legs whose
  // tile has gridfirst above 0 finds the rearmost. With legs 18 and 19 on grid tiles, rear is 18,
  // and the loop is driven again from entries[18]. rear never drops below 1, and no redrive
  // happens when no trailing leg is a grid tile.
  if (rear < layout.legs.size()) {
    const Cursor start = entries[rear];
    layout = Layout{};
    entries.clear();
    if (!DriveLoop(roads, start, layout, entries, fault)) return std::nullopt;
  }
  if (!DrivePit(roads, layout, fault)) return std::nullopt;
  // tiles holds every catalogued placement on the grid, including ones the road never reaches.
  layout.tiles = roads.tiles;
  return layout;
}

std::optional<RouteFault> DeriveLines(TTrack& track, const tilecat::Catalogue& catalogue) {
  RouteFault fault;
  const auto layout = TraceLayout(track, catalogue, &fault);
  // On a fault the track is left untouched; l_waylines is emptied and the lists refilled only once
  // a layout exists.
  if (!layout) return fault;
  track.l_waylines.clear();
  DeriveCheckpoints(*layout, track);
  DeriveRacingLines(*layout, track);
  DerivePitLine(*layout, track);
  DeriveWalls(*layout, track);
  return std::nullopt;
}

const tilecat::Catalogue* CarriedCatalogue() {
  // Initialised once, on the first call; a failure is logged that once, and every later call
  // returns null.
  static const std::optional<tilecat::Catalogue> catalogue = [] {
    std::string error;
    const auto text = plat::ReadTextFile("incbin::Inc/tiles.txt");
    auto cat = text ? tilecat::ParseCatalogue(*text, &error) : std::nullopt;
    if (!cat) LogWrite("Tile catalogue: " + (text ? error : std::string("not carried")));
    return cat;
  }();
  return catalogue ? &*catalogue : nullptr;
}

}  // namespace trackbuild
