/*
 * Drives the online leaderboard: fetching the list, uploading the player's run and fetching
 * another driver's run as a ghost. Every request goes through AwaitReply, which draws menu frames
 * and discards GUI events until the reply is ready or quit is asked. The race in question is
 * g_RaceRun, and only when it has recorded controls and its track name equals the current track's;
 * BoardAddress and CanUpload both depend on this. The name question and the notices are passed as
 * functions; the overloads without them pass the message-box versions.
 */
#include "ui/leaderboard_screen.h"

#include "common/text_format.h"
#include "common/utf8_text.h"
#include "gui/gui.h"
#include "platform/quit_signal.h"
#include "progress/http_get.h"
#include "progress/leaderboard_client.h"
#include "platform/files.h"
#include "race/car.h"
#include "race/run_file.h"
#include "session/online_ghost.h"
#include "session/race_session.h"
#include "shell/locale.h"
#include "shell/log.h"
#include "shell/menu_loop.h"
#include "shell/message_box.h"
#include "track/track.h"
#include "track/track_name.h"

namespace {

// Counted in code points through CodePointCount and FirstCodePoints, not in bytes.
constexpr int kNameMin = 2;
constexpr int kNameMax = 12;

gui::Gadget* Table() { return gui::FindGadget("pan_leaderboard/tbl_leaderboard"); }
gui::Gadget* TimeLabel() { return gui::FindGadget("pan_leaderboard/lbl_time"); }

std::string TrackName() { return g_CurrentTrack ? g_CurrentTrack->name : std::string(); }

// 0 when there is no human ship, which makes CanUpload false.
int PlayersTime() {
  const TCarPtr human = g_Race.HumanShip();
  return human ? human->racefinishtime : 0;
}

// The race the screen is about: its run, when it was raced on this track.
const TRunStart* RaceOnThisTrack() {
  // Null when no controls were recorded or the run's track differs from the current one.
  return g_RaceRun.controls.empty() || g_RaceRun.start.track != TrackName() ? nullptr : &g_RaceRun.start;
}

// The board of the race just run; the best laps for any other track.
std::string BoardAddress(bool withRuns) {
  const LeaderboardSettings settings = ReadLeaderboardSettings();
  const TRunStart* race = RaceOnThisTrack();
  // Without such a race, the address is built with 0 laps and race type 1.
  const int laps = race ? race->laps : 0, type = race ? race->racetype : 1;
  return withRuns ? ListWithRunsAddress(settings, TrackName(), laps, type)
                  : ListAddress(settings, TrackName(), laps, type);
}

// Sends the request (a POST with a body) and keeps drawing menu frames until
// the reply is in. Clicks made meanwhile are dropped: a second request must
// not start inside this wait.
HttpReply AwaitReply(const std::string& address, std::optional<std::string> body = std::nullopt) {
  // A body means an upload with its own timeout; the body is moved into the request.
  THttpRequest request = body ? THttpRequest(address, std::move(*body), kRunUploadTimeoutSeconds)
                              : THttpRequest(address, kLeaderboardTimeoutSeconds);
  // The wait also ends when quit is requested, before the reply is ready.
  while (!request.Ready() && !plat::QuitRequested()) {
    DrawMenuLoopFrame(0);
    gui::FlushEvents();
  }
  return request.Take();
}

std::optional<std::string> AskWithMessageBox() {
  gui::Gadget* field = gui::FindGadget("pan_messageboxfore/txt_field");
  // None when the field is missing or quit is requested, before or during the box; otherwise the
  // field's text is read after the box closes.
  if (!field || plat::QuitRequested()) return std::nullopt;
  MessageBox("CMESSAGE_UPLOADNAME", 0, "", "", "", 1);
  if (plat::QuitRequested()) return std::nullopt;
  return gui::Text(field);
}

void Notice(const std::string& key, const std::string& item) { MessageBox(key, 0, item); }

}  // namespace

int SetUpScreen_Leaderboards() {
  LogWrite("SetUpScreen_Leaderboards");
  gui::SwitchScreen("screen_leaderboards");
  // Set first, so that it shows while the list is being fetched.
  gui::SetText(TimeLabel(), TLocale::getText("Your Time") + ": " + FormatRaceTime(PlayersTime(), 0));
  // Only a finished race has a time the service can replay.
  gui::Gadget* upload = gui::FindGadget("pan_leaderboard/btn_upload");
  // Visibility is decided once, when the screen is set up.
  if (CanUpload()) {
    gui::Show(upload);
  } else {
    gui::Hide(upload);
  }
  RetrieveLeaderboard(TrackName());
  RunMenuLoop(0);
  return 0;
}

int RetrieveLeaderboard(const std::string& highlight) {
  const std::string track = TrackName();
  LogWrite("RetrieveLeaderboard:" + track);
  gui::Gadget* table = Table();
  // A single "connecting" row shows during the wait and is cleared once the reply arrives.
  gui::ClearRows(table);
  gui::AddRow(table, {"", TLocale::getText("CMESSAGE_CONNECTING"), ""});
  const HttpReply reply = AwaitReply(BoardAddress(false));
  gui::ClearRows(table);
  if (!reply.ok) {
    LogWrite(reply.error);
    gui::AddRow(table, {"", TLocale::getText("CMESSAGE_CANNOTCONNECT"), ""});
    return 0;
  }
  LogWrite(ReplyForLog(reply.body));

  // Rank is the list position from 1. select is the index of the first row whose driver matches;
  // for example, matches at ranks 2 and 5 give select 1.
  const LeaderboardList list = ParseLeaderboard(reply.body);
  int select = -1;
  int rank = 1;
  for (const LeaderboardEntry& entry : list.entries) {
    gui::AddRow(table, {std::to_string(rank), entry.driver, FormatRaceTime(entry.time, 0)});
    if (select < 0 && entry.driver == highlight) select = rank - 1;
    ++rank;
  }
  // An incomplete list keeps its rows but selects nothing and returns 0.
  if (!list.complete) return 0;
  if (select >= 0) gui::SelectRow(table, select);
  return 1;
}

