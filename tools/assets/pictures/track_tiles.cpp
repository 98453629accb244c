/*
 * Renders each catalogue tile three ways from the same tilecat path geometry. DrawTile builds the
 * visible picture from a faint road fill, dashed lanes, neon edges and decorations; DrawPattern
 * paints flat, unsmoothed terrain colours; DrawMini fills the road shapes in white at minimap
 * scale. The helpers turn paths into polylines with tilecat::OffsetLine, measure them with
 * SegmentLength and look up poses by distance along a path. Most helpers only add to the current
 * path or stroke it, so the caller's order of building, colouring and filling matters.
 * MakeTrackTiles saves all three pictures per tile, adding "Pat" and "Mini" prefixes to the file
 * name.
 */
#include "tools/assets/pictures/track_tiles.h"

#include <cmath>
#include <numbers>
#include <string>

#include "tools/assets/pictures/neon.h"
#include "tools/assets/pictures/pictures.h"
#include "tools/assets/pictures/stroke_font.h"
#include "trackbuild/tile_geometry.h"

namespace pics {
namespace {

using tilecat::Path;
using tilecat::Pose;
using tilecat::Tile;

// This sampling step, in pixels, is passed to OffsetLine for every offset line in this file.
constexpr double kStep = 2.0;
const Rgb kWhite{1, 1, 1};

double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Point at offset pixels to the right of the travel direction.
tilecat::Point Side(const Pose& p, double offset) {
  // Rotates the heading by +90 degrees in a y-down frame. For example, heading 0 with offset 10
  // gives (x, y + 10), which is below a ship travelling along +x.
  return {p.x - std::sin(Rad(p.heading)) * offset, p.y + std::cos(Rad(p.heading)) * offset};
}

void AddPolyline(cairo_t* cr, const std::vector<tilecat::Point>& line) {
  // The first point starts a new subpath, so the polyline never joins whatever the path already
  // held; an empty line adds nothing.
  for (size_t i = 0; i < line.size(); ++i)
    i == 0 ? cairo_move_to(cr, line[i].x, line[i].y) : cairo_line_to(cr, line[i].x, line[i].y);
}

// The road area of a path, shrunk by inset pixels on both sides.
void AddOutline(cairo_t* cr, const Path& path, double inset) {
  // Converts a pixel inset into the half-width fraction that OffsetLine takes. For example, width
  // 64 and inset 6 give 1 - 12 / 64 = 0.8125.
  const double fraction = 1 - 2 * inset / path.width;
  const auto left = tilecat::OffsetLine(path, -fraction, kStep);
  auto right = tilecat::OffsetLine(path, fraction, kStep);
  AddPolyline(cr, left);
  // The right edge is walked backwards, so the outline is one loop (left edge forward, right edge
  // back) rather than a self-crossing shape.
  for (size_t i = right.size(); i-- > 0;) cairo_line_to(cr, right[i].x, right[i].y);
  cairo_close_path(cr);
}

// A line running along the path at a fixed fraction of the half width
// (-1 left edge, 1 right edge).
void AddAlong(cairo_t* cr, const Path& path, double fraction) {
  AddPolyline(cr, tilecat::OffsetLine(path, fraction, kStep));
}

double PathLength(const Path& path) {
  double len = 0;
  for (const auto& s : path.segments) len += tilecat::SegmentLength(s);
  return len;
}

// Pose at a distance along the path.
Pose PoseAt(const Path& path, double distance) {
  for (const auto& s : path.segments) {
    const double len = tilecat::SegmentLength(s);
    // The first segment long enough to contain the remaining distance is used, with that distance
    // turned into a 0..1 parameter within it.
    if (distance <= len) return tilecat::SegmentAt(s, distance / len);
    distance -= len;
  }
  // Distances past the end clamp to the end pose of the last segment.
  return tilecat::SegmentAt(path.segments.back(), 1.0);
}

// Dashes sized so that a whole number fits the path and each end is half a
// gap: the pattern then runs on across tile borders.
void LaneDashes(cairo_t* cr, const Path& path) {
  const double len = PathLength(path);
  // Picks a period close to 32 pixels that divides the length into whole dashes. For example,
  // length 100 gives round(3.125) = 3 periods of 33.3. The max keeps at least one period on very
  // short paths.
  const double period = len / std::max(1.0, std::round(len / 32.0));
  const double dash[] = {period / 2, period / 2};
  SavedState keep(cr);
  // An offset of three quarters of a period starts the pattern 0.25 period into a gap. Since a
  // whole number of periods fits, the path also ends at that same phase, so each end carries half
  // of a half-period gap.
  cairo_set_dash(cr, dash, 2, period * 0.75);
  cairo_set_line_width(cr, 2.0);
  // Draws two lane lines, a third of the half width either side of the centre, each stroked on its
  // own.
  for (double f : {-1.0 / 3, 1.0 / 3}) {
    AddAlong(cr, path, f);
    SetColour(cr, kWhite, 0.22);
    cairo_stroke(cr);
  }
}

void Arrow(cairo_t* cr, const Pose& p, double size, double alpha) {
  // SavedState restores the transform when the function returns, so later drawing is not
  // translated or rotated.
  SavedState keep(cr);
  cairo_translate(cr, p.x, p.y);
  cairo_rotate(cr, Rad(p.heading));
  // Two nested chevrons point along +x before the rotation. The new_sub_path below keeps the
  // second chevron from joining the first.
  cairo_move_to(cr, -size * 0.35, -size / 2);
  cairo_line_to(cr, size * 0.35, 0);
  cairo_line_to(cr, -size * 0.35, size / 2);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -size * 0.85, -size / 2);
  cairo_line_to(cr, -size * 0.15, 0);
  cairo_line_to(cr, -size * 0.85, size / 2);
  NeonStroke(cr, kWhite, 3, 5, alpha);
  // Clears whatever path remains, so the next drawing step never strokes the arrow again.
  cairo_new_path(cr);
}

void StartLine(cairo_t* cr, const Path& path, double x) {
  // The start line crosses a straight road along x.
  const Pose p = PoseAt(path, x);
  const double half = p.width / 2;
  const int rows = 10;
  // Ten squares span the road width. For example, a 60-pixel road gets 6-pixel squares, and (row +
  // col) % 2 alternates them between the two columns.
  const double sq = p.width / rows;
  for (int col = 0; col < 2; ++col)
    for (int row = 0; row < rows; ++row)
      if ((row + col) % 2 == 0) {
        // The two columns cover x - sq to x + sq, so they are centred on the line.
        cairo_rectangle(cr, x - sq + col * sq, p.y - half + row * sq, sq, sq);
      }
  // All squares are gathered into one path and filled once.
  SetColour(cr, kWhite, 0.75);
  cairo_fill(cr);
  // Adds one neon bar on each side, 4 pixels clear of the checker columns and 4 pixels in from
  // each road edge.
  for (double dx : {-sq - 4, sq + 4}) {
    cairo_move_to(cr, x + dx, p.y - half + 4);
    cairo_line_to(cr, x + dx, p.y + half - 4);
    NeonStroke(cr, kWhite, 2, 6);
    cairo_new_path(cr);
  }
}

void GridSlots(cairo_t* cr, const Tile& tile) {
  for (size_t i = 0; i < tile.slots.size(); ++i) {
    const double x = tile.slots[i].x;
    const double y = tile.slots[i].y;
    // A bracket open towards the front, just larger than a ship.
    cairo_move_to(cr, x + 10, y - 18);
    cairo_line_to(cr, x - 15, y - 18);
    cairo_line_to(cr, x - 15, y + 18);
    cairo_line_to(cr, x + 10, y + 18);
    NeonStroke(cr, kWhite, 2.5, 5, 0.95);
    cairo_new_path(cr);
    // Slot numbers count on from gridfirst, so the tile's first slot shows gridfirst itself.
    const std::string number = std::to_string(tile.gridfirst + static_cast<int>(i));
    const double h = 12;
    const double w = StrokeTextWidth(number, h);
    // The text is centred 2 pixels behind x, near the middle of the bracket's span from x - 15 to
    // x + 10.
    StrokeText(cr, number, x - 2 - w / 2, y - h / 2, h);
    // StrokeText only builds the path, so this line style applies just to the number's stroke and
    // is undone when keep leaves scope at the end of each iteration.
    SavedState keep(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, kWhite, 0.55);
    cairo_stroke(cr);
  }
}

void TunnelLights(cairo_t* cr, const Path& path) {
  const double len = PathLength(path);
  // Places light bars every 32 pixels starting 16 in, each crossing the road and stopping 6 pixels
  // short of each edge.
  for (double d = 16; d < len; d += 32) {
    const Pose p = PoseAt(path, d);
    const auto a = Side(p, -p.width / 2 + 6);
    const auto b = Side(p, p.width / 2 - 6);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    SetColour(cr, kWhite, 0.16);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  // Places spots every 64 pixels on both sides, 9 pixels outside the road edges.
  for (double d = 32; d < len; d += 64)
    for (double side : {-1.0, 1.0}) {
      const Pose p = PoseAt(path, d);
      const auto at = Side(p, side * (p.width / 2 + 9));
      LightSpot(cr, at.x, at.y, 10, kWhite, 0.9);
    }
}

void PitBoxes(cairo_t* cr, const Path& path) {
  // Box lines on the right-hand side of the pit lane, away from the track.
  const double len = PathLength(path);
  // Adds box lines every 64 pixels from the start, from 6 pixels right of the centre to 4 pixels
  // short of the right edge. All of them are stroked together below.
  for (double d = 0; d <= len; d += 64) {
    const Pose p = PoseAt(path, d);
    const auto a = Side(p, 6);
    const auto b = Side(p, p.width / 2 - 4);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  SavedState keep(cr);
  cairo_set_line_width(cr, 3);
  SetColour(cr, kWhite, 0.6);
  cairo_stroke(cr);
  const double dash[] = {10, 6};
  // The dash is set after the box lines are stroked, so only the centre line is dashed, and keep
  // undoes it on return.
  cairo_set_dash(cr, dash, 2, 0);
  // The dashed line runs just right of the centre, at 8% of the half width.
  AddAlong(cr, path, 0.08);
  cairo_set_line_width(cr, 2);
  SetColour(cr, kWhite, 0.5);
  cairo_stroke(cr);
}

void Decorate(cairo_t* cr, const Tile& tile) {
  // Every decoration is placed along the first path, so the tile must have at least one path.
  const Path& main = tile.paths.front();
  for (const auto& deco : tile.decos) {
    // A startline without arguments is skipped, and unknown kinds draw nothing.
    if (deco.kind == "startline" && !deco.args.empty()) {
      StartLine(cr, main, deco.args[0]);
    } else if (deco.kind == "chevrons") {
      // Places chevrons every 128 pixels, starting 64 pixels in.
      for (double d = 64; d < PathLength(main); d += 128) Arrow(cr, PoseAt(main, d), 44, 0.5);
    } else if (deco.kind == "warning") {
      const double len = PathLength(main);
      // Places three arrows, at 1/6, 1/2 and 5/6 of the path length.
      for (double d = len / 6; d < len; d += len / 3) {
        Pose p = PoseAt(main, d);
        const auto at = Side(p, -p.width / 2 + 16);  // the outer side of a right-hand bend
        p.x = at.x;
        p.y = at.y;
        Arrow(cr, p, 18, 0.85);
      }
    } else if (deco.kind == "tunnel") {
      TunnelLights(cr, main);
    } else if (deco.kind == "pitboxes") {
      PitBoxes(cr, main);
    }
  }
  // Only tiles with gridfirst above zero get slot brackets.
  if (tile.gridfirst > 0) GridSlots(cr, tile);
}

}  // namespace

std::shared_ptr<Canvas> DrawTile(const Tile& tile, int cell) {
  const int size = tile.SizePixels(cell);
  auto pic = std::make_shared<Canvas>(size, size);
  cairo_t* cr = pic->cr();

  // The road surface: faint, so the track colour tints it without washing
  // out the stars behind.
  Canvas mask(size, size, CAIRO_FORMAT_A8);
  // Roads are filled into a separate alpha mask, so overlapping roads give full coverage once
  // instead of stacking their 0.17 alpha where they overlap.
  cairo_set_source_rgba(mask.cr(), 0, 0, 0, 1);
  for (const Path& path : tile.paths) {
    AddOutline(mask.cr(), path, 0);
    cairo_fill(mask.cr());
  }
  SetColour(cr, kWhite, 0.17);
  // Paints white at 0.17 alpha onto the picture, through the combined road mask.
  cairo_mask_surface(cr, mask.surface(), 0, 0);

  // Lane dashes are drawn only on paths whose role is Road.
  for (const Path& path : tile.paths)
    if (path.role == Path::Role::Road) LaneDashes(cr, path);

  // Neon edges; where roads overlap, each road's inside wipes the other
  // road's edges so the surfaces join openly.
  Canvas edges(size, size);
  // Edges are drawn into their own canvas, so the clearing below cannot erase road surface already
  // on the picture.
  for (const Path& path : tile.paths)
    for (double side : {-1.0, 1.0}) {
      AddAlong(edges.cr(), path, side);
      NeonStroke(edges.cr(), kWhite, 3.0, 9.0);
      cairo_new_path(edges.cr());
    }
  // CLEAR erases each path's outline shrunk by 6 pixels. This wipes any edge that lies inside
  // another road while keeping the glow near each rim.
  cairo_set_operator(edges.cr(), CAIRO_OPERATOR_CLEAR);
  for (const Path& path : tile.paths) {
    AddOutline(edges.cr(), path, 6);
    cairo_fill(edges.cr());
  }
  cairo_set_source_surface(cr, edges.surface(), 0, 0);
  cairo_paint(cr);

  // Decorations go last, so they sit on top of the edges.
  Decorate(cr, tile);
  return pic;
}

std::shared_ptr<Canvas> DrawPattern(const Tile& tile, int cell) {
  const int size = tile.SizePixels(cell);
  auto pat = std::make_shared<Canvas>(size, size);
  cairo_t* cr = pat->cr();
  // Pure colours only: the game maps exact pixel values to terrain.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  for (const Path& path : tile.paths) {
    AddOutline(cr, path, 0);
    // Pit-lane paths get their own colour and every other terrain is tarmac. Where paths overlap,
    // later paths overwrite earlier ones.
    SetColour(cr, path.terrain == Path::Terrain::PitLane ? kPatPitLane : kPatTarmac);
    cairo_fill(cr);
  }
  // Markings count as tarmac too.
  for (const auto& slot : tile.slots) cairo_rectangle(cr, slot.x - 15, slot.y - 18, 26, 36);
  for (const auto& deco : tile.decos)
    if (deco.kind == "startline" && !deco.args.empty()) {
      const Pose p = PoseAt(tile.paths.front(), deco.args[0]);
      // The start-line marking is 30 pixels wide, centred on the line's x, and leaves 2 pixels of
      // tarmac at each road edge.
      cairo_rectangle(cr, deco.args[0] - 15, p.y - p.width / 2 + 2, 30, p.width - 4);
    }
  // All markings are one path, filled once on top of the terrain.
  SetColour(cr, kPatMarking);
  cairo_fill(cr);
  return pat;
}

std::shared_ptr<Canvas> DrawMini(const Tile& tile, int cell) {
  // The minimap is 16 pixels per cell, whatever the tile's full-size cell is.
  const int size = tile.cells * kMiniCell;
  auto mini = std::make_shared<Canvas>(size, size);
  cairo_t* cr = mini->cr();
  // Scaling by kMiniCell / cell lets the full-size geometry draw unchanged. For example, cell 64
  // gives a scale of 0.25.
  cairo_scale(cr, static_cast<double>(kMiniCell) / cell, static_cast<double>(kMiniCell) / cell);
  SetColour(cr, kWhite, 1.0);
  for (const Path& path : tile.paths) {
    AddOutline(cr, path, 0);
    cairo_fill(cr);
  }
  return mini;
}

void MakeTrackTiles(Output& out, const tilecat::Catalogue& catalogue) {
  const std::string folder = "Media/Tiles/Track/";
  for (const Tile& tile : catalogue.tiles) {
    const std::string name = tile.FileName();
    out.Save(folder + name, DrawTile(tile, catalogue.cell));
    // Only the pattern is saved as opaque. It was painted black all over first, so it has no
    // transparency to lose.
    out.Save(folder + "Pat" + name, DrawPattern(tile, catalogue.cell), Format::PngOpaque);
    out.Save(folder + "Mini" + name, DrawMini(tile, catalogue.cell));
  }
}

}  // namespace pics
