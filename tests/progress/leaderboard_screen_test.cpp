// The leaderboard screen against a small service on loopback: the list,
// the upload, names and track names arriving intact, and the screen drawing
// on while it waits.
#include "ui/leaderboard_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "progress/leaderboard_client.h"
#include "race/car.h"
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

constexpr const char* kList = "/leaderboards/qb_leaderboard.php";
constexpr const char* kSubmit = "/leaderboards/qb_submittime.php";
constexpr const char* kWord = "testwords";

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
    gui::SwitchScreen("screen_leaderboards");
  }
  void TearDown() override {
    SetMenuLoop(nullptr, nullptr);
    g_Race.cars.clear();
    g_CurrentTrack.reset();
    g_Race.track.reset();
  }

  gui::Gadget* Table() const { return gui::FindGadget("pan_leaderboard/tbl_leaderboard"); }
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < gui::RowCount(Table()); ++r) {
      rows.push_back({gui::CellText(Table(), r, 0), gui::CellText(Table(), r, 1), gui::CellText(Table(), r, 2)});
    }
    return rows;
  }
  // Uploads under the typed name; the notices given.
  std::vector<std::string> Submit(const std::string& typed) {
    std::vector<std::string> notices;
    SubmitLapTime([&] { return std::optional<std::string>(typed); },
                  [&](const std::string& key) { notices.push_back(key); });
    return notices;
  }
  std::vector<std::string> SubmitTargets() const {
    std::vector<std::string> found;
    for (const std::string& t : service_.Targets()) {
      if (t.rfind(kSubmit, 0) == 0) found.push_back(t);
    }
    return found;
  }

  testsupport::HeadlessWindow window_{800, 600};
  testsupport::GuiDriver driver_;
  testsupport::HttpResponder service_;
  testsupport::ScopedLeaderboardSettings settings_{service_.BaseUrl(), kWord};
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
  EXPECT_EQ(service_.Targets().back(), std::string(kList) + "?trackname=Big%20Loop");
}

TEST_F(LeaderboardScreenTest, NoServiceShowsCannotConnect) {
  testsupport::ScopedLeaderboardSettings nowhere("http://127.0.0.1:1", kWord);
  EXPECT_EQ(RetrieveLeaderboard("Ann"), 0);
  EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{{"", TLocale::getText("CMESSAGE_CANNOTCONNECT"), ""}}));
  EXPECT_EQ(Submit("Ann"), std::vector<std::string>{"CMESSAGE_LEADERBOARDNOTSUBMITTED"});
}

// The frames go on while the service takes its time, showing a row that
// says so; clicks made meanwhile start nothing.
TEST_F(LeaderboardScreenTest, DrawsWhileWaiting) {
  service_.SetReply(kList, "Ann,61000,");
  service_.SetDelay(300);
  std::vector<std::string> seen;
  SetMenuLoop(
      [&](int) {
        seen.push_back(gui::CellText(Table(), 0, 1));
        driver_.Click(gui::FindGadget("pan_leaderboard/btn_refresh"));
      },
      nullptr);
  EXPECT_EQ(RetrieveLeaderboard(""), 1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), TLocale::getText("CMESSAGE_CONNECTING"));
  gui::Event event;
  EXPECT_FALSE(gui::PollEvent(event)) << "the clicks were dropped";
  EXPECT_EQ(service_.Targets().size(), 1u);
}

TEST_F(LeaderboardScreenTest, UploadNames) {
  service_.SetReply(kSubmit, "Time submitted!");
  service_.SetReply(kList, "Ann,60000,A&B #1,61000,");

  EXPECT_EQ(Submit("A"), std::vector<std::string>{"CMESSAGE_NAMETOOSHORT"});
  EXPECT_TRUE(service_.Targets().empty()) << "nothing is sent for a one-letter name";

  // The name arrives as typed; the list is fetched again with the
  // player's row selected.
  EXPECT_EQ(Submit("A&B #1"), std::vector<std::string>{"CMESSAGE_LEADERBOARDSUBMITTED"});
  ASSERT_EQ(SubmitTargets().size(), 1u);
  const std::string sent = SubmitTargets()[0];
  EXPECT_EQ(testsupport::QueryValue(sent, "driver"), "A&B #1");
  EXPECT_EQ(testsupport::QueryValue(sent, "trackname"), "Big Loop");
  EXPECT_NE(sent.find("trackname=Big%20Loop"), std::string::npos);
  EXPECT_EQ(testsupport::QueryValue(sent, "laptime"), "61000");
  EXPECT_EQ(testsupport::QueryValue(sent, "mdfive"), SubmitDigest("A&B #1", "Big Loop", 61000, kWord));
  EXPECT_EQ(gui::SelectedRow(Table()), 1);

  // Twenty letters are cut to twelve; a race not finished sends 0.
  human_->racefinishtime = 0;
  Submit("ABCDEFGHIJKLMNOPQRST");
  ASSERT_EQ(SubmitTargets().size(), 2u);
  EXPECT_EQ(testsupport::QueryValue(SubmitTargets()[1], "driver"), "ABCDEFGHIJKL");
  EXPECT_EQ(testsupport::QueryValue(SubmitTargets()[1], "laptime"), "0");
  EXPECT_EQ(testsupport::QueryValue(SubmitTargets()[1], "mdfive"), SubmitDigest("ABCDEFGHIJKL", "Big Loop", 0, kWord));
}

TEST_F(LeaderboardScreenTest, UploadReplies) {
  struct Case {
    const char* what;
    std::string submitReply, listReply;
    std::vector<std::string> notices;
  };
  const Case cases[] = {
      {"taken", "Time submitted!", "Ann,61000,", {"CMESSAGE_LEADERBOARDSUBMITTED"}},
      {"taken, but the list ends without its comma", "Time submitted!", "Ann,61000", {}},
      {"refused", "Wrong digest", "Ann,61000,", {"CMESSAGE_LEADERBOARDNOTSUBMITTED"}},
      {"empty reply", "", "Ann,61000,", {"CMESSAGE_LEADERBOARDNOTSUBMITTED"}},
  };
  for (const Case& c : cases) {
    service_.SetReply(kSubmit, c.submitReply);
    service_.SetReply(kList, c.listReply);
    EXPECT_EQ(Submit("Ann"), c.notices) << c.what;
  }
}

// The log shows the submission's address, but neither the word nor the
// digest made with it.
TEST_F(LeaderboardScreenTest, LogKeepsTheSecretOut) {
  service_.SetReply(kSubmit, "Time submitted!");
  service_.SetReply(kList, "Ann,61000,");
  testsupport::TempDir logDir;
  SetLogFilePath(logDir.Path() + "test.log");
  std::string log;
  LogEnable(1, [&](const std::string& line) { log += line; });
  Submit("Ann");
  LogEnable(0);
  EXPECT_NE(log.find("qb_submittime.php?driver=Ann&trackname=Big%20Loop&laptime=61000"), std::string::npos) << log;
  EXPECT_EQ(log.find(kWord), std::string::npos) << log;
  EXPECT_EQ(log.find(SubmitDigest("Ann", "Big Loop", 61000, kWord)), std::string::npos) << log;
}