bool CanUpload() {
  const TRunStart* race = RaceOnThisTrack();
  // Race types 1 and 2 are the normal and tournament types of the menu flow; a zero playership
  // also blocks the upload.
  return race && PlayersTime() > 0 && race->playership != 0 && (race->racetype == 1 || race->racetype == 2);
}

int SubmitLapTime() { return SubmitLapTime(AskWithMessageBox, Notice); }

int SubmitLapTime(const std::function<std::optional<std::string>()>& askName,
                  const std::function<void(const std::string&, const std::string&)>& notice) {
  if (!CanUpload()) return 0;
  const std::optional<std::string> typed = askName();
  if (!typed) return 0;
  // For example, a one-character name is refused, and a 15-character name is cut to its first 12.
  if (CodePointCount(*typed) < kNameMin) {
    notice("CMESSAGE_NAMETOOSHORT", "");
    return 0;
  }
  const std::string driver = FirstCodePoints(*typed, kNameMax);
  // The run, and after it a player's own track, which the service may not know.
  const std::vector<uint8_t> run = EncodeRun(g_RaceRun);
  // runBytes stays 0 for a stock track or an unreadable track file; otherwise it holds the run's
  // length, so the address tells where the track bytes begin.
  std::string body(run.begin(), run.end());
  size_t runBytes = 0;
  if (!IsStockTrackName(TrackName())) {
    if (const auto track = plat::ReadBinaryFile(SavedTrackPath(TrackName()))) {
      runBytes = body.size();
      body.append(track->begin(), track->end());
    }
  }
  const std::string address =
      RunUploadAddress(ReadLeaderboardSettings(), driver, TrackName(), PlayersTime(), runBytes);
  LogWrite("SubmitLapTime: " + address + " (" + std::to_string(body.size()) + " bytes)");

  gui::Gadget* label = TimeLabel();
  // The time label shows "connecting" during the upload and gets its old text back afterwards.
  const std::string timeText = gui::Text(label);
  gui::SetText(label, TLocale::getText("CMESSAGE_CONNECTING"));
  const HttpReply reply = AwaitReply(address, std::move(body));
  gui::SetText(label, timeText);

  if (reply.ok && SubmissionAccepted(reply.body)) {
    // The success notice appears only if the refreshed list was read to its end.
    if (RetrieveLeaderboard(driver) == 1) notice("CMESSAGE_LEADERBOARDSUBMITTED", "");
  } else if (reply.ok && !reply.body.empty()) {
    // The service looked at the run and says why it was not taken.
    LogWrite(ReplyForLog(reply.body));
    notice("CMESSAGE_LEADERBOARDREFUSED", RefusalReason(reply.body));
  } else {
    // This branch covers a transfer failure or an accepted transfer with an empty reply.
    LogWrite(reply.ok ? ReplyForLog(reply.body) : reply.error);
    notice("CMESSAGE_LEADERBOARDNOTSUBMITTED", "");
  }
  return 0;
}

int FetchGhost() { return FetchGhost(Notice); }

int FetchGhost(const std::function<void(const std::string&, const std::string&)>& notice) {
  gui::Gadget* table = Table();
  // A negative row means nothing is selected.
  const int row = gui::SelectedRow(table);
  if (row < 0) {
    notice("CMESSAGE_GHOSTFAILED", "choose a time in the table first");
    return 0;
  }
  // Column 1 holds the driver, following RetrieveLeaderboard's row order of rank, driver, time.
  const std::string driver = gui::CellText(table, row, 1);
  // The list again, with each time's run: the row's driver names the run.
  const HttpReply list = AwaitReply(BoardAddress(true));
  std::string runId;
  if (list.ok) {
    // The first entry with the same driver name gives the run; a failed list or no match leaves
    // runId empty.
    for (const LeaderboardEntry& entry : ParseLeaderboardWithRuns(list.body).entries) {
      if (entry.driver == driver) {
        runId = entry.runId;
        break;
      }
    }
  }
  if (runId.empty()) {
    LogWrite("FetchGhost: " + (list.ok ? ReplyForLog(list.body) : list.error));
    notice("CMESSAGE_GHOSTFAILED", list.ok ? "no run behind this time" : list.error);
    return 0;
  }
  const HttpReply run = AwaitReply(RunFileAddress(ReadLeaderboardSettings(), runId));
  // why starts as the transfer error; KeepOnlineGhost gets it to give its own reason.
  std::string why = run.ok ? std::string() : run.error;
  const std::span bytes(reinterpret_cast<const uint8_t*>(run.body.data()), run.body.size());
  if (!run.ok || !KeepOnlineGhost(bytes, why)) {
    LogWrite("FetchGhost: " + why);
    notice("CMESSAGE_GHOSTFAILED", why);
    return 0;
  }
  LogWrite("FetchGhost: the run of " + driver + " kept");
  notice("CMESSAGE_GHOSTREADY", driver);
  return 0;
}
