/*
 * Draws a track to a PNG. It first finds the box of used cells and pads it by half a cell on each
 * side. Each pixel then gets a terrain colour, with the cell's tile picture laid over it, tinted
 * by the track colour. Walls, racing lines, the pit line, numbered checkpoint lines and objects
 * are drawn over that, in that order, so later layers cover earlier ones. Canvas maps world points
 * to picture pixels with one scale and origin and alpha-blends into its pixmap. Picture loads each
 * image file once per render through a shared cache.
 */
#include "tools/trackbuild/render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "common/colour.h"
#include "platform/pixmap.h"
#include "shell/globals.h"
#include "track/track_terrain.h"

namespace trackbuild {
namespace {

struct Rgb {
  int r, g, b;
};

class Canvas {
public:
  Canvas(int w, int h, double scale, double ox, double oy) : map(w, h), scale_(scale), ox_(ox), oy_(oy) {}
  plat::Pixmap map;

  // X and Y convert world points to pixels, and WorldX and WorldY convert back through the pixel's
  // centre. Example: scale 0.3125 and origin 384 put pixel 0 at world 0.5 / 0.3125 + 384 = 385.6.
  double X(double wx) const { return (wx - ox_) * scale_; }
  double Y(double wy) const { return (wy - oy_) * scale_; }
  double WorldX(int px) const { return (px + 0.5) / scale_ + ox_; }
  double WorldY(int py) const { return (py + 0.5) / scale_ + oy_; }

  // Points outside the picture and zero alpha are ignored. The mix is linear, so a = 0.5 takes a
  // channel from 100 to 150 toward 200, and the pixel always ends up opaque.
  void Blend(int x, int y, Rgb c, double a) {
    if (x < 0 || y < 0 || x >= map.Width() || y >= map.Height() || a <= 0) return;
    uint8_t* p = &map.Rgba()[(static_cast<size_t>(y) * map.Width() + x) * 4];
    p[0] = static_cast<uint8_t>(p[0] + (c.r - p[0]) * a);
    p[1] = static_cast<uint8_t>(p[1] + (c.g - p[1]) * a);
    p[2] = static_cast<uint8_t>(p[2] + (c.b - p[2]) * a);
    p[3] = 255;
  }
  // The coverage is r + 0.5 - d clamped to 0..1, which smooths the edge: pixel centres inside r -
  // 0.5 are fully covered and those beyond r + 0.5 are left untouched.
  void Disc(double cx, double cy, double r, Rgb c, double a = 1) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
      for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        Blend(x, y, c, a * std::clamp(r + 0.5 - d, 0.0, 1.0));
      }
  }
  // A line in world coordinates, `width` pixels wide on the picture.
  void Line(double x1, double y1, double x2, double y2, double width, Rgb c, double a = 1) {
    const double ax = X(x1), ay = Y(y1), bx = X(x2), by = Y(y2);
    // Two discs per pixel of length overlap into an unbroken stroke, and even a zero-length line
    // draws one disc.
    const int steps = std::max(1, static_cast<int>(std::hypot(bx - ax, by - ay) * 2));
    for (int i = 0; i <= steps; ++i)
      Disc(ax + (bx - ax) * i / steps, ay + (by - ay) * i / steps, width / 2, c, a);
  }
  // Digits in a 3x5 dot font, `dot` pixels per dot, centred on (cx, cy).
  void Number(int value, double cx, double cy, int dot, Rgb c) {
    // Each string has 15 characters, read row by row as 5 rows of 3, and a '1' marks a dot.
    static const std::array<const char*, 10> font = {"111101101101111", "010110010010111", "111001111100111",
                                                     "111001111001111", "101101111001001", "111100111001111",
                                                     "111100111101111", "111001001001001", "111101111101111",
                                                     "111101111001111"};
    const std::string text = std::to_string(value);
    // Each digit takes 3 dots plus a gap of 1, and the last gap is dropped. Two digits at dot 2
    // are 2 * 8 - 2 = 14 pixels wide.
    const int w = static_cast<int>(text.size()) * 4 * dot - dot;
    const int left = static_cast<int>(cx) - w / 2, top = static_cast<int>(cy) - 5 * dot / 2;
    for (int pass = 0; pass < 2; ++pass)  // a dark outline, then the digits
      for (size_t k = 0; k < text.size(); ++k)
        for (int row = 0; row < 5; ++row)
          for (int col = 0; col < 3; ++col) {
            if (font[static_cast<size_t>(text[k] - '0')][row * 3 + col] != '1') continue;
            const int x0 = left + (static_cast<int>(k) * 4 + col) * dot, y0 = top + row * dot;
            // The outline pass grows every dot by one pixel in black; the second pass then draws
            // the digit over it, which leaves a one-pixel border.
            const int grow = pass == 0 ? 1 : 0;
            for (int y = y0 - grow; y < y0 + dot + grow; ++y)
              for (int x = x0 - grow; x < x0 + dot + grow; ++x) Blend(x, y, pass == 0 ? Rgb{0, 0, 0} : c, 1);
          }
  }

private:
  double scale_, ox_, oy_;
};

