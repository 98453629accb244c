// Drawing the track: the scrolling background net, the walls, the tiles in
// the track colour and the placed objects, all with additive blending.
#include "common/camera.h"
#include "common/colour.h"
#include "common/draw.h"
#include "platform/graphics.h"
#include "shell/globals.h"
#include "shell/view_options.h"
#include "track/track.h"
#include "view/background_net.h"
#include "view/glow_line.h"
#include "view/screen_cull.h"
#include "view/track_view.h"

std::string g_WallColour;

namespace {

// How far beyond the screen a tile or object centre may lie and still be drawn.
constexpr float kCullMargin = 512;

// The tile of the pit lane: green in races, grey where pit lanes count as road.
constexpr int kPitLaneTile = 17;

// Screen size is read on each call; at 800 wide an x from -511 up to 1311 passes.
bool NearScreen(float x, float y) {
  const float w = static_cast<float>(plat::GraphicsWidth());
  const float h = static_cast<float>(plat::GraphicsHeight());
  return x > -kCullMargin && x < w + kCullMargin && y > -kCullMargin && y < h + kCullMargin;
}

// The glow of a wall reaches this far either side of it (half its band and
// cap width).
constexpr float kWallGlowReach = 25;

void DrawWalls(const TTrack& track, float cx, float cy) {
  const float s = g_CameraScale;
  const auto& points = track.l_wallpoints;
  const int w = plat::GraphicsWidth(), h = plat::GraphicsHeight();
  // At detail 0 walls are plain lines in the state set once here; otherwise glow lines set their
  // own state.
  if (g_Detail == 0) SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  // Starts at 1 because each segment needs the point before it.
  for (size_t i = 1; i < points.size(); ++i) {
    // A point with id 0 starts a new wall; every other closes a segment.
    const TWayPoint& p = *points[i];
    if (p.id == 0) continue;
    const TWayPoint& prev = *points[i - 1];
    // World to screen: times the camera scale, plus the blended camera offset.
    const float x1 = prev.x * s + cx, y1 = prev.y * s + cy;
    const float x2 = p.x * s + cx, y2 = p.y * s + cy;
    // Reach 25 is half the glow line's width of 50, so a wall whose glow alone reaches the screen
    // is still drawn.
    if (!SegmentNearScreen(x1, y1, x2, y2, kWallGlowReach, w, h)) continue;
    if (g_Detail == 0) {
      plat::DrawLine(x1, y1, x2, y2);
    } else {
      // End caps are asked for only on a wall's first and last segment: the first after an id 0
      // point, the last before the next id 0 point or the list's end.
      const bool wallStart = i == 1 || prev.id == 0;
      const bool wallEnd = i + 1 == points.size() || points[i + 1]->id == 0;
      DrawGlowLine(x1, y1, x2, y2, 50, g_WallColour, g_WallColour, wallStart, wallEnd);
    }
  }
}

// Only layer 1 of tile_level is drawn here.
void DrawTiles(const TTrack& track, float cx, float cy) {
  if (!track.tileset) return;
  const auto& palette = track.tileset->tracktile_array;
  const float s = g_CameraScale;
  int r = 0, g = 0, b = 0;
  // The track colour is converted once and used for every tile but the pit lane.
  ColourToRGB(track.s_Colour, r, g, b);
  for (int i = 0; i < track.trackw; ++i) {
    for (int j = 0; j < track.trackh; ++j) {
      const TTileData& cell = track.tile_level[1][i][j];
      // Cell ids that are negative or past the palette are skipped.
      if (cell.id < 0 || cell.id >= static_cast<int>(palette.size())) continue;
      const plat::ImagePtr& img = palette[cell.id].img;
      if (!img) continue;
      const float iw = static_cast<float>(plat::ImageWidth(*img));
      const float ih = static_cast<float>(plat::ImageHeight(*img));
      // Tile index times tile size times scale, plus the camera, plus half the scaled image, gives
      // the tile's centre: i 3, tile size 64 and scale 0.5 give 96 + cx + iw / 4.
      const float x = i * (track.mastertilesize * g_CameraScale) + cx + iw * s / 2;
      const float y = j * (track.mastertilesize * g_CameraScale) + cy + ih * s / 2;
      if (!NearScreen(x, y)) continue;
      if (cell.id == kPitLaneTile) {
        // Race types 3 and 4 draw the pit lane grey, all others green.
        const bool pitIsRoad = g_RaceType == 3 || g_RaceType == 4;
        pitIsRoad ? plat::SetColor(128, 128, 128) : plat::SetColor(0, 255, 0);
      } else {
        plat::SetColor(r, g, b);
      }
      // The image is shared by every tile of its kind, so its handle is moved to the centre only
      // for this draw, to rotate about it, and then restored.
      const float hx = plat::ImageHandleX(*img), hy = plat::ImageHandleY(*img);
      plat::SetImageHandle(*img, iw / 2, ih / 2);
      plat::SetRotation(static_cast<float>(cell.rotation));
      plat::DrawImage(*img, x, y);
      plat::SetImageHandle(*img, hx, hy);
    }
  }
  plat::SetRotation(0);
}

void DrawObjects(const TTrack& track, float cx, float cy) {
  if (!track.tileset) return;
  const auto& palette = track.tileset->objecttile_array;
  const float s = g_CameraScale;
  for (const TTileDataPtr& ob : track.l_objects) {
    if (ob->id < 0) continue;
    if (ob->id >= static_cast<int>(palette.size()) || !palette[ob->id].img) continue;
    // Objects are drawn centred on their parent position.
    const float x = ob->parentx * s + cx;
    const float y = ob->parenty * s + cy;
    if (!NearScreen(x, y)) continue;
    plat::Image& img = *palette[ob->id].img;
    const float hx = plat::ImageHandleX(img), hy = plat::ImageHandleY(img);
    plat::MidHandleImage(img);
    plat::SetRotation(static_cast<float>(ob->rotation));
    plat::SetColor(255, 255, 255);
    // A spent pad shows at half strength until it recovers.
    plat::SetAlpha(g_GameClock < ob->life ? 0.5f : 1.0f);
    plat::DrawImage(img, x, y);
    plat::SetImageHandle(img, hx, hy);
  }
  // Resets colour and alpha, since the last object may have left half strength.
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
}

}  // namespace

