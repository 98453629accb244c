// The tournament choice screen: medals of the chosen difficulty, and OK
// refused for a locked tournament.
#include "ui/tournament_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "platform/input.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "progress/tournament.h"
#include "shell/globals.h"
#include "shell/message_box.h"
#include "shell/startup_media.h"
#include "tests/support/gui_driver.h"
#include "tests/support/headless_window.h"
#include "tests/support/temp_dir.h"
#include "ui/gui_events.h"

namespace {

// Seven tournaments, one for each kind of state on "normal".
class TournamentScreensTest : public ::testing::Test {
protected:
  // The seven tournaments are written with no unlocks and two tracks each, then given states on
  // normal: -2 Super, -1 Locked, 1 Gold, 2 Silver, 3 Bronze, 5 Fifth. Open keeps the starting
  // database's value.
  void SetUp() override {
    ASSERT_TRUE(InstallStartingDatabase(temp_.Path() + "QB.db"));
    ASSERT_EQ(g_Database.Open(temp_.Path() + "QB.db", 1), 0);
    std::ofstream list(temp_.Path() + "Tournaments.ini");
    for (const char* name : {"Super", "Locked", "Open", "Gold", "Silver", "Bronze", "Fifth"}) {
      list << "name=" << name << "\nunlocks=\ntracks=2\nLazcon\nNarp\n";
    }
    list.close();
    TTournament::LoadTournaments(temp_.Path() + "Tournaments.ini");
    const std::vector<std::pair<const char*, int>> states = {{"Super", -2}, {"Locked", -1}, {"Gold", 1},
                                                             {"Silver", 2}, {"Bronze", 3},  {"Fifth", 5}};
    for (const auto& [name, state] : states) {
      g_Database.Query("UPDATE tournaments SET normal = ? WHERE name = ?", {std::int64_t{state}, std::string(name)});
    }
    LoadMedalImages();
    savedDifficulty_ = g_Difficulty;
    // Every test starts on the tournament choice screen.
    gui::SwitchScreen("screen_choosetournament");
  }
  void TearDown() override {
    SetMessageBoxFrame(nullptr);
    l_Tournaments.clear();
    g_Database.Close();
    g_Difficulty = savedDifficulty_;
  }
  gui::Gadget* Table() const { return gui::FindGadget("pan_choosetournament/tbl_tournaments"); }

  testsupport::HeadlessWindow window_{800, 600};
  testsupport::GuiDriver driver_;
  testsupport::TempDir temp_;
  int savedDifficulty_ = 0;
};

}  // namespace

// Difficulty 2 shows the normal column; column 1 holds the track count, 2 here.
TEST_F(TournamentScreensTest, TableShowsTheDifficultysMedals) {
  g_Difficulty = 2;
  SetUpTournamentTable();
  EXPECT_EQ(gui::ColumnHeading(Table(), 2), "normal");
  ASSERT_EQ(gui::RowCount(Table()), 7);
  EXPECT_EQ(gui::CellText(Table(), 0, 0), "Super");
  EXPECT_EQ(gui::CellText(Table(), 0, 1), "2");
  // -2 shows the Super picture, -1 the padlock, and 1 to 3 the three medals, while Open and 5 show
  // nothing.
  const std::vector<plat::ImagePtr> pictures = {img_Super, img_PadLock, nullptr, img_Gold,
                                                img_Silver, img_Bronze, nullptr};
  for (int row = 0; row < 7; ++row) {
    EXPECT_EQ(gui::CellImage(Table(), row, 2), pictures[static_cast<size_t>(row)]) << gui::CellText(Table(), row, 0);
  }
  // The first row starts selected.
  EXPECT_EQ(gui::SelectedRow(Table()), 0);

  // On hard the column is headed hard and stays empty, as only normal was given states.
  g_Difficulty = 3;
  SetUpTournamentTable();
  EXPECT_EQ(gui::ColumnHeading(Table(), 2), "hard");
  for (int row = 0; row < 7; ++row) {
    EXPECT_EQ(gui::CellImage(Table(), row, 2), nullptr) << "medals of normal only on normal";
  }
}

TEST_F(TournamentScreensTest, OkRefusesALockedTournament) {
  g_Difficulty = 2;
  SetUpTournamentTable();
  std::vector<std::string> notices;
  // Each frame of a message box records its text and answers it with Enter.
  SetMessageBoxFrame([&] {
    notices.push_back(gui::Text(gui::FindGadget("pan_messageboxfore/lbl_Description")));
    driver_.input().Key(13, true);
    driver_.input().Key(13, false);
    plat::PollSystem();
    gui::Refresh();
  });
  const auto clickOk = [&] {
    driver_.Frame();
    gui::FlushEvents();
    driver_.Click(gui::FindGadget("pan_choosetournament/btn_ok"));
    return ProcessGUIEvents();
  };

  // With no row selected, OK does nothing and raises no notice.
  gui::SelectRow(Table(), -1);
  EXPECT_EQ(clickOk(), 0);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_choosetournament") << "nothing without a selection";

  // The Locked row holds -1 on normal, so OK shows the locked notice and the screen stays.
  gui::SelectRow(Table(), 1);
  EXPECT_EQ(clickOk(), 0);
  EXPECT_EQ(notices, std::vector<std::string>{gui::LookupText("CMESSAGE_TOURNAMENTLOCKED")});
  EXPECT_EQ(gui::CurrentScreenName(), "screen_choosetournament");

  gui::SelectRow(Table(), 1);
  // Locked holds -1 only on normal, so on easy the same row passes on to the ship choice.
  g_Difficulty = 1;  // open on easy
  EXPECT_EQ(clickOk(), 0);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_chooseship");
  EXPECT_EQ(gui::RowCount(gui::FindGadget("pan_chooseship/tbl_ships")), 12) << "the ship table is filled";
  EXPECT_EQ(gui::SelectedRow(Table()), 1) << "the tournament stays chosen for the run";
  // Only the locked click raised a notice over the three clicks.
  EXPECT_EQ(notices.size(), 1u);
}
