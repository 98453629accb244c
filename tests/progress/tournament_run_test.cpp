// A tournament run race by race: standings after each race, settling after
// the last, and a race quit from the pause screen ending it all.
#include "ui/tournament_run.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "platform/input.h"
#include "progress/ship_stats.h"
#include "progress/sqliter.h"
#include "progress/tournament.h"
#include "race/car.h"
#include "session/race_engine_hook.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/menu_loop.h"
#include "shell/message_box.h"
#include "shell/music.h"
#include "shell/sound_channels.h"
#include "tests/progress/database_fixture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/gui_driver.h"
#include "tests/support/headless_window.h"
#include "track/track.h"

namespace {

// What the standings loop saw each time it ran.
struct Standings {
  // Value of g_RaceNumber at the moment the standings loop ran, so each entry shows which race it
  // followed.
  int race;
  // The last value handed to the menu loop's fireworks callback; it stays -1 when no such callback
  // was installed.
  int fireworks;
  std::string screen;
  // Defaulted equality lets EXPECT_EQ compare whole vectors of Standings field by field.
  bool operator==(const Standings&) const = default;
};

// "Cup" (four stock tracks) opens "Infra". The player flies ship 1; each race
// places the player as the script says and the other ships in the order of
// their ids around it (the roster's order is the grid's, which a race draws). A place of 0 quits the race from the pause screen.
class TournamentRunTest : public StartingDatabaseTest {
protected:
  // Builds a fresh two-tournament list, a track, a twelve-ship roster and the hooks, so that
  // RunTournament can run without a real race engine or user input.
  void SetUp() override {
    StartingDatabaseTest::SetUp();
    const std::string list = temp_.Path() + "Tournaments.ini";
    // Each block reads name, unlocks, a track count and then that many track lines: Cup has four
    // tracks and opens Infra, and Infra has one track and opens nothing.
    std::ofstream(list) << "name=Cup\nunlocks=Infra\ntracks=4\nLazcon\nNarp\nYuurot\nBabstar\n"
                        << "name=Infra\nunlocks=\ntracks=1\nNarp\n";
    TTournament::LoadTournaments(list);
    g_CurrentTrack = TTrack::Create();
    g_Race.track = g_CurrentTrack;
    // Ships 1 to 12 are each built from their own stored stats, so GUI rows and points exist for
    // all twelve.
    for (int id = 1; id <= 12; ++id) TCar::Create(g_Race, 0, id, ReadShipStats(id));
    TCar::SetHumanRacer(g_Race, 1);
    // These globals are shared by every test, so TearDown writes them back in this same index
    // order.
    saved_ = {g_RaceType, g_Difficulty, g_RaceNumber};
    // The quit case checks that RunScriptedRace's 0 is what remains after the run; TearDown
    // restores the saved value.
    g_RaceType = 2;
    // The tests read the "easy" column after settling, so this difficulty must be the one the run
    // settles under as easy.
    g_Difficulty = 1;

    // RunTournament takes the tournament from this table's selection; with row -1 selected it runs
    // nothing.
    gui::Gadget* table = gui::FindGadget("pan_choosetournament/tbl_tournaments");
    gui::ClearRows(table);
    gui::AddRow(table, {"Cup", "4"});
    gui::SelectRow(table, 0);

    // Every race the run starts calls RunScriptedRace instead of simulating one.
    SetRaceEngine([this] { RunScriptedRace(); });
    SetMusicFadeFrame([this] { clock_.Advance(20); });
    // The first argument, the fireworks callback, is null here, so lastFireworks_ stays -1 unless
    // a test installs its own. Returning 1 leaves the standings screen at once.
    SetMenuLoop(nullptr, [this] {
      standings_.push_back({g_RaceNumber, lastFireworks_, gui::CurrentScreenName()});
      return 1;  // Continue
    });
    // Notices: their text is noted and Enter closes them.
    SetMessageBoxFrame([this] {
      // Stores the displayed text rather than the key, which is why Notices() looks keys up before
      // comparing.
      notices_.push_back(gui::Text(gui::FindGadget("pan_messageboxfore/lbl_Description")));
      // Enter (13) is pressed and released, then input is polled and the GUI refreshed, so the
      // message box sees the key and closes instead of waiting forever.
      driver_.input().Key(13, true);
      driver_.input().Key(13, false);
      plat::PollSystem();
      gui::Refresh();
    });
  }
  void TearDown() override {
    // Hooks are cleared first, so nothing calls back into this fixture once it is destroyed.
    SetRaceEngine(nullptr);
    SetMusicFadeFrame(nullptr);
    SetMenuLoop(nullptr, nullptr);
    SetMessageBoxFrame(nullptr);
    chn_Music.reset();
    g_Race.cars.clear();
    g_CurrentTrack.reset();
    g_Race.track.reset();
    l_Tournaments.clear();
    g_RaceType = saved_[0];
    g_Difficulty = saved_[1];
    g_RaceNumber = saved_[2];
    StartingDatabaseTest::TearDown();
  }