plat::PixmapPtr Picture(std::map<std::string, plat::PixmapPtr>& cache, const std::string& path) {
  auto it = cache.find(path);
  // Whatever LoadPixmap returns, null included, is stored, so each path is loaded at most once per
  // render.
  if (it == cache.end()) it = cache.emplace(path, plat::LoadPixmap(g_DataDir + path)).first;
  return it->second;
}

// The tile picture's pixel at a world point, with the tile's rotation undone.
uint32_t TilePixel(const TTrack& track, std::map<std::string, plat::PixmapPtr>& cache, double x, double y) {
  // Clamping keeps points on the map's far edge inside the cell array.
  int tx = std::clamp(static_cast<int>(x / 256), 0, kTrackW - 1);
  int ty = std::clamp(static_cast<int>(y / 256), 0, kTrackH - 1);
  const TTileData* cell = &track.tile_level[1][tx][ty];
  // A cell covered by a larger tile points to its parent cell. The local offset is then measured
  // from the parent, so it can exceed 256.
  if (cell->parentx > -1) {
    tx = cell->parentx;
    ty = cell->parenty;
    cell = &track.tile_level[1][tx][ty];
  }
  const TTile* tile = track.tileset ? track.tileset->TrackTile(cell->id) : nullptr;
  if (!tile) return 0;
  const auto pic = Picture(cache, "Media/Tiles/Track/" + tile->name);
  if (!pic) return 0;
  double lx = x - tx * 256.0, ly = y - ty * 256.0;
  // Rotation is brought into 0..3 quarter turns even when negative, so -90 gives 3. Each turn maps
  // (lx, ly) to (ly, width - lx).
  for (int turn = 0; turn < ((cell->rotation / 90) % 4 + 4) % 4; ++turn) {
    const double turned = pic->Width() - lx;
    lx = ly;
    ly = turned;
  }
  // Missing tiles and pictures give 0 instead, whose zero alpha leaves the ground colour alone.
  return pic->ReadPixel(static_cast<int>(lx), static_cast<int>(ly));
}

}  // namespace

