// The leaderboard screen against a small service on loopback: the list,
// the upload, names and track names arriving intact, and the screen drawing
// on while it waits.
#include "ui/leaderboard_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "progress/leaderboard_client.h"
#include "race/car.h"
#include "race/run_file.h"
#include "session/race_session.h"
#include "shell/locale.h"
#include "shell/log.h"
#include "shell/menu_loop.h"
#include "tests/support/gui_driver.h"
#include "tests/support/headless_window.h"
#include "tests/support/http_responder.h"
#include "tests/support/leaderboard_settings.h"
#include "tests/support/temp_dir.h"
#include "track/track.h"

namespace {

// Paths the responder answers; requests are told apart by these prefixes.
constexpr const char* kList = "/leaderboards/qb_leaderboard.php";
constexpr const char* kSubmit = "/leaderboards/run";

// Sets up one human car, Ranger, that finished Big Loop at 61000 ms, and a recorded run of the
// same track with 3 laps and 500 control frames, then shows the leaderboard screen; TearDown
// clears these globals and the menu loop hook.
class LeaderboardScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(service_.Ok());
    g_CurrentTrack = std::make_shared<TTrack>();
    g_Race.track = g_CurrentTrack;
    g_CurrentTrack->name = "Big Loop";
    g_Race.cars.clear();
    human_ = std::make_shared<TCar>();
    human_->controller = 1;
    human_->name = "Ranger";
    human_->racefinishtime = 61000;
    g_Race.Add(human_);
    // The race just run on the track, as the session recorded it.
    g_RaceRun = TRunFile{};
    g_RaceRun.start.track = "Big Loop";
    g_RaceRun.start.playership = 1;
    g_RaceRun.start.laps = 3;
    g_RaceRun.controls.assign(500, TShipControls::FromBits(4));
    gui::SwitchScreen("screen_leaderboards");
  }
  void TearDown() override {
    SetMenuLoop(nullptr, nullptr);
    g_Race.cars.clear();
    g_CurrentTrack.reset();
    g_Race.track.reset();
    g_RaceRun = TRunFile{};
  }

  gui::Gadget* Table() const { return gui::FindGadget("pan_leaderboard/tbl_leaderboard"); }
  // Reads each table row's three cells as text: place, driver, time.
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < gui::RowCount(Table()); ++r) {
      rows.push_back({gui::CellText(Table(), r, 0), gui::CellText(Table(), r, 1), gui::CellText(Table(), r, 2)});
    }
    return rows;
  }
  // Uploads under the typed name; the notices given, each with its "$item"
  // after a space when it has one.
  std::vector<std::string> Submit(const std::string& typed) {
    std::vector<std::string> notices;
    // The name prompt answers with the typed text, and each notice is recorded as key, or as key
    // and item.
    SubmitLapTime([&] { return std::optional<std::string>(typed); },
                  [&](const std::string& key, const std::string& item) {
                    notices.push_back(item.empty() ? key : key + " " + item);
                  });
    return notices;
  }
  // Only upload requests, since the list is also fetched after an upload.
  std::vector<std::string> SubmitTargets() const {
    std::vector<std::string> found;
    for (const std::string& t : service_.Targets()) {
      if (t.rfind(kSubmit, 0) == 0) found.push_back(t);
    }
    return found;
  }

  // A headless 800 by 600 window lets the GUI run without a display.
  testsupport::HeadlessWindow window_{800, 600};
  testsupport::GuiDriver driver_;
  testsupport::HttpResponder service_;
  // Built from service_'s address, so it must stay declared after service_: members are
  // initialised in declaration order.
  testsupport::ScopedLeaderboardSettings settings_{service_.BaseUrl()};
  TCarPtr human_;
};

}  // namespace