void DrawTrack(const TTrack& track, float t) {
  // Later layers are drawn over earlier ones: net first, objects last.
  for (const TrackLayer layer : {TrackLayer::kNet, TrackLayer::kWalls, TrackLayer::kTiles, TrackLayer::kObjects}) {
    DrawTrackLayer(track, layer, t);
  }
}

void DrawTrackLayer(const TTrack& track, TrackLayer layer, float t) {
  // The same camera blend for every layer; t 0 is the previous update's camera.
  const float cx = (1 - t) * g_PrevCameraX + t * g_CameraX;
  const float cy = (1 - t) * g_PrevCameraY + t * g_CameraY;
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  switch (layer) {
    case TrackLayer::kNet:
      plat::SetScale(1, 1);
      DrawBackgroundNet(track.s_Colour, g_Detail, cx, cy);
      break;
    case TrackLayer::kWalls:
      plat::SetScale(1, 1);
      DrawWalls(track, cx, cy);
      break;
    case TrackLayer::kTiles:
      // Tiles and objects scale their pictures by the camera; the net and walls compute screen
      // coordinates themselves and draw at scale 1.
      plat::SetScale(g_CameraScale, g_CameraScale);
      DrawTiles(track, cx, cy);
      break;
    case TrackLayer::kObjects:
      plat::SetScale(g_CameraScale, g_CameraScale);
      DrawObjects(track, cx, cy);
      break;
  }
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  plat::SetScale(1, 1);
}
