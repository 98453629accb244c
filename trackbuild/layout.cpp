/*
 * Lays the tiles a description's route names and builds the circuit's centre line from them.
 * BuildLayout moves a cursor (a cell and a heading) along the route. For each item, Placer::Place
 * tries ways of laying the tile until one enters where the cursor stands, faces its heading and
 * turns to the item's side. Commit then records it and claims its cells, and its path poses join
 * the loop. The route must bring the cursor back to the start. After that, the pit items are laid
 * from the end of the pit entry's split and must reach the pit exit's merge.
 */
#include "trackbuild/layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "trackbuild/road_math.h"
#include "trackbuild/route_steps.h"
#include "trackbuild/tile_geometry.h"

namespace trackbuild {
namespace {

using tilecat::Path;
using tilecat::Point;
using tilecat::Tile;

// A way of laying and driving one tile, not yet committed: placement, path index, direction, and
// the cursor entering the cell after it.
struct Candidate {
  PlacedTile placed;
  int path = 0;
  bool forward = true;
  Cursor next;
};

class Placer {
public:
  explicit Placer(const tilecat::Catalogue& cat) : cat_(cat) {}

  std::vector<PlacedTile> tiles;

  // Places one route tile at the cursor; the path roles allowed differ
  // between the circuit and the pit lane.
  std::optional<Candidate> Place(const RouteItem& item, const Cursor& at, bool pitLane, std::string* why) {
    const Tile* tile = cat_.FindByNumber(item.tile);
    if (!tile) {
      *why = "no tile " + std::to_string(item.tile) + " in the catalogue";
      return std::nullopt;
    }
    *why = "tile " + std::to_string(item.tile) + (item.turn ? std::string(1, item.turn) : "") +
           " does not fit here (check the turn letter and what is already placed)";
    // Order decides among fits: forward before reverse, then rotations 0, 90, 180, 270, then path
    // order; the first Try that succeeds is taken.
    for (bool forward : {true, false}) {
      if (!forward && OneWay(*tile)) continue;
      for (int rotation = 0; rotation < 360; rotation += 90) {
        for (size_t pi = 0; pi < tile->paths.size(); ++pi) {
          const Path& path = tile->paths[pi];
          if (path.from == "split" || path.to == "merge") continue;
          if (!pitLane && path.role != Path::Role::Road) continue;
          if (auto c = Try(*tile, rotation, static_cast<int>(pi), forward, item, at)) return c;
        }
      }
    }
    return std::nullopt;
  }

