// The end of a race: points, invented finish times, the results screen, the
// record holder's name and the stored lap record.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fx/screen_message.h"
#include "gui/gui.h"
#include "progress/sql_values.h"
#include "progress/sqliter.h"
#include "session/lap_record.h"
#include "session/play_mode.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/view_options.h"
#include "shell/voice_queue.h"
#include "tests/support/gui_driver.h"
#include "tests/support/headless_window.h"
#include "tests/track/session_fixture.h"
#include "view/race_display.h"
#include "view/track_view.h"

namespace {

// Answers the name question from a list and keeps the notices shown.
struct Prompt {
  // Answers are handed out front first.
  explicit Prompt(std::deque<std::optional<std::string>> given = {}) : answers(std::move(given)) {}

  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> notices;
  int asked = 0;

  // The function keeps a pointer to this Prompt, which must outlive it; every call counts as a
  // question, and once the list is used up the answer is nullopt.
  std::function<std::optional<std::string>()> Ask() {
    return [this]() -> std::optional<std::string> {
      ++asked;
      if (answers.empty()) return std::nullopt;
      auto answer = answers.front();
      answers.pop_front();
      return answer;
    };
  }
  // Keeps the message keys in the order they were shown.
  std::function<void(const std::string&)> Notice() {
    return [this](const std::string& key) { notices.push_back(key); };
  }
};

// An ASSERT in a void helper ends only the helper, so the calling test carries on after a failed
// store.
void StoreRow(const std::string& track, int time, const std::string& holder) {
  ASSERT_TRUE(StoreLapRecord(track, time, holder));
}

}  // namespace

TEST(PositionPoints, TenEightSixThenDownToOne) {
  // Indexed by position: 10, 8, 6, 5, 4, 3, 2, 1 for first to eighth, 0 for position 0 and for
  // ninth and tenth.
  const std::vector<int> points = {0, 10, 8, 6, 5, 4, 3, 2, 1, 0, 0};
  for (int p = 0; p < static_cast<int>(points.size()); ++p) EXPECT_EQ(GetPositionPoints(p), points[p]) << p;
  EXPECT_EQ(GetPositionPoints(-1), 0);
}

TEST(LapHolderName, TwoToTwelveCharacters) {
  struct Case {
    const char* what;
    std::deque<std::optional<std::string>> answers;
    std::string name;
    int tooShort;
  };
  // Length counts UTF-8 characters, not bytes: "\xc3\xa9" is two bytes but one character, so it is
  // too short; eleven letters and that two-byte character are twelve characters in thirteen bytes,
  // so the cut keeps the character whole. A nullopt answer falls back to the default name with no
  // notice.
  const std::vector<Case> cases = {
      {"two characters", {"Al"}, "Al", 0},
      {"one, then two", {"A", "Al"}, "Al", 1},
      {"empty, one, then three", {"", "A", "Bob"}, "Bob", 2},
      {"fifteen cut to twelve", {"Abcdefghijklmno"}, "Abcdefghijkl", 0},
      {"twelve kept", {"Abcdefghijkl"}, "Abcdefghijkl", 0},
      {"one two-byte character is one", {"\xc3\xa9", "Zo\xc3\xab"}, "Zo\xc3\xab", 1},
      {"a cut never splits a character", {"Abcdefghijk\xc3\xa9xyz"}, "Abcdefghijk\xc3\xa9", 0},
      {"no box to ask with", {std::nullopt}, "Ranger", 0},
  };
  for (const Case& c : cases) {
    Prompt prompt(c.answers);
    EXPECT_EQ(AskLapHolderName(prompt.Ask(), prompt.Notice(), "Ranger"), c.name) << c.what;
    // tooShort copies of the same key, so the count of rejected answers is checked too.
    EXPECT_EQ(prompt.notices, std::vector<std::string>(c.tooShort, "CMESSAGE_NAMETOOSHORT")) << c.what;
  }
}