  // Uses places_.at(races_.size()) to pick this race's scripted place. at() throws if the run
  // starts more races than the script lists.
  void RunScriptedRace() {
    const int place = places_.at(races_.size());
    races_.push_back(g_CurrentTrack->name);
    // Place 0 is a quit from the pause screen: the race type is set to 0 and no points are given.
    if (place == 0) {
      g_RaceType = 0;
      return;
    }
    int next = 1;
    // Computer ships take places in id order and skip the player's place. With place 2, ship 2
    // gets place 1, place 2 is skipped, ship 3 gets place 3, and so on up to ship 12 with place
    // 12.
    for (int id = 1; id <= 12; ++id) {
      const TCarPtr car = g_Race.ShipById(id);
      // Controller 1 marks the human ship set by SetHumanRacer.
      if (car->controller == 1) continue;
      if (next == place) ++next;
      car->pts += GetPositionPoints(next++);
    }
    g_Race.HumanShip()->pts += GetPositionPoints(place);
  }

  // Maps message keys to their looked-up text, because notices_ records what the message box
  // showed.
  std::vector<std::string> Notices(std::initializer_list<const char*> keys) const {
    std::vector<std::string> texts;
    for (const char* key : keys) texts.push_back(gui::LookupText(key));
    return texts;
  }

  testsupport::FakeClock clock_{1000000};
  testsupport::HeadlessWindow window_{800, 600};
  testsupport::GuiDriver driver_;
  std::vector<int> places_;
  std::vector<std::string> races_;
  std::vector<Standings> standings_;
  std::vector<std::string> notices_;
  // -1 shows that no fireworks value was ever received.
  int lastFireworks_ = -1;
  std::array<int, 3> saved_{};
};

}  // namespace

TEST_F(TournamentRunTest, EveryRaceWonIsSuperWithFireworks) {
  places_ = {1, 1, 1, 1};
  // Installs a fireworks callback this time, so each Standings entry carries the latest value
  // passed to it.
  SetMenuLoop([this](int fireworks) { lastFireworks_ = fireworks; }, [this] {
    standings_.push_back({g_RaceNumber, lastFireworks_, gui::CurrentScreenName()});
    return 1;
  });
  RunTournament();
  EXPECT_EQ(races_, (std::vector<std::string>{"Lazcon", "Narp", "Yuurot", "Babstar"}));
  const std::vector<Standings> expected = {{1, 0, "screen_tournamentinfo"},
                                           {2, 0, "screen_tournamentinfo"},
                                           {3, 0, "screen_tournamentinfo"},
                                           {4, 1, "screen_tournamentinfo"}};
  // Four wins give 40 points, the Super result.
  EXPECT_EQ(standings_, expected) << "fireworks only after the last race, which the player leads";
  EXPECT_EQ(notices_, Notices({"CMESSAGE_CONGRATSSUPER", "CMESSAGE_TOURNAMENTUNLOCKED", "CMESSAGE_SHIPSUNLOCKED"}));
  // Super is stored as -2. Infra opens on easy only and stays locked (-1) on normal.
  EXPECT_EQ(TournamentState("Cup", "easy"), -2);
  EXPECT_EQ(TournamentState("Infra", "easy"), 0);
  EXPECT_EQ(TournamentState("Infra", "normal"), -1);

  gui::Gadget* table = gui::FindGadget("pan_tournamentinfo/tbl_info");
  // One row per ship, with the player first on 40 points. Row r shows place r + 1, and points
  // never rise down the table.
  ASSERT_EQ(gui::RowCount(table), 12);
  EXPECT_EQ(gui::SelectedRow(table), 0);
  EXPECT_EQ(gui::CellText(table, 0, 0), "1");
  EXPECT_EQ(gui::CellText(table, 0, 1), g_Race.HumanShip()->name);
  EXPECT_EQ(gui::CellText(table, 0, 2), "40");
  for (int row = 1; row < 12; ++row) {
    EXPECT_EQ(gui::CellText(table, row, 0), std::to_string(row + 1));
    EXPECT_GE(std::stoi(gui::CellText(table, row - 1, 2)), std::stoi(gui::CellText(table, row, 2))) << "points order";
  }
  EXPECT_EQ(gui::Text(gui::FindGadget("pan_tournamentinfo/lbl_title")), TLocale::getText("Tournament") + " Cup");
}