  // Records a candidate's placement (or finds the identical one already
  // there) and returns its index.
  std::optional<int> Commit(const Candidate& c, std::string* why) {
    // A candidate identical in tile, anchor and rotation to an earlier placement reuses it, so a
    // crossing can be driven once along each of its roads; driving the same path again is refused.
    for (size_t i = 0; i < tiles.size(); ++i) {
      const PlacedTile& t = tiles[i];
      if (t.tile == c.placed.tile && t.column == c.placed.column && t.row == c.placed.row &&
          t.rotation == c.placed.rotation) {
        if (!used_.insert({static_cast<int>(i), c.path}).second) {
          *why = "the route drives the same road of a tile twice";
          return std::nullopt;
        }
        return static_cast<int>(i);
      }
    }
    // A new placement claims its whole cells-by-cells square; any cell off the grid or already
    // owned fails.
    const int n = c.placed.tile->cells;
    for (int x = c.placed.column; x < c.placed.column + n; ++x)
      for (int y = c.placed.row; y < c.placed.row + n; ++y) {
        if (x < 0 || y < 0 || x >= 30 || y >= 24) {
          *why = "tile " + std::to_string(c.placed.tile->number) + " leaves the 30 x 24 grid";
          return std::nullopt;
        }
        if (!owner_.emplace(std::pair{x, y}, static_cast<int>(tiles.size())).second) {
          *why = "tile " + std::to_string(c.placed.tile->number) + " overlaps another tile at cell " +
                 std::to_string(x) + "," + std::to_string(y);
          return std::nullopt;
        }
      }
    used_.insert({static_cast<int>(tiles.size()), c.path});
    tiles.push_back(c.placed);
    return static_cast<int>(tiles.size()) - 1;
  }

private:
  std::optional<Candidate> Try(const Tile& tile, int rotation, int pathIndex, bool forward, const RouteItem& item,
                               const Cursor& at) const {
    const Path& path = tile.paths[static_cast<size_t>(pathIndex)];
    const auto poses = tilecat::SamplePath(path, kSampleStep);
    // Driven in reverse, the path is entered along its last heading turned round and left along
    // its first heading turned round.
    const double inHeading = forward ? poses.front().heading : poses.back().heading + 180;
    const double outHeading = forward ? poses.back().heading : poses.front().heading + 180;
    if (Wrap360(inHeading + rotation) != at.heading) return std::nullopt;
    const double size = tile.SizePixels(kCell);
    const auto in = tilecat::OpeningPoint(forward ? path.from : path.to, tile.cells, kCell);
    const auto out = tilecat::OpeningPoint(forward ? path.to : path.from, tile.cells, kCell);
    if (!in || !out) return std::nullopt;
    const Point pin = tilecat::RotatePoint(*in, size, rotation);
    const Point pout = tilecat::RotatePoint(*out, size, rotation);
    const Point entry = EntryPoint(at);
    // Entry point minus the rotated opening is the tile's top-left corner, which must sit on a
    // cell corner within 0.01 px. Entry (512, 640) with opening (0, 128) gives corner (512, 512):
    // anchor column 2, row 2.
    const double ax = entry.x - pin.x, ay = entry.y - pin.y;
    const long cx = std::lround(ax / kCell), cy = std::lround(ay / kCell);
    if (std::abs(ax - cx * kCell) > 0.01 || std::abs(ay - cy * kCell) > 0.01) return std::nullopt;

    // Headings grow clockwise (E 0, S 90), so turn 90 is right and 270 is left. A U-turn's side
    // comes from the exit's offset along the entry's right-hand normal (-sin h, cos h): at heading
    // 0, an exit at larger y is positive, so 'R'.
    const int turn = Wrap360(outHeading - inHeading);
    const double h = Rad(at.heading);
    const double lateral = (pout.x - pin.x) * -std::sin(h) + (pout.y - pin.y) * std::cos(h);
    char side = 0;
    if (turn == 90 || (turn == 180 && lateral > 0)) side = 'R';
    if (turn == 270 || (turn == 180 && lateral < 0)) side = 'L';
    // The item's letter must equal the side exactly: a straight path gives side 0 and fits only an
    // item with no letter, and a bending path fits only its own letter.
    if (side != item.turn) return std::nullopt;

    Candidate c;
    c.placed = PlacedTile{&tile, static_cast<int>(cx), static_cast<int>(cy), rotation};
    c.path = pathIndex;
    c.forward = forward;
    const int outH = Wrap360(outHeading + rotation);
    // ax, ay is the anchor corner in pixels; stepping 128 px, half a cell, past the exit opening
    // lands inside the next cell.
    const double ex = ax + pout.x + 128.0 * std::cos(Rad(outH));
    const double ey = ay + pout.y + 128.0 * std::sin(Rad(outH));
    c.next = Cursor{static_cast<int>(std::floor(ex / kCell)), static_cast<int>(std::floor(ey / kCell)), outH};
    // A cell already owned by another placement is refused at commit time;
    // refusing it here lets another way of driving the tile be tried.
    const int n = tile.cells;
    for (int x = c.placed.column; x < c.placed.column + n; ++x)
      for (int y = c.placed.row; y < c.placed.row + n; ++y) {
        const auto it = owner_.find({x, y});
        if (it == owner_.end()) continue;
        const PlacedTile& t = tiles[static_cast<size_t>(it->second)];
        if (t.tile != &tile || t.column != c.placed.column || t.row != c.placed.row || t.rotation != rotation)
          return std::nullopt;
      }
    return c;
  }

