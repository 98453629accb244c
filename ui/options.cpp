/*
 * Loads and saves the player's options in row 1 of the "options" table, holding the values in
 * globals. kStoredKeys pairs each stored column with its g_Keys slot, and load and save share it,
 * so both use the same columns; slot 5 is never read or written.
 */
#include "ui/options.h"

#include <algorithm>
#include <string>

#include "progress/game_database.h"
#include "progress/sql_values.h"
#include "race/ghost_lap.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/music.h"
#include "shell/sound_channels.h"
#include "shell/view_options.h"

namespace {

constexpr int kRow = 1;
constexpr int kMaxLaps = 99;
// The upper bound of the view clamp.
constexpr int kViews = 5;

// The stored slots, by column; slot 5 has none.
struct StoredKey {
  const char* column;
  int slot;
};
constexpr StoredKey kStoredKeys[] = {{"keyleft", 0}, {"keyright", 1}, {"keyup", 2},
                                     {"keydown", 3}, {"keypause", 4}, {"keyshoot", 6}};

// Any nonzero value reads as 1.
int Switch(int value) { return value != 0 ? 1 : 0; }

}  // namespace

// Inclusive on both ends: -113 is kept, 300 becomes 0.
int ValidBinding(int code) { return code >= -113 && code <= 299 ? code : 0; }

void ApplyVolumes() {
  // Each channel is set only when it exists.
  if (chn_Effect4) chn_Effect4->SetVolume(g_EffectsVolume);
  if (chn_Music) chn_Music->SetVolume(g_MusicVolume);
}

void LoadOptions() {
  LogWrite("LoadOptions");
  // Any lap count from 1 up is raced as stored (4 included, which the slider
  // cannot show); 0 or less would end the race at the start line.
  g_Laps = std::clamp(SQLGetInt("laps", "options", kRow), 1, kMaxLaps);
  // For example, a stored 0 becomes 1 and a 9 becomes 5.
  g_View = std::clamp(SQLGetInt("view", "options", kRow), 1, kViews);
  g_ShowMiniMap = Switch(SQLGetInt("map", "options", kRow));
  g_BombZoom = Switch(SQLGetInt("bombzoom", "options", kRow));
  // The ghost column is read only when AddNewOptions returns true; otherwise the ghost is on.
  g_ShowGhost = AddNewOptions() ? Switch(SQLGetInt("ghost", "options", kRow)) : 1;
  g_EffectsVolume = ClampedVolume(SQLGetFloat("volfx", "options", kRow));
  g_MusicVolume = ClampedVolume(SQLGetFloat("volmusic", "options", kRow));
  for (const StoredKey& k : kStoredKeys) {
    g_Keys[static_cast<size_t>(k.slot)] = ValidBinding(SQLGetInt(k.column, "options", kRow));
  }
  LogWrite("Options: laps " + std::to_string(g_Laps) + ", view " + std::to_string(g_View) + ", map " +
           std::to_string(g_ShowMiniMap) + ", bomb zoom " + std::to_string(g_BombZoom) + ", ghost " + std::to_string(g_ShowGhost) + ", effects " +
           std::to_string(static_cast<int>(g_EffectsVolume * 100 + 0.5f)) + "%, music " +
           std::to_string(static_cast<int>(g_MusicVolume * 100 + 0.5f)) + "%, keys " + std::to_string(g_Keys[0]) +
           " " + std::to_string(g_Keys[1]) + " " + std::to_string(g_Keys[2]) + " " + std::to_string(g_Keys[3]) +
           " " + std::to_string(g_Keys[4]) + " " + std::to_string(g_Keys[6]));
  ApplyVolumes();
}

void SaveOptions() {
  SQLSetInt("options", "laps", g_Laps, kRow);
  SQLSetInt("options", "view", g_View, kRow);
  SQLSetFloat("options", "volfx", g_EffectsVolume, kRow);
  SQLSetFloat("options", "volmusic", g_MusicVolume, kRow);
  SQLSetInt("options", "map", g_ShowMiniMap, kRow);
  SQLSetInt("options", "bombzoom", g_BombZoom, kRow);
  SQLSetInt("options", "ghost", g_ShowGhost, kRow);
  for (const StoredKey& k : kStoredKeys) SQLSetInt("options", k.column, g_Keys[static_cast<size_t>(k.slot)], kRow);
}