TEST_F(TournamentRunTest, PointsDecideTheStanding) {
  struct Case {
    std::vector<int> places;
    int stored;
    const char* notice;
  };
  // 38 points still win; the runner-up on 34 is second. Fifth on points
  // every race: fifth.
  for (const Case& c : {Case{{1, 1, 1, 2}, 1, "CMESSAGE_CONGRATSGOLD"}, Case{{5, 5, 5, 5}, 5, "CMESSAGE_TOURNAMENTOVER"}}) {
    // Each case starts from an open, unplaced Cup with zero points, so the stored place reflects
    // only this run.
    g_Database.Query("UPDATE tournaments SET easy = 0 WHERE name = 'Cup'");
    TCar::ResetPointsAll(g_Race);
    places_ = c.places;
    races_.clear();
    notices_.clear();
    RunTournament();
    EXPECT_EQ(TournamentState("Cup", "easy"), c.stored);
    // Checked first so that front() is never read on an empty vector.
    ASSERT_FALSE(notices_.empty());
    EXPECT_EQ(notices_.front(), gui::LookupText(c.notice));
  }
}

TEST_F(TournamentRunTest, QuittingTheSecondRaceEndsItUnsettled) {
  // The 0 in second place quits at Narp, so the last two places are never read.
  places_ = {1, 0, 1, 1};
  RunTournament();
  EXPECT_EQ(races_, (std::vector<std::string>{"Lazcon", "Narp"})) << "the remaining races are skipped";
  ASSERT_EQ(standings_.size(), 1u) << "standings after the first race only";
  EXPECT_EQ(standings_[0].race, 1);
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(TournamentState("Cup", "easy"), 0);
  EXPECT_EQ(TournamentState("Infra", "easy"), -1);
  // The quit's 0 is still set when the run returns; TearDown restores the saved value.
  EXPECT_EQ(g_RaceType, 0);
}

TEST_F(TournamentRunTest, ATrackThatFailsToLoadEndsItWithNothingAwarded) {
  // The same list, with an unloadable second track and three tracks in Cup. It is reloaded before
  // the run.
  std::ofstream(temp_.Path() + "Tournaments.ini") << "name=Cup\nunlocks=Infra\ntracks=3\nLazcon\nNo_Such_Track\nNarp\n"
                                                  << "name=Infra\nunlocks=\ntracks=1\nNarp\n";
  TTournament::LoadTournaments(temp_.Path() + "Tournaments.ini");
  places_ = {1, 1, 1};
  RunTournament();
  EXPECT_EQ(races_, std::vector<std::string>{"Lazcon"}) << "no race after the missing track";
  ASSERT_EQ(standings_.size(), 1u);
  EXPECT_EQ(notices_, Notices({"CMESSAGE_TOURNAMENTTRACKFAILED"}));
  EXPECT_EQ(TournamentState("Cup", "easy"), 0);
  EXPECT_EQ(TournamentState("Infra", "easy"), -1);
}

TEST_F(TournamentRunTest, NothingRunsWithoutAChosenTournament) {
  // Clearing the selection (-1) leaves no tournament to run.
  gui::SelectRow(gui::FindGadget("pan_choosetournament/tbl_tournaments"), -1);
  places_ = {1, 1, 1, 1};
  RunTournament();
  EXPECT_TRUE(races_.empty());
  EXPECT_TRUE(standings_.empty());
}