  const tilecat::Catalogue& cat_;
  // Maps each claimed cell to its index in tiles.
  std::map<std::pair<int, int>, int> owner_;
  std::set<std::pair<int, int>> used_;  // (placement, path) already driven
};

}  // namespace

std::optional<Layout> BuildLayout(const Description& d, const tilecat::Catalogue& catalogue, std::string* error) {
  auto fail = [&](int line, const std::string& why) -> std::optional<Layout> {
    if (error) *error = (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + why;
    return std::nullopt;
  };
  Placer placer(catalogue);
  Layout layout;
  const Cursor start{d.startx, d.starty, d.heading};
  Cursor at = start;
  std::string why;
  for (const RouteItem& item : d.route) {
    const auto c = placer.Place(item, at, false, &why);
    if (!c) return fail(item.line, why);
    const auto placed = placer.Commit(*c, &why);
    if (!placed) return fail(item.line, why);
    // first is the index of the last sample already in the loop, 0 for the first leg.
    Leg leg{*placed, c->path, c->forward, static_cast<int>(layout.loop.empty() ? 0 : layout.loop.size() - 1)};
    const PlacedTile& pt = placer.tiles[static_cast<size_t>(*placed)];
    Append(layout.loop, WorldPoses(pt, pt.tile->paths[static_cast<size_t>(c->path)], c->forward));
    layout.legs.push_back(leg);
    at = c->next;
  }
  // The cursor must end entering the start cell with the start heading; otherwise the error names
  // the route's last line and where the cursor ended.
  if (!(at == start)) {
    return fail(d.route.back().line, "the route does not close: it ends entering cell " + std::to_string(at.column) +
                                         "," + std::to_string(at.row) + " heading " + std::to_string(at.heading));
  }
  layout.loop.pop_back();  // the last sample is the first again

  // The pit lane: from the split of a pit entry on the route, through the
  // pit tiles, into the merge of a pit exit on the route.
  // Copies: placing the pit tiles below grows the placement list.
  const Path* split = nullptr;
  const Path* merge = nullptr;
  PlacedTile entryTile, exitTile;
  // Every path of each driven tile is searched, so a pit entry or exit counts by being on the
  // route; two of either is refused.
  for (const Leg& leg : layout.legs) {
    const PlacedTile& pt = placer.tiles[static_cast<size_t>(leg.placed)];
    for (const Path& p : pt.tile->paths) {
      if (p.from == "split") {
        if (split) return fail(0, "more than one pit entry on the route");
        split = &p;
        entryTile = pt;
      }
      if (p.to == "merge") {
        if (merge) return fail(0, "more than one pit exit on the route");
        merge = &p;
        exitTile = pt;
      }
    }
  }
  if (!split != !merge) return fail(0, "a pit lane needs both a pit entry and a pit exit on the route");
  if (!split) {
    if (!d.pit.empty()) return fail(d.pit.front().line, "pit tiles but no pit entry on the route");
    layout.tiles = placer.tiles;
    return layout;
  }
  // The pit road begins with the whole split path, driven forward, and the cursor moves to the
  // cell beyond its end.
  layout.pit = WorldPoses(entryTile, *split, true);
  const RoadPose& out = layout.pit.back();
  const int outH = Wrap360(out.heading);
  at = Cursor{static_cast<int>(std::floor((out.x + 128.0 * std::cos(Rad(outH))) / kCell)),
              static_cast<int>(std::floor((out.y + 128.0 * std::sin(Rad(outH))) / kCell)), outH};
  for (const RouteItem& item : d.pit) {
    // Pit items go through the same Placer, so they cannot overlap route tiles, and pitLane allows
    // paths that are not Road.
    const auto c = placer.Place(item, at, true, &why);
    if (!c) return fail(item.line, why);
    const auto placed = placer.Commit(*c, &why);
    if (!placed) return fail(item.line, why);
    const PlacedTile& pt = placer.tiles[static_cast<size_t>(*placed)];
    Append(layout.pit, WorldPoses(pt, pt.tile->paths[static_cast<size_t>(c->path)], c->forward));
    at = c->next;
  }
  const auto join = WorldPoses(exitTile, *merge, true);
  const Point expected = EntryPoint(at);
  // The cursor must stand at the merge path's start within 0.01 px and face its heading; with no
  // pit items, the split must end where the merge begins.
  if (std::hypot(join.front().x - expected.x, join.front().y - expected.y) > 0.01 ||
      Wrap360(join.front().heading) != at.heading) {
    return fail(d.pit.empty() ? 0 : d.pit.back().line, "the pit lane does not reach the pit exit's lane opening");
  }
  Append(layout.pit, join);
  // pitSplit and pitMerge are the loop samples nearest the pit road's two ends.
  layout.pitSplit = static_cast<int>(Nearest(layout.loop, layout.pit.front().x, layout.pit.front().y));
  layout.pitMerge = static_cast<int>(Nearest(layout.loop, layout.pit.back().x, layout.pit.back().y));
  layout.tiles = placer.tiles;
  return layout;
}

}  // namespace trackbuild
