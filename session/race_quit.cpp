// Leaving a race: the result is finished, a new lap record stored and the
// race's sounds, messages and weapons cleared.
#include <string>
#include <utility>

#include "fx/screen_message.h"
#include "gui/gui.h"
#include "platform/quit_signal.h"
#include "progress/sql_values.h"
#include "race/car.h"
#include "race/run_file.h"
#include "race/weapon.h"
#include "session/lap_record.h"
#include "session/play_mode.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/message_box.h"
#include "shell/view_options.h"
#include "shell/voice_queue.h"
#include "track/track.h"

namespace {

enum RaceType { kEliminator = 3, kSurvival = 4 };

std::optional<std::string> AskWithMessageBox() {
  gui::Gadget* field = gui::FindGadget("pan_messageboxfore/txt_field");
  // Nobody to ask once the program is told to end: the box would close at
  // once and the question repeat for ever.
  if (!field || plat::QuitRequested()) return std::nullopt;
  MessageBox("CMESSAGE_NEWRECORD", 0, "", "", "", 1);
  if (plat::QuitRequested()) return std::nullopt;
  return gui::Text(field);
}

void Notice(const std::string& key) { MessageBox(key, 0); }

}  // namespace

void QuitRace() { QuitRace(AskWithMessageBox, Notice); }

void QuitRace(const std::function<std::optional<std::string>()>& askName,
              const std::function<void(const std::string&)>& notice) {
  const std::string name = g_Race.track ? g_Race.track->name : std::string();
  // The race as it ran, before the results invent times for ships still racing.
  if (!g_RaceRun.controls.empty()) SaveLastRun(g_RaceRun);
  FinishRace(g_Race);
  const TCarPtr human = g_Race.PlayersShip();
  const int stored = SQLGetIntWhere("laprecord", "records", "trackname", name);
  if (stored != g_Race.laprecord && human && g_Race.lapholder == human->name) {
    LogWrite("New lap record by the player");
    g_Race.lapholder = AskLapHolderName(askName, notice, g_Race.lapholder);
  }
  if (StoreLapRecord(name, g_Race.laprecord, g_Race.lapholder)) {
    LogWrite("Lap record: " + name + " " + std::to_string(g_Race.laprecord) + " " + g_Race.lapholder);
  }

  const bool won = human && human->position == 1;
  if (g_RaceType == kEliminator) notice(won ? "CMESSAGE_ELIMINATOR_WIN" : "CMESSAGE_ELIMINATOR_LOSE");
  if (g_RaceType == kSurvival) notice(won ? "CMESSAGE_SURVIVAL_WIN" : "CMESSAGE_SURVIVAL_LOSE");

  g_PlayMode = TPlayMode::kNone;
  g_VoiceQueue.clear();
  TCar::ResetChannelsAll(g_Race);
  TScreenMessage::ClearAll();
  TWeapon::ClearAll(g_Race);
  // Each weapon left goes out with a small explosion.
  PlayRaceEvents(g_Race, std::exchange(g_Race.events, {}));
  // A race quit while the player's bomb was about to blow must not leave the
  // next race zoomed out.
  g_BombZoomUntil = 0;
}