TEST_F(SessionTest, FinishRaceInventsTimesBehindTheLastFinisher) {
  const TCarPtr winner = AddShip(2, "Sting", 0);
  const TCarPtr chaser = AddShip(3, "Gecko", 0);
  const TCarPtr human = AddShip(1, "Ranger", 1);
  const TCarPtr last = AddShip(4, "Neon", 0);
  // The wreck has two laps, more than last, yet must end behind everyone.
  const TCarPtr wreck = AddShip(5, "Ty", 0);
  winner->lapscomplete = 3;
  winner->racefinishtime = 95000;
  chaser->lapscomplete = 2;
  human->lapscomplete = 1;
  last->lapscomplete = 0;
  wreck->lapscomplete = 2;
  wreck->damage = 100;
  for (const auto& car : g_Race.cars) car->pts = 1;

  FinishRace(g_Race);

  // The chaser's invented time is 500 to 2500 ms behind the winner's 95000.
  EXPECT_GE(chaser->racefinishtime, 95500);
  EXPECT_LE(chaser->racefinishtime, 97500);
  EXPECT_EQ(human->racefinishtime, 0) << "the player's time is never made up";
  // Behind the player's ship the chaser's time is carried on, not the 0.
  EXPECT_GE(last->racefinishtime, chaser->racefinishtime + 500);
  EXPECT_LE(last->racefinishtime, chaser->racefinishtime + 2500);
  // A wrecked ship gets no invented time.
  EXPECT_EQ(wreck->racefinishtime, 0);
  // Finishers first, then by laps (human's 1 ahead of last's 0), the wreck at the end despite its
  // 2 laps.
  const std::vector<TCarPtr> order = {winner, chaser, human, last, wreck};
  EXPECT_EQ(g_Race.cars, order);
  // Every ship starts on 1 point: the winner gains 10 (11), the chaser 8 (9), last in fourth place
  // 5 (6); the human in third and the wreck gain nothing.
  EXPECT_EQ(winner->pts, 11);
  EXPECT_EQ(chaser->pts, 9);
  EXPECT_EQ(human->pts, 1) << "no points without a finish time";
  EXPECT_EQ(last->pts, 6);
  EXPECT_EQ(wreck->pts, 1);
}

TEST_F(SessionTest, ResultsScreenInFinishOrder) {
  testsupport::HeadlessWindow window(800, 600);
  testsupport::GuiDriver driver;
  const TCarPtr third = AddShip(3, "Gecko", 0);
  const TCarPtr human = AddShip(1, "Ranger", 1);
  const TCarPtr racing = AddShip(2, "Sting", 0);
  const TCarPtr wreck = AddShip(4, "Neon", 0);
  third->racefinishtime = 93000;
  third->lapscomplete = 3;
  human->racefinishtime = 91500;
  human->lapscomplete = 3;
  racing->lapscomplete = 2;
  // A negative lap count is shown as "0" in the table below.
  wreck->lapscomplete = -1;
  wreck->damage = 100;
  gui::Gadget* table = gui::FindGadget("pan_raceinfo/tbl_info");
  gui::Gadget* title = gui::FindGadget("pan_raceinfo/lbl_title");
  // The first four columns of each row: place, name with a leading space, time as
  // minutes:seconds:milliseconds (91500 shows as "01:31:500") and laps, or points in a tournament.
  const auto rows = [&] {
    std::vector<std::vector<std::string>> cells;
    for (int r = 0; r < gui::RowCount(table); ++r) {
      cells.push_back({gui::CellText(table, r, 0), gui::CellText(table, r, 1), gui::CellText(table, r, 2),
                       gui::CellText(table, r, 3)});
    }
    return cells;
  };
  const std::string racingText = TLocale::getText("Racing");
  const std::string out = TLocale::getText("Eliminated");

  // A copy of the roster, to check that filling the table leaves g_Race.cars in its order.
  const std::vector<TCarPtr> roster = g_Race.cars;
  const int racingPosition = human->position;
  ShowRaceResults();
  EXPECT_EQ(g_Race.cars, roster) << "the roster may be mid-walk by the update that completed a lap";
  EXPECT_EQ(gui::CurrentScreenName(), "screen_raceinfo");
  EXPECT_EQ(gui::Text(title), "Lazcon");
  // Ranger's 91500 beats Gecko's 93000; a ship still racing shows the "Racing" text, and the wreck
  // is last with the "Eliminated" text.
  EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"1", " Ranger", "01:31:500", "3"},
                                                           {"2", " Gecko", "01:33:000", "3"},
                                                           {"3", " Sting", racingText, "2"},
                                                           {"4", " Neon", out, "0"}}));
  EXPECT_EQ(gui::SelectedRow(table), 0) << "the player's row";
  // While the race runs the positions are the rules' (the table after a lap
  // must not change the race); once it is over the table's are stored.
  EXPECT_EQ(human->position, racingPosition);
  // With no play mode the race counts as over, so the table's places are written back to the
  // ships.
  g_PlayMode = TPlayMode::kNone;
  ShowRaceResults();
  EXPECT_EQ(human->position, 1);
  EXPECT_EQ(wreck->position, 4);
  g_PlayMode = TPlayMode::kRacing;

  // A tournament race shows points, and a second refresh does not add rows.
  g_RaceType = 2;
  g_RaceNumber = 2;
  // Ranger's 94000 now falls behind Gecko's 93000, which turns the first two rows round.
  human->racefinishtime = 94000;
  ShowRaceResults();
  EXPECT_EQ(gui::Text(title), TLocale::getText("Race") + " 2 : Lazcon");
  EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"1", " Gecko", "01:33:000", "10"},
                                                           {"2", " Ranger", "01:34:000", "8"},
                                                           {"3", " Sting", racingText, "0"},
                                                           {"4", " Neon", out, "0"}}));
  // The selection follows the player to the second row.
  EXPECT_EQ(gui::SelectedRow(table), 1);
}