TEST_F(LeaderboardScreenTest, ListRepliesFillTheTable) {
  struct Case {
    const char* what;
    std::string reply;
    std::string highlight;
    int result;
    std::vector<std::vector<std::string>> rows;
    int selected;
  };
  // Times show as minutes, seconds and milliseconds (61000 as 01:01:000, 62500 as 01:02:500); the
  // result is 1 only for a complete list, and the selected row is the highlighted driver's first
  // row, or -1.
  const Case cases[] = {
      {"every field followed by a comma", "Ann,61000,Bob,62500,", "Bob", 1,
       {{"1", "Ann", "01:01:000"}, {"2", "Bob", "01:02:500"}}, 1},
      {"the first of the highlighted driver's rows", "Bob,60000,Ann,61000,Bob,62500,", "Bob", 1,
       {{"1", "Bob", "01:00:000"}, {"2", "Ann", "01:01:000"}, {"3", "Bob", "01:02:500"}}, 0},
      {"no final comma", "Ann,61000", "Ann", 0, {{"1", "Ann", "01:01:000"}}, -1},
      {"empty", "", "", 0, {}, -1},
      {"names with & and #", "A&B #1,61000,", "A&B #1", 1, {{"1", "A&B #1", "01:01:000"}}, 0},
  };
  for (const Case& c : cases) {
    service_.SetReply(kList, c.reply);
    EXPECT_EQ(RetrieveLeaderboard(c.highlight), c.result) << c.what;
    EXPECT_EQ(Rows(), c.rows) << c.what;
    EXPECT_EQ(gui::SelectedRow(Table()), c.selected) << c.what;
  }
  ASSERT_FALSE(service_.Targets().empty());
  // The board of the race just run: its lap count and type.
  EXPECT_EQ(service_.Targets().back(), std::string(kList) + "?trackname=Big%20Loop&laps=3&racetype=1");
  // Once the run's track differs from the current one, the best-laps board is asked for instead.
  g_RaceRun.start.track = "Elsewhere";  // no race of this track: its best laps
  RetrieveLeaderboard("");
  EXPECT_EQ(service_.Targets().back(), std::string(kList) + "?trackname=Big%20Loop&board=laps");
}

TEST_F(LeaderboardScreenTest, NoServiceShowsCannotConnect) {
  // Points the settings at an address where nothing answers.
  testsupport::ScopedLeaderboardSettings nowhere("http://127.0.0.1:1");
  EXPECT_EQ(RetrieveLeaderboard("Ann"), 0);
  // A single row carries the cannot-connect text in the name column.
  EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{{"", TLocale::getText("CMESSAGE_CANNOTCONNECT"), ""}}));
  EXPECT_EQ(Submit("Ann"), std::vector<std::string>{"CMESSAGE_LEADERBOARDNOTSUBMITTED"});
}

// The frames go on while the service takes its time, showing a row that
// says so; clicks made meanwhile start nothing.
TEST_F(LeaderboardScreenTest, DrawsWhileWaiting) {
  service_.SetReply(kList, "Ann,61000,");
  // The reply is held back 300 ms; the hook runs for each frame drawn meanwhile, records the first
  // row's name cell and clicks refresh.
  service_.SetDelay(300);
  std::vector<std::string> seen;
  SetMenuLoop(
      [&](int) {
        seen.push_back(gui::CellText(Table(), 0, 1));
        driver_.Click(gui::FindGadget("pan_leaderboard/btn_refresh"));
      },
      nullptr);
  // The clicks do not change the outcome: the list still loads.
  EXPECT_EQ(RetrieveLeaderboard(""), 1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), TLocale::getText("CMESSAGE_CONNECTING"));
  gui::Event event;
  // The queue is empty, so the clicks were dropped rather than kept for later.
  EXPECT_FALSE(gui::PollEvent(event)) << "the clicks were dropped";
  // Only one request reached the service; the refresh clicks started none.
  EXPECT_EQ(service_.Targets().size(), 1u);
}

