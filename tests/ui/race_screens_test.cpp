// The buttons over a race, through the one GUI event dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui.h"
#include "platform/input.h"
#include "progress/sql_values.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/car.h"
#include "session/play_mode.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/menu_loop.h"
#include "shell/message_box.h"
#include "tests/support/gui_driver.h"
#include "tests/support/headless_window.h"
#include "tests/support/http_responder.h"
#include "tests/support/leaderboard_settings.h"
#include "tests/support/temp_dir.h"
#include "track/track.h"
#include "ui/gui_events.h"

namespace {

// Each test gets the starting database copied into a temporary folder, a track named Lazcon and
// one car named Ranger; the race type is saved here and restored in TearDown.
class RaceScreensTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(InstallStartingDatabase(temp_.Path() + "QB.db"));
    ASSERT_EQ(g_Database.Open(temp_.Path() + "QB.db", 1), 0);
    g_CurrentTrack = std::make_shared<TTrack>();
    g_Race.track = g_CurrentTrack;
    g_CurrentTrack->name = "Lazcon";
    g_Race.cars.clear();
    auto human = std::make_shared<TCar>();
    human->controller = 1;
    human->name = "Ranger";
    g_Race.Add(human);
    savedRaceType_ = g_RaceType;
    g_RaceType = 1;
  }
  void TearDown() override {
    // The message box hook is cleared first, since a lambda left behind would refer to a finished
    // test's locals.
    SetMessageBoxFrame(nullptr);
    g_Race.cars.clear();
    g_CurrentTrack.reset();
    g_Race.track.reset();
    g_Database.Close();
    g_RaceType = savedRaceType_;
  }
  // Clicks the gadget and runs the dispatcher once; its result.
  int ClickAndDispatch(const char* path) {
    gui::Gadget* g = gui::FindGadget(path);
    EXPECT_NE(g, nullptr) << path;
    // Drawing a frame and dropping queued events leaves only the click for the dispatcher; unlike
    // UiTest's version, this one does not check that the gadget is visible.
    driver_.Frame();
    gui::FlushEvents();
    driver_.Click(g);
    return ProcessGUIEvents();
  }

  testsupport::HeadlessWindow window_{800, 600};
  testsupport::GuiDriver driver_;
  testsupport::TempDir temp_;
  int savedRaceType_ = 0;
};

}  // namespace

TEST_F(RaceScreensTest, PauseScreenButtons) {
  g_PlayMode = TPlayMode::kRacing;
  PauseRace();
  ASSERT_EQ(gui::CurrentScreenName(), "screen_racepaused");

  EXPECT_EQ(ClickAndDispatch("pan_racepaused/btn_options"), 0);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_options");
  EXPECT_EQ(ClickAndDispatch("pan_options/btn_ok"), 0);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_racepaused") << "back over the paused race";
  EXPECT_EQ(g_PlayMode, TPlayMode::kPaused);

  // No update has run, so nothing was recorded: the replay returns at once.
  EXPECT_EQ(ClickAndDispatch("pan_racepaused/btn_replay"), 0);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_racepaused");
  EXPECT_EQ(g_PlayMode, TPlayMode::kPaused);

  EXPECT_EQ(ClickAndDispatch("pan_racepaused/btn_continue"), 0);
  EXPECT_EQ(g_PlayMode, TPlayMode::kRacing);

  // Quitting asks first; answered yes (Enter) it ends the race loop without
  // a verdict and still writes the track's record row.
  PauseRace();
  // Race type 3 is set so the quit can be seen resetting it to 0.
  g_RaceType = 3;
  const testsupport::InputEvents& input = driver_.input();
  // Each frame of the confirmation box presses and releases Enter (13), which answers yes.
  SetMessageBoxFrame([&input] {
    input.Key(13, true);
    input.Key(13, false);
    plat::PollSystem();
    gui::Refresh();
  });
  // A result of 1 ends the race loop.
  EXPECT_EQ(ClickAndDispatch("pan_racepaused/btn_quit"), 1);
  EXPECT_EQ(g_RaceType, 0);
  EXPECT_EQ(g_PlayMode, TPlayMode::kNone);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_start");
  EXPECT_EQ(SQLGetIntWhere("laprecord", "records", "trackname", "Lazcon"), 0);
  TSQLStatement row = g_Database.PrepareQuery("SELECT lapholder FROM records WHERE trackname = ?", {"Lazcon"});
  // 100 is SQLite's code for a returned row, so the record row exists even though its lap record
  // reads 0.
  EXPECT_EQ(g_Database.StepQuery(row), 100) << "the row was written";
}

TEST_F(RaceScreensTest, ResultsContinueEndsTheRace) {
  g_PlayMode = TPlayMode::kRacing;
  ShowRaceResults();
  ASSERT_EQ(gui::CurrentScreenName(), "screen_raceinfo");
  // Continue on the results also returns 1 and leaves play mode at none.
  EXPECT_EQ(ClickAndDispatch("pan_raceinfo/btn_continue"), 1);
  EXPECT_EQ(g_PlayMode, TPlayMode::kNone);

}

// The results' leaderboard button leaves the race for the leaderboard
// screen; Refresh fetches the list again and OK ends both.
TEST_F(RaceScreensTest, ResultsLeaderboardOpensTheLeaderboard) {
  testsupport::HttpResponder service;
  ASSERT_TRUE(service.Ok());
  // The reply holds two names with their times, so the table fills with two rows.
  service.SetReply("/leaderboards/qb_leaderboard.php", "Ann,61000,Bob,62500,");
  testsupport::ScopedLeaderboardSettings settings(service.BaseUrl());
  // A finish of 61500 ms is shown below as 01:01:500.
  g_Race.cars.front()->racefinishtime = 61500;
  g_PlayMode = TPlayMode::kRacing;
  ShowRaceResults();

  std::vector<std::string> screens;
  std::vector<int> rows;
  int frames = 0;
  // The second hook runs on each leaderboard frame: it records the screen and the row count,
  // clicks Refresh on the first frame and OK after that, and returns the dispatcher's result.
  SetMenuLoop(nullptr, [&] {
    screens.push_back(gui::CurrentScreenName());
    rows.push_back(gui::RowCount(gui::FindGadget("pan_leaderboard/tbl_leaderboard")));
    driver_.Click(gui::FindGadget(++frames == 1 ? "pan_leaderboard/btn_refresh" : "pan_leaderboard/btn_ok"));
    return ProcessGUIEvents();
  });
  EXPECT_EQ(ClickAndDispatch("pan_raceinfo/btn_leaderboards"), 1);
  // The hook is cleared before the checks, since it captures this test's locals.
  SetMenuLoop(nullptr, nullptr);
  EXPECT_EQ(g_PlayMode, TPlayMode::kNone) << "the race was left first";
  EXPECT_EQ(screens, (std::vector<std::string>{"screen_leaderboards", "screen_leaderboards"}));
  EXPECT_EQ(rows, (std::vector<int>{2, 2}));
  EXPECT_EQ(service.Targets().size(), 2u) << "fetched on opening and on Refresh";
  EXPECT_EQ(gui::Text(gui::FindGadget("pan_leaderboard/lbl_time")), TLocale::getText("Your Time") + ": 01:01:500");
}