TEST_F(SessionTest, ResultsReplaceTheDisplay2500msAfterTheWreckRefreshedEvery500ms) {
  testsupport::HeadlessWindow window(800, 600);
  testsupport::GuiDriver driver;
  ForgetRaceDisplay();
  const TCarPtr human = AddShip(1, "Ranger", 1);
  const TCarPtr other = AddShip(2, "Sting", 0);
  other->lapscomplete = 1;
  // The race is running and the player's ship was wrecked at 100000.
  g_Race.racestatus = 1;
  human->damage = 100;
  human->dietime = 100000;
  gui::Gadget* table = gui::FindGadget("pan_raceinfo/tbl_info");
  const auto frameAt = [&](int clock) {
    g_GameClock = clock;
    DrawRaceInfo();
  };
  const auto stingsLaps = [&]() -> std::string {
    for (int r = 0; r < gui::RowCount(table); ++r) {
      if (gui::CellText(table, r, 1) == " Sting") return gui::CellText(table, r, 3);
    }
    return "no row";
  };

  // 2500 ms after the wreck the display is still shown; the results come only strictly later.
  frameAt(102500);
  EXPECT_NE(gui::CurrentScreenName(), "screen_raceinfo") << "the wreck is shown for 2500 ms";
  frameAt(102501);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_raceinfo");
  EXPECT_EQ(stingsLaps(), "1");
  other->lapscomplete = 2;
  // 102501 + 500 = 103001 is not yet past the refresh interval; 103002 is.
  frameAt(103001);
  EXPECT_EQ(stingsLaps(), "1") << "not refilled within 500 ms";
  frameAt(103002);
  EXPECT_EQ(stingsLaps(), "2");

  // A ship that finished whole shows the results at once.
  ForgetRaceDisplay();
  // The results replace whatever screen is shown, here the pause screen.
  gui::SwitchScreen("screen_racepaused");
  human->damage = 0;
  human->dietime = 0;
  human->lapscomplete = 3;
  frameAt(103003);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_raceinfo");
  ForgetRaceDisplay();
}

TEST_F(SessionTest, NewRecordAsksTheNameAndStoresItBound) {
  const TCarPtr human = AddShip(1, "Ranger", 1);
  human->racefinishtime = 91000;
  AddShip(2, "Sting", 0)->racefinishtime = 92000;
  // A stored row slower than the race's 61000, so the player's record is new.
  StoreRow("Lazcon", 70000, "Bob");
  g_Race.laprecord = 61000;
  g_Race.lapholder = "Ranger";
  // A message and a queued voice that quitting must clear.
  TScreenMessage::Create(1, 1, "Final Lap", 1500, 1);
  g_VoiceQueue.push_back(nullptr);

  // "A" is refused as too short; the apostrophe in "O'Neil" must come back unchanged from the
  // database.
  Prompt prompt({"A", "O'Neil"});
  QuitRace(prompt.Ask(), prompt.Notice());

  EXPECT_EQ(prompt.asked, 2);
  EXPECT_EQ(prompt.notices, std::vector<std::string>{"CMESSAGE_NAMETOOSHORT"});
  EXPECT_EQ(SQLGetIntWhere("laprecord", "records", "trackname", "Lazcon"), 61000);
  EXPECT_EQ(SQLGetStringWhere("lapholder", "records", "trackname", "Lazcon"), "O'Neil");
  // Quitting leaves no play mode.
  EXPECT_EQ(g_PlayMode, TPlayMode::kNone);
  EXPECT_TRUE(l_ScreenMessages.empty());
  EXPECT_TRUE(g_VoiceQueue.empty());
}

