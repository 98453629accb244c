/*
 * Test-drives one racing line with a simplified ship. GridSlotOne finds the start from the first
 * grid tile. DriveLine joins wall points into segments and then runs a fixed number of steps, each
 * in three stages. First it steers: it picks a pit or racing-line target, counts laps and chooses
 * gas, coast or brake. Then it moves the ship with friction, drift and bounce velocity. Finally it
 * tests the step's movement against each wall and bounces off the first one hit. FromEngineIni
 * reads the tuning values from Engine.ini under g_DataDir.
 */
#include "tools/trackbuild/drive.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/geometry.h"
#include "shell/config.h"
#include "shell/globals.h"
#include "track/line_intersect.h"
#include "track/track_terrain.h"

namespace trackbuild {
namespace {

// The ship's state, carried from one step to the next. limit is a speed multiplier that the pilot
// stage sets fresh each step.
struct Ship {
  double x = 0, y = 0, direction = 0, speed = 0, steer = 0, drift = 0, xvel = 0, yvel = 0, limit = 1;
};

// Where grid slot 1 puts the leading ship, and its heading.
bool GridSlotOne(const TTrack& track, Ship& ship) {
  // Scans column by column and takes the first cell whose tile is the first starting-grid tile. If
  // there is none, it returns false and DriveLine gives back an empty result.
  for (int tx = 0; tx < kTrackW; ++tx)
    for (int ty = 0; ty < kTrackH; ++ty) {
      const TTileData& cell = track.tile_level[1][tx][ty];
      const TTile* tile = track.tileset ? track.tileset->TrackTile(cell.id) : nullptr;
      if (!tile || tile->name != kStartingGridTiles[0]) continue;
      double ox = 208, oy = 81;
      // The offset turns a quarter turn for each of 0, 90 and 180 that the rotation exceeds.
      // Example: rotation 90 passes only the 0 limit, so (208, 81) becomes (256 - 81, 208) = (175,
      // 208).
      for (int limit : {0, 90, 180})
        if (cell.rotation > limit) {
          const double turned = ox;
          ox = 256 - oy;
          oy = turned;
        }
      ship.x = ox + tx * 256.0;
      ship.y = oy + ty * 256.0;
      ship.direction = cell.rotation;
      return true;
    }
  return false;
}

}  // namespace

DriveModel DriveModel::FromEngineIni() {
  DriveModel m;
  // g_DataDir is joined with no separator, so it must already end in one, as main sets it.
  const std::string ini = g_DataDir + "Settings/Engine.ini";
  m.fricTarmac = LoadVariable(ini, "fric_tarmac", 0, 1);
  m.fricGravel = LoadVariable(ini, "fric_gravel", 0, 1);
  m.fricPit = LoadVariable(ini, "fric_pitlane", 0, 1);
  m.drift = LoadVariable(ini, "drift", 0, 1);
  m.comspeed = LoadVariable(ini, "comspeed_normal", 500, 10000);
  // Table ratings 1..5: the best top speed and acceleration with the worst handling.
  m.handling = LoadVariable(ini, "handling_standard", 0, 10) + 1 * 0.1;
  m.accel = LoadVariable(ini, "accel_standard", 0, 10) + 5 * 0.002;
  m.topspeed = LoadVariable(ini, "topspeed_standard", 5, 15) + 5 * 0.2;
  return m;
}

DriveResult DriveLine(const TTrack& track, int lineIndex, const DriveModel& m) {
  DriveResult result;
  const TWayPointList& line = track.l_waypoints[static_cast<size_t>(lineIndex)];
  Ship ship;
  // A line with fewer than two points, or a track with no grid tile, gives an unfinished result
  // with no hits.
  if (line.size() < 2 || !GridSlotOne(track, ship)) return result;

  std::vector<std::array<float, 4>> walls;
  const TWayPoint* prev = nullptr;
  for (const auto& w : track.l_wallpoints) {
    // A wall point whose id is not positive is not joined to the point before it, so it starts a
    // new wall chain.
    if (prev && w->id > 0)
      walls.push_back({static_cast<float>(prev->x), static_cast<float>(prev->y), static_cast<float>(w->x),
                       static_cast<float>(w->y)});
    prev = w.get();
  }

  const TWayPointList& pitLine = track.l_pitwaypoints;
  size_t next = 0, pitNext = 0;
  bool pitting = false;
  // laps starts at -1 so that first reaching waypoint 0 (next becomes 1) only starts the count at
  // 0. Each later pass completes a lap, and with laps 2 the drive ends after two full laps from
  // there.
  int laps = -1, lapStart = 0;
  for (int step = 0; step < m.maxSteps; ++step) {
    // Pilot.
    if (m.pit && !result.pitted && !pitting && !pitLine.empty() && laps >= 0 &&
        GetDistance(ship.x, ship.y, pitLine[0]->x, pitLine[0]->y) < 120) {
      pitting = true;
      pitNext = 0;
    }
    // The increment runs only when the current pit point is within 100. Once it passes the last
    // point, the ship rejoins the racing line at the nearest waypoint.
    if (pitting && GetDistance(ship.x, ship.y, pitLine[pitNext]->x, pitLine[pitNext]->y) < 100 &&
        ++pitNext == pitLine.size()) {
      pitting = false;
      result.pitted = true;
      double best = 1e300;
      for (size_t i = 0; i < line.size(); ++i) {
        const double d = GetDistance(ship.x, ship.y, line[i]->x, line[i]->y);
        if (d < best) {
          best = d;
          next = i;
        }
      }
    }
    const TWayPoint* wp = pitting ? pitLine[pitNext].get() : line[next].get();
    if (!pitting && GetDistance(ship.x, ship.y, wp->x, wp->y) < 150) {
      next = (next + 1) % line.size();
      if (next == 1) {
        if (++laps >= 1) result.lapSteps = step - lapStart;
        lapStart = step;
        if (laps == m.laps) {
          result.finished = true;
          break;
        }
      }
      wp = line[next].get();
    }
    // The steer rate falls with speed. With handling 5.1 at speed 10 it is 4.0, so the ship turns
    // only when more than 8 degrees off, and then by 6.4.
    const double sr = m.handling - ship.speed * 0.11;
    const double dir2wp = AngleDifference(ship.direction, GetAngle(ship.x, ship.y, wp->x, wp->y), 0);
    if (dir2wp < -2 * sr) ship.steer -= sr * 1.6;
    if (dir2wp > 2 * sr) ship.steer += sr * 1.6;
    int gassing = 1;
    // Below speed 1 the ship always gasses, so it can start from the grid.
    if (ship.speed > 1) {
      if (std::abs(dir2wp) > 35) gassing = 0;
      const TWayPoint* w2 =
          pitting ? pitLine[std::min(pitNext + 1, pitLine.size() - 1)].get() : line[(next + 1) % line.size()].get();
      const double a2 = AngleDifference(ship.direction, GetAngle(ship.x, ship.y, w2->x, w2->y), 1);
      if (a2 > 40 && ship.speed > m.topspeed * 0.5) gassing = 0;
      if (a2 > 50 && ship.speed > m.topspeed * 0.6) gassing = -1;
    }
    // Example: comspeed 4000 and a target 40 degrees off give 1 - 0.01 = 0.99 of the speed,
    // clamped to the range 0.5..1.
    ship.limit = std::clamp(1 - std::abs(dir2wp / m.comspeed), 0.5, 1.0);
    if (pitting && pitNext < 2) ship.limit = std::min(ship.limit, 0.985);

    // Motion.
    const double oldx = ship.x, oldy = ship.y;
    ship.steer *= 0.5;
    const int terrain = TrackTerrainAt(track, 1, ship.x, ship.y);
    // Any terrain other than tarmac or pit lane, including blank, takes gravel friction.
    const double f = terrain == kTerrainTarmac ? m.fricTarmac : terrain == kTerrainPitLane ? m.fricPit : m.fricGravel;
    // The post-increment is 0 only on the first off-road step, so only that step's position is
    // kept.
    if (terrain == kTerrainBlank && result.offRoadSteps++ == 0) {
      result.firstOffX = static_cast<int>(ship.x);
      result.firstOffY = static_cast<int>(ship.y);
    }
    // Example: speed 5, accel 0.13 and friction 0.985 give (5 + 0.12) * 0.985 = 5.0432 before the
    // limit and the clamp.
    if (gassing == 1) ship.speed = (ship.speed + m.accel - 0.01) * f;
    if (gassing == 0) ship.speed *= f + 0.005;
    if (gassing == -1) ship.speed = (ship.speed - (m.accel + 0.01) * 0.5) * f;
    // Braking can push the ship backwards, but never faster than 40 % of its top speed.
    ship.speed = std::clamp(ship.speed * ship.limit, -m.topspeed * 0.4, m.topspeed);
    ship.direction = std::fmod(ship.direction + ship.steer + 360, 360);
    ship.x += CosDeg(ship.direction) * ship.speed;
    ship.y += SinDeg(ship.direction) * ship.speed;
    ship.drift = (ship.drift + ship.steer * ship.speed * -0.01) * (m.drift + 0.0066666668);
    ship.x += CosDeg(ship.direction + 90) * ship.drift;
    ship.y += SinDeg(ship.direction + 90) * ship.drift;
    // xvel and yvel hold only the bounce from a wall, and it dies away by 5 % each step.
    ship.xvel *= 0.95;
    ship.yvel *= 0.95;
    ship.x += ship.xvel;
    ship.y += ship.yvel;

    for (const auto& w : walls) {
      const auto hit = LineIntersect(static_cast<float>(oldx), static_cast<float>(oldy), static_cast<float>(ship.x),
                                     static_cast<float>(ship.y), w[2], w[3], w[0], w[1]);
      // Only an intercept of 1 counts as a hit.
      if (hit.intercept != 1) continue;
      if (result.wallHits++ == 0) {
        result.firstHitX = static_cast<int>(hit.x);
        result.firstHitY = static_cast<int>(hit.y);
      }
      const double h = GetAngle(oldx, oldy, ship.x, ship.y);
      const double wa = GetAngle(w[2], w[3], w[0], w[1]);
      const double b = wa + AngleDifference(h, wa, 0);
      // The ship goes back to where the step began, so it never ends a step past the wall. It gets
      // a push of 6 along b and loses its speed and drift.
      ship.x = oldx;
      ship.y = oldy;
      ship.xvel = CosDeg(b) * 6;
      ship.yvel = SinDeg(b) * 6;
      ship.speed = ship.drift = 0;
      break;
    }
  }
  return result;
}

}  // namespace trackbuild