bool RenderTrackPNG(const TTrack& track, const std::string& path, int pixelsPerCell, std::string* error) {
  int minx = kTrackW, miny = kTrackH, maxx = 0, maxy = 0;
  for (int x = 0; x < kTrackW; ++x)
    for (int y = 0; y < kTrackH; ++y)
      if (track.tile_level[1][x][y].id >= 0 || track.tile_level[1][x][y].parentx >= 0) {
        minx = std::min(minx, x);
        miny = std::min(miny, y);
        maxx = std::max(maxx, x);
        maxy = std::max(maxy, y);
      }
  // An empty track falls back to a box of cell (0, 0).
  if (minx > maxx) minx = miny = maxx = maxy = 0;
  const double scale = pixelsPerCell / 256.0;
  // The extra cell and the origin half a cell before the box leave half a cell of margin on each
  // side. Example: cells 2 to 5 at 80 pixels make (5 - 2 + 2) * 80 = 400 pixels.
  Canvas c((maxx - minx + 2) * pixelsPerCell, (maxy - miny + 2) * pixelsPerCell, scale, (minx - 0.5) * 256.0,
           (miny - 0.5) * 256.0);

  int tr = 255, tg = 0, tb = 0;
  ColourToRGB(track.s_Colour, tr, tg, tb);
  std::map<std::string, plat::PixmapPtr> cache;
  for (int py = 0; py < c.map.Height(); ++py)
    for (int px = 0; px < c.map.Width(); ++px) {
      const double wx = c.WorldX(px), wy = c.WorldY(py);
      const bool inside = wx >= 0 && wy >= 0 && wx < kTrackW * 256.0 && wy < kTrackH * 256.0;
      const int terrain = inside ? TrackTerrainAt(track, 1, wx, wy) : kTerrainBlank;
      const Rgb ground = terrain == kTerrainTarmac ? Rgb{44, 46, 54} : terrain == kTerrainPitLane ? Rgb{24, 70, 36}
                                                                                                    : Rgb{10, 10, 20};
      c.Blend(px, py, ground, 1);
      if (!inside) continue;
      // The tile pictures are light shapes that the game tints with the track colour.
      const uint32_t argb = TilePixel(track, cache, wx, wy);
      const double a = (argb >> 24) / 255.0;
      // The brightness is the channel mean, so white shows the full track colour and mid-grey
      // about half of it. The picture's own alpha decides how much covers the ground.
      const double lum = ((argb >> 16 & 255) + (argb >> 8 & 255) + (argb & 255)) / 765.0;
      c.Blend(px, py, Rgb{static_cast<int>(tr * lum), static_cast<int>(tg * lum), static_cast<int>(tb * lum)}, a);
    }

  const TWayPoint* prev = nullptr;
  for (const auto& w : track.l_wallpoints) {
    if (prev && w->id > 0) c.Line(prev->x, prev->y, w->x, w->y, 2.5, Rgb{120, 220, 255});
    prev = w.get();
  }
  for (int k = 0; k < kRacingLines; ++k) {
    const auto& line = track.l_waypoints[static_cast<size_t>(k)];
    // Line 0 (inside) red through to line 9 (outside) blue.
    const Rgb col{255 - 25 * k, 60 + 10 * k, 30 + 24 * k};
    for (size_t i = 0; i < line.size(); ++i) {
      const TWayPoint& a = *line[i];
      // Racing lines are drawn closed, the last point joined to the first; the pit line below is
      // drawn open.
      const TWayPoint& b = *line[(i + 1) % line.size()];
      c.Line(a.x, a.y, b.x, b.y, 1.2, col, 0.85);
    }
    if (!line.empty()) c.Disc(c.X(line.front()->x), c.Y(line.front()->y), 2.5, col);
  }
  for (size_t i = 1; i < track.l_pitwaypoints.size(); ++i) {
    const TWayPoint& a = *track.l_pitwaypoints[i - 1];
    const TWayPoint& b = *track.l_pitwaypoints[i];
    c.Line(a.x, a.y, b.x, b.y, 2, Rgb{60, 255, 90});
  }
  if (!track.l_pitwaypoints.empty())
    c.Disc(c.X(track.l_pitwaypoints.front()->x), c.Y(track.l_pitwaypoints.front()->y), 4, Rgb{60, 255, 90});
  for (const auto& l : track.l_waylines) {
    // Checkpoint 1 is drawn white and the others yellow, each numbered 8 pixels past its second
    // end.
    c.Line(l->x1, l->y1, l->x2, l->y2, 2, l->id == 1 ? Rgb{255, 255, 255} : Rgb{255, 220, 40});
    c.Number(l->id, c.X(l->x2) + 8, c.Y(l->y2) + 8, 2, Rgb{255, 230, 80});
  }
  for (const auto& ob : track.l_objects) {
    const TTile* tile = track.tileset ? track.tileset->ObjectTile(ob->id) : nullptr;
    const auto pic = tile ? Picture(cache, "Media/Tiles/Objects/" + tile->name) : nullptr;
    const double cx = c.X(ob->parentx), cy = c.Y(ob->parenty);
    // An object with no picture is shown as a white disc of 24 world units.
    if (!pic) {
      c.Disc(cx, cy, 24 * scale, Rgb{255, 255, 255});
      continue;
    }
    const double half = pic->Width() * scale / 2;
    for (int y = static_cast<int>(cy - half); y <= static_cast<int>(cy + half); ++y)
      for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x) {
        // Each canvas pixel's centre is mapped back into the picture at the same scale, taking the
        // nearest picture pixel.
        const uint32_t p = pic->ReadPixel(static_cast<int>((x + 0.5 - cx) / scale + pic->Width() / 2.0),
                                          static_cast<int>((y + 0.5 - cy) / scale + pic->Height() / 2.0));
        c.Blend(x, y, Rgb{static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255), static_cast<int>(p & 255)},
                (p >> 24) / 255.0);
      }
  }
  if (!plat::SavePixmapPNG(c.map, path, 6)) {
    // The error text is set only when a place for it was given.
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace trackbuild