TEST_F(SessionTest, QuitStoresTheRecordRowWithoutAsking) {
  AddShip(1, "Ranger", 1);
  AddShip(2, "Sting", 0);
  struct Case {
    const char* what;
    int stored;
    int record;
    std::string holder;
  };
  // Each case stores a row held by someone else, then quits: a computer ship's record, a time
  // equal to the stored one held by the player, and no record; each time the row ends up as the
  // race's time and holder.
  for (const Case& c : {Case{"a computer ship's record", 70000, 65000, "Sting"},
                        Case{"the player's own record, already stored", 61000, 61000, "Ranger"},
                        Case{"no record at all", 0, 0, ""}}) {
    StoreRow("Lazcon", c.stored, "Bob");
    g_Race.laprecord = c.record;
    g_Race.lapholder = c.holder;
    g_RaceType = 0;  // left from the pause screen
    g_PlayMode = TPlayMode::kPaused;
    // Quit before the player's bomb blew: the next race starts zoomed in.
    g_BombZoomUntil = g_GameClock + 2000;
    Prompt prompt;
    QuitRace(prompt.Ask(), prompt.Notice());
    EXPECT_EQ(g_BombZoomUntil, 0) << c.what;
    // None of these cases asks for a name or shows a notice.
    EXPECT_EQ(prompt.asked, 0) << c.what;
    EXPECT_TRUE(prompt.notices.empty()) << c.what;
    EXPECT_EQ(SQLGetIntWhere("laprecord", "records", "trackname", "Lazcon"), c.record) << c.what;
    EXPECT_EQ(SQLGetStringWhere("lapholder", "records", "trackname", "Lazcon"), c.holder) << c.what;
  }
  // One row per track, whatever was there before.
  TSQLStatement count = g_Database.PrepareQuery("SELECT count(*) AS n FROM records");
  // 100 is SQLite's code for a row ready to read.
  ASSERT_EQ(g_Database.StepQuery(count), 100);
  // Three stores and three quits for the same track leave a single row.
  EXPECT_EQ(g_Database.P(count, "n"), "1");
}

TEST_F(SessionTest, FailedStoreKeepsTheOldRecord) {
  StoreRow("Lazcon", 70000, "Bob");
  // The trigger aborts every insert into records, so the next store fails.
  ASSERT_EQ(g_Database.Query("CREATE TRIGGER refuse BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'no'); END;"),
            0);
  EXPECT_FALSE(StoreLapRecord("Lazcon", 61000, "Al"));
  // The failed store leaves the old row as it was.
  EXPECT_EQ(SQLGetIntWhere("laprecord", "records", "trackname", "Lazcon"), 70000);
  EXPECT_EQ(SQLGetStringWhere("lapholder", "records", "trackname", "Lazcon"), "Bob");
  // The connection is usable afterwards: no transaction was left open.
  ASSERT_EQ(g_Database.Query("DROP TRIGGER refuse;"), 0);
  EXPECT_TRUE(StoreLapRecord("Lazcon", 61000, "Al"));
  EXPECT_EQ(SQLGetIntWhere("laprecord", "records", "trackname", "Lazcon"), 61000);
}

// The verdict goes to the last ship standing or the first home, whatever
// the places say: a wrecked leader has lost, a survivor a lap down has won.
TEST_F(SessionTest, EliminatorAndSurvivalVerdicts) {
  const TCarPtr human = AddShip(1, "Ranger", 1);
  const TCarPtr other = AddShip(2, "Sting", 0);
  struct Case {
    const char* what;
    int raceType;
    double humanDamage, otherDamage;
    int humanFinish, otherFinish;
    const char* notice;
  };
  const Case cases[] = {
      {"eliminator: home first", 3, 0, 100, 90000, 0, "CMESSAGE_ELIMINATOR_WIN"},
      {"eliminator: the other home first", 3, 0, 0, 95000, 90000, "CMESSAGE_ELIMINATOR_LOSE"},
      {"eliminator: eliminated", 3, 100, 0, 0, 90000, "CMESSAGE_ELIMINATOR_LOSE"},
      {"survival: last ship standing, a lap down", 4, 60, 100, 0, 0, "CMESSAGE_SURVIVAL_WIN"},
      {"survival: wrecked while leading", 4, 100, 30, 0, 0, "CMESSAGE_SURVIVAL_LOSE"},
      {"survival: left before the end, leading", 4, 10, 30, 0, 0, "CMESSAGE_SURVIVAL_LOSE"},
  };
  for (const Case& c : cases) {
    // Type 3 is the eliminator and 4 survival, set both globally and on the race.
    g_RaceType = c.raceType;
    g_Race.type = c.raceType;
    // The places say the opposite of the verdict wherever they can.
    const bool humanWins = std::string(c.notice).find("WIN") != std::string::npos;
    // A winner gets fewer laps than the other ship's 2, a loser more, so the order of places never
    // decides.
    human->lapscomplete = humanWins ? 1 : 3;
    other->lapscomplete = 2;
    // Damage 100 wrecks a ship; in survival the player at 60 against 100 is the last one standing.
    human->damage = c.humanDamage;
    other->damage = c.otherDamage;
    human->racefinishtime = c.humanFinish;
    other->racefinishtime = c.otherFinish;
    g_PlayMode = TPlayMode::kRacing;
    Prompt prompt;
    QuitRace(prompt.Ask(), prompt.Notice());
    EXPECT_EQ(prompt.notices, std::vector<std::string>{c.notice}) << c.what;
  }
}
