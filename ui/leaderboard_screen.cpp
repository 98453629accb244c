#include "ui/leaderboard_screen.h"

#include "common/text_format.h"
#include "common/utf8_text.h"
#include "gui/gui.h"
#include "platform/quit_signal.h"
#include "progress/http_get.h"
#include "progress/leaderboard_client.h"
#include "race/car.h"
#include "shell/locale.h"
#include "shell/log.h"
#include "shell/menu_loop.h"
#include "shell/message_box.h"
#include "track/track.h"

namespace {

constexpr int kNameMin = 2;
constexpr int kNameMax = 12;

gui::Gadget* Table() { return gui::FindGadget("pan_leaderboard/tbl_leaderboard"); }
gui::Gadget* TimeLabel() { return gui::FindGadget("pan_leaderboard/lbl_time"); }

std::string TrackName() { return g_CurrentTrack ? g_CurrentTrack->name : std::string(); }

int PlayersTime() {
  const TCarPtr human = g_Race.HumanShip();
  return human ? human->racefinishtime : 0;
}

// Sends the request and keeps drawing menu frames until the reply is in.
// Clicks made meanwhile are dropped: a second request must not start inside
// this wait.
HttpReply AwaitReply(const std::string& address) {
  THttpRequest request(address, kLeaderboardTimeoutSeconds);
  while (!request.Ready() && !plat::QuitRequested()) {
    DrawMenuLoopFrame(0);
    gui::FlushEvents();
  }
  return request.Take();
}

std::optional<std::string> AskWithMessageBox() {
  gui::Gadget* field = gui::FindGadget("pan_messageboxfore/txt_field");
  if (!field || plat::QuitRequested()) return std::nullopt;
  MessageBox("CMESSAGE_UPLOADNAME", 0, "", "", "", 1);
  if (plat::QuitRequested()) return std::nullopt;
  return gui::Text(field);
}

void Notice(const std::string& key) { MessageBox(key, 0); }

}  // namespace

int SetUpScreen_Leaderboards() {
  LogWrite("SetUpScreen_Leaderboards");
  gui::SwitchScreen("screen_leaderboards");
  // Set first, so that it shows while the list is being fetched.
  gui::SetText(TimeLabel(), TLocale::getText("Your Time") + ": " + FormatRaceTime(PlayersTime(), 0));
  RetrieveLeaderboard(TrackName());
  RunMenuLoop(0);
  return 0;
}

int RetrieveLeaderboard(const std::string& highlight) {
  const std::string track = TrackName();
  LogWrite("RetrieveLeaderboard:" + track);
  gui::Gadget* table = Table();
  gui::ClearRows(table);
  gui::AddRow(table, {"", TLocale::getText("CMESSAGE_CONNECTING"), ""});
  const HttpReply reply = AwaitReply(ListAddress(ReadLeaderboardSettings(), track));
  gui::ClearRows(table);
  if (!reply.ok) {
    LogWrite(reply.error);
    gui::AddRow(table, {"", TLocale::getText("CMESSAGE_CANNOTCONNECT"), ""});
    return 0;
  }
  LogWrite(ReplyForLog(reply.body));

  const LeaderboardList list = ParseLeaderboard(reply.body);
  int select = -1;
  int rank = 1;
  for (const LeaderboardEntry& entry : list.entries) {
    gui::AddRow(table, {std::to_string(rank), entry.driver, FormatRaceTime(entry.time, 0)});
    if (select < 0 && entry.driver == highlight) select = rank - 1;
    ++rank;
  }
  if (!list.complete) return 0;
  if (select >= 0) gui::SelectRow(table, select);
  return 1;
}

int SubmitLapTime() { return SubmitLapTime(AskWithMessageBox, Notice); }

int SubmitLapTime(const std::function<std::optional<std::string>()>& askName,
                  const std::function<void(const std::string&)>& notice) {
  const std::optional<std::string> typed = askName();
  if (!typed) return 0;
  if (CodePointCount(*typed) < kNameMin) {
    notice("CMESSAGE_NAMETOOSHORT");
    return 0;
  }
  const std::string driver = FirstCodePoints(*typed, kNameMax);
  const std::string address = SubmitAddress(ReadLeaderboardSettings(), driver, TrackName(), PlayersTime());
  LogWrite("SubmitLapTime: " + AddressForLog(address));

  gui::Gadget* label = TimeLabel();
  const std::string timeText = gui::Text(label);
  gui::SetText(label, TLocale::getText("CMESSAGE_CONNECTING"));
  const HttpReply reply = AwaitReply(address);
  gui::SetText(label, timeText);

  if (reply.ok && SubmissionAccepted(reply.body)) {
    if (RetrieveLeaderboard(driver) == 1) notice("CMESSAGE_LEADERBOARDSUBMITTED");
  } else {
    LogWrite(reply.ok ? ReplyForLog(reply.body) : reply.error);
    notice("CMESSAGE_LEADERBOARDNOTSUBMITTED");
  }
  return 0;
}
