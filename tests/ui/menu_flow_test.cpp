// The walk from the start screen to a race and back, clicked through the
// real skin and the one event dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/difficulty.h"
#include "gui/gui.h"
#include "race/car.h"
#include "race/race_step.h"
#include "session/race_engine_hook.h"
#include "session/race_session.h"
#include "session/track_load.h"
#include "shell/globals.h"
#include "shell/music.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "tests/ui/ui_fixture.h"
#include "track/track.h"
#include "track/track_store.h"
#include "ui/gui_events.h"
#include "ui/menu_flow.h"
#include "ui/ship_table.h"
#include "ui/track_table.h"

namespace {

std::vector<std::string> Column(const char* table, int column) {
  const gui::Gadget* t = gui::FindGadget(table);
  std::vector<std::string> cells;
  for (int row = 0; row < gui::RowCount(t); ++row) cells.push_back(gui::CellText(t, row, column));
  return cells;
}

// Saves Lazcon under another name, without its checkpoint lines when asked.
void SaveLazconAs(const std::string& name, bool withCheckpoints) {
  TTrack track = *TTrack::Create();
  ASSERT_TRUE(LoadTrack(track, "Lazcon", 0));
  if (!withCheckpoints) track.l_waylines.clear();
  ASSERT_EQ(SaveTrack(track, name, [](const std::string&) {}), 1);
}

}  // namespace

class MenuFlowTest : public UiTest {
protected:
  // Clicks into the table, then walks to the row with the keys (each move
  // is a choice of its own, dispatched at once).
  void ChooseRow(const char* path, int row) {
    gui::Gadget* table = gui::FindGadget(path);
    driver_.Frame();
    gui::FlushEvents();
    driver_.ClickAt(gui::ScreenX(table) + 40, gui::ScreenY(table) + 60);
    driver_.Tap(36);  // Home
    ProcessGUIEvents();
    for (int i = 0; i < row; ++i) {
      driver_.Tap(40);  // cursor down
      ProcessGUIEvents();
    }
    ASSERT_EQ(gui::SelectedRow(table), row) << path;
  }
};

TEST_F(MenuFlowTest, StartToRaceAndBack) {
  SaveLazconAs("Lazcon", true);   // a saved track named like a stock one
  SaveLazconAs("Bare", false);
  AnswerMessageBoxes();
  struct Raced {
    std::string track;
    int laps = 0, human = 0, raceType = 0;
  } raced;
  int races = 0;
  SetRaceEngine([&] {
    ++races;
    raced = {g_CurrentTrack->name, g_Race.totallaps, g_Race.HumanShip()->id, g_RaceType};
  });
  g_Laps = 7;

  ASSERT_TRUE(gui::SwitchScreen("screen_start"));
  EXPECT_EQ(ClickAndDispatch("pan_start/btn_quickrace"), 0);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_chooseracetype");
  EXPECT_EQ(ClickAndDispatch("pan_chooseracetype/btn_normalrace"), 0);
  EXPECT_EQ(g_RaceType, 1);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_choosedifficulty");
  EXPECT_EQ(ClickAndDispatch("pan_choosedifficulty/btn_hard"), 0);
  EXPECT_EQ(g_Difficulty, 3);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_choosetrack");

  // Tournament tracks first, then the saved ones; a saved file under a
  // stock name is not listed again, as the stock track is the one raced.
  EXPECT_EQ(Column("pan_choosetrack/tbl_tracks", 0),
            (std::vector<std::string>{"Lazcon", "Narp", "Yuurot", "Babstar", "Bare"}));
  EXPECT_EQ(g_CurrentTrack->name, "Lazcon") << "the first row is loaded for the preview";

  // Choosing a row loads it; a track without checkpoint lines is refused
  // with a notice that names it, and the screen stays.
  ChooseRow("pan_choosetrack/tbl_tracks", 4);
  EXPECT_EQ(g_CurrentTrack->name, "Bare");
  EXPECT_TRUE(g_CurrentTrack->l_waylines.empty());
  EXPECT_EQ(ClickAndDispatch("pan_choosetrack/btn_ok"), 0);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_NE(notices_[0].find("\"Bare\" has no checkpoint lines"), std::string::npos) << notices_[0];
  EXPECT_EQ(gui::CurrentScreenName(), "screen_choosetrack");

  ChooseRow("pan_choosetrack/tbl_tracks", 1);
  EXPECT_EQ(g_CurrentTrack->name, "Narp");
  EXPECT_EQ(ClickAndDispatch("pan_choosetrack/btn_ok"), 0);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_chooseship");

  // The team with its ratings as stored; ships 4 to 12 start locked.
  EXPECT_EQ(Column("pan_chooseship/tbl_ships", 0).size(), 12u);
  EXPECT_EQ(Column("pan_chooseship/tbl_ships", 0)[1], "Sting");
  EXPECT_EQ(Column("pan_chooseship/tbl_ships", 1)[0], "3.0");
  EXPECT_EQ(gui::SelectedRow(gui::FindGadget("pan_chooseship/tbl_ships")), 0);

  // A locked ship is refused with a notice; nothing races.
  notices_.clear();
  ChooseRow("pan_chooseship/tbl_ships", 3);
  EXPECT_EQ(ClickAndDispatch("pan_chooseship/btn_ok"), 0);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_chooseship");
  EXPECT_EQ(races, 0);

  // No row chosen: nothing at all.
  gui::SelectRow(gui::FindGadget("pan_chooseship/tbl_ships"), -1);
  EXPECT_EQ(ClickAndDispatch("pan_chooseship/btn_ok"), 0);
  EXPECT_EQ(races, 0);
  EXPECT_EQ(notices_.size(), 1u);

  ChooseRow("pan_chooseship/tbl_ships", 2);
  EXPECT_EQ(ClickAndDispatch("pan_chooseship/btn_ok"), 0);
  EXPECT_EQ(races, 1);
  EXPECT_EQ(raced.track, "Narp");
  EXPECT_EQ(raced.laps, 7);
  EXPECT_EQ(raced.human, 3) << "Gecko, the third row";
  EXPECT_EQ(raced.raceType, 1);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_start");
}