TEST_F(LeaderboardScreenTest, UploadNamesAndTheRun) {
  service_.SetReply(kSubmit, "Time submitted! Verified.");
  service_.SetReply(kList, "Ann,60000,A&B #1,61000,");

  // A one-letter name is refused before anything is sent.
  EXPECT_EQ(Submit("A"), std::vector<std::string>{"CMESSAGE_NAMETOOSHORT"});
  EXPECT_TRUE(service_.Targets().empty()) << "nothing is sent for a one-letter name";

  // The name arrives as typed, the run as the body; the list is fetched
  // again with the player's row selected.
  EXPECT_EQ(Submit("A&B #1"), std::vector<std::string>{"CMESSAGE_LEADERBOARDSUBMITTED"});
  ASSERT_EQ(SubmitTargets().size(), 1u);
  const std::string sent = SubmitTargets()[0];
  // QueryValue gives the decoded value: the name arrives exactly as typed, & and # included.
  EXPECT_EQ(testsupport::QueryValue(sent, "driver"), "A&B #1");
  EXPECT_EQ(testsupport::QueryValue(sent, "trackname"), "Big Loop");
  EXPECT_NE(sent.find("trackname=Big%20Loop"), std::string::npos);
  EXPECT_EQ(testsupport::QueryValue(sent, "laptime"), "61000");
  const std::vector<uint8_t> run = EncodeRun(g_RaceRun);
  // The request body is the recorded run, encoded.
  EXPECT_EQ(service_.LastBody(), std::string(run.begin(), run.end()));
  // The list fetched after the upload selects the player's row, A&B #1, the second.
  EXPECT_EQ(gui::SelectedRow(Table()), 1);

  // Twenty letters are cut to twelve.
  Submit("ABCDEFGHIJKLMNOPQRST");
  ASSERT_EQ(SubmitTargets().size(), 2u);
  // Only the first twelve letters are sent.
  EXPECT_EQ(testsupport::QueryValue(SubmitTargets()[1], "driver"), "ABCDEFGHIJKL");
}

// Only a finished normal or tournament race with its run has an upload: a
// wrecked player, an eliminator and another track's screen send nothing.
TEST_F(LeaderboardScreenTest, NoUploadWithoutAFinishedRace) {
  // The race built by SetUp can be uploaded; each case then changes one thing that rules the
  // upload out.
  EXPECT_TRUE(CanUpload());
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"not finished (wrecked)", [&] { human_->racefinishtime = 0; }},
      {"an eliminator", [] { g_RaceRun.start.racetype = 3; }},
      {"no run recorded", [] { g_RaceRun.controls.clear(); }},
      {"a race of another track", [] { g_RaceRun.start.track = "Elsewhere"; }},
  };
  for (const Case& c : cases) {
    // Calling SetUp again restores the race the previous case changed, so each case breaks just
    // one condition.
    SetUp();
    c.change();
    EXPECT_FALSE(CanUpload()) << c.what;
    // No notice at all is given, and no request is sent.
    EXPECT_TRUE(Submit("Ann").empty()) << c.what;
    EXPECT_TRUE(SubmitTargets().empty()) << c.what;
  }
}

TEST_F(LeaderboardScreenTest, UploadReplies) {
  struct Case {
    const char* what;
    std::string submitReply, listReply;
    std::vector<std::string> notices;
  };
  // An accepted upload whose refreshed list is incomplete gives no notice at all, and a refusal
  // passes on the service's reason after its key.
  const Case cases[] = {
      {"taken", "Time submitted! Verified.", "Ann,61000,", {"CMESSAGE_LEADERBOARDSUBMITTED"}},
      {"taken, but the list ends without its comma", "Time submitted!", "Ann,61000", {}},
      {"refused, with the service's reason", "Refused: the run replays to 01:02:000 and not to the time claimed",
       "Ann,61000,", {"CMESSAGE_LEADERBOARDREFUSED the run replays to 01:02:000 and not to the time claimed"}},
      {"empty reply", "", "Ann,61000,", {"CMESSAGE_LEADERBOARDNOTSUBMITTED"}},
  };
  for (const Case& c : cases) {
    service_.SetReply(kSubmit, c.submitReply);
    service_.SetReply(kList, c.listReply);
    EXPECT_EQ(Submit("Ann"), c.notices) << c.what;
  }
}