TEST_F(MenuFlowTest, RaceTypesDifficultiesAndTheLeaderboardButton) {
  struct Case {
    const char* start;
    const char* type;  // nullptr for the tournament, which has none
    int raceType;
    bool leaderboard;
  };
  const gui::Gadget* leaderboard = gui::FindGadget("pan_raceinfo/btn_leaderboards");
  for (const Case& c : {Case{"pan_start/btn_quickrace", "pan_chooseracetype/btn_eliminator", 3, false},
                        Case{"pan_start/btn_quickrace", "pan_chooseracetype/btn_normalrace", 1, true},
                        Case{"pan_start/btn_quickrace", "pan_chooseracetype/btn_survival", 4, false},
                        Case{"pan_start/btn_tournament", nullptr, 2, true}}) {
    ASSERT_TRUE(gui::SwitchScreen("screen_start"));
    ClickAndDispatch(c.start);
    if (c.type) ClickAndDispatch(c.type);
    EXPECT_EQ(g_RaceType, c.raceType) << c.start;
    EXPECT_EQ(gui::IsVisible(leaderboard), c.leaderboard) << c.raceType;
    EXPECT_EQ(gui::CurrentScreenName(), "screen_choosedifficulty");
    ClickAndDispatch("pan_choosedifficulty/btn_normal");
    EXPECT_EQ(g_Difficulty, 2);
    EXPECT_EQ(gui::CurrentScreenName(), c.raceType == 2 ? "screen_choosetournament" : "screen_choosetrack");
  }

  for (const auto& [difficulty, name] : {std::pair{1, "easy"}, {2, "normal"}, {3, "hard"}, {0, ""}, {4, ""}}) {
    g_Difficulty = difficulty;
    EXPECT_EQ(DifficultyName(), name) << difficulty;
  }
}

// The race's music: the race tune is cued silent over the countdown, sounds
// from "GO!" and the title tune returns with the start screen.
TEST_F(MenuFlowTest, RaceTuneFromTheStartTitleTuneAfter) {
  InitAudio();  // OpenAL's silent output in the tests
  g_MusicVolume = 0;  // fades end after one frame
  g_MusicHistory = {0, 0, 0, 0};
  PlayMusic(-1);
  ASSERT_TRUE(chn_Music);
  ASSERT_TRUE(chn_Music->Playing());
  g_RaceType = 1;
  SetUpTrackTable(TournamentTrackNames());
  SetUpShipTable();

  for (int race = 1; race <= 2; ++race) {
    int tuneInRace = 0;
    bool soundingOnTheGrid = true;
    bool soundingAfterGo = false;
    SetRaceEngine([&] {
      tuneInRace = g_MusicHistory[0];
      soundingOnTheGrid = chn_Music && chn_Music->Playing();
      // The countdown's updates, from the first one to the start signal.
      const int start = g_GameClock + 1000;  // a grid start time of 0 reads as "not yet"
      for (const int after : {0, 3001, 4001, 5001, 6001}) {
        g_Race.clock = start + after - g_UpdateStep;
        PlayRaceEvents(g_Race, StepRace({}));
      }
      soundingAfterGo = chn_Music && chn_Music->Playing();
    });
    ASSERT_TRUE(ShipChosen()) << "race " << race;
    EXPECT_GE(tuneInRace, 1) << "race " << race;
    EXPECT_FALSE(soundingOnTheGrid) << "race " << race << ": silent over the countdown";
    EXPECT_TRUE(soundingAfterGo) << "race " << race << ": the race tune starts with GO!";
    EXPECT_EQ(g_MusicHistory[0], -1) << "race " << race << ": the title tune is back";
    ASSERT_TRUE(chn_Music);
    EXPECT_TRUE(chn_Music->Playing()) << "race " << race;
    EXPECT_EQ(gui::CurrentScreenName(), "screen_start");
  }

  chn_Music.reset();
  chn_Effect1.reset();
  chn_Effect2.reset();
  chn_Effect3.reset();
  chn_Effect4.reset();
  g_MusicVolume = 1;
}
