/*
 * Builds and takes down the world every UiTest shares. SetUp loads the English texts and key
 * names, points the save folder at a temporary folder holding the starting database and a Tracks
 * folder, makes the track and twelve ships, and loads one tournament. TearDown clears the hooks
 * and globals that SetUp or a test may have set, restores the save folder and resets g_Keys.
 * ClickAndDispatch and AnswerMessageBoxes drive the screens through the real dispatcher.
 */
#include "tests/ui/ui_fixture.h"

#include <filesystem>
#include <fstream>

#include "fx/screen_message.h"
#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "platform/input.h"
#include "progress/ship_stats.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "progress/tournament.h"
#include "race/car.h"
#include "session/play_mode.h"
#include "session/race_engine_hook.h"
#include "shell/controls.h"
#include "shell/globals.h"
#include "shell/language_file.h"
#include "shell/locale.h"
#include "shell/menu_loop.h"
#include "shell/message_box.h"
#include "track/track.h"
#include "ui/gui_events.h"

void UiTest::SetUp() {
  LoadLanguageFile("Languages/QB.blf");
  TLocale::SetCurrentLocale("en");
  // Set after the locale, so gadget text is looked up in English.
  gui::SetTextLookup([](const std::string& key) { return TLocale::getText(key); });
  FillKeyNames();
  savedSaveDir_ = g_SaveDir;
  g_SaveDir = temp_.Path();
  std::filesystem::create_directories(temp_.Path() + "Tracks");
  ASSERT_TRUE(InstallStartingDatabase(temp_.Path() + "QB.db"));
  ASSERT_EQ(g_Database.Open(temp_.Path() + "QB.db", 1), 0);
  g_CurrentTrack = TTrack::Create();
  g_Race.track = g_CurrentTrack;
  g_PlayMode = TPlayMode::kNone;
  // Twelve cars, ids 1 to 12, each with that ship's stats.
  for (int id = 1; id <= 12; ++id) TCar::Create(g_Race, 0, id, ReadShipStats(id));
  g_RaceType = 0;
  g_Difficulty = 1;
  // One tournament over the four stock circuits heads the track table.
  std::ofstream(temp_.Path() + "Tournaments.ini") << "name=Cup\nunlocks=\ntracks=4\nLazcon\nNarp\nYuurot\nBabstar\n";
  TTournament::LoadTournaments(temp_.Path() + "Tournaments.ini");
}

void UiTest::TearDown() {
  l_Tournaments.clear();
  SetMessageBoxFrame(nullptr);
  gui::SetTextLookup(nullptr);
  SetMenuLoop(nullptr, nullptr);
  SetRaceEngine(nullptr);
  TScreenMessage::ClearAll();
  g_Race.cars.clear();
  g_CurrentTrack.reset();
  g_Race.track.reset();
  g_Database.Close();
  g_SaveDir = savedSaveDir_;
  // g_Keys is put back to fixed bindings rather than a saved copy, so one test's captures never
  // reach the next.
  g_Keys = {37, 39, 38, 40, 27, 32, 160};
}

int UiTest::ClickAndDispatch(const char* path) {
  gui::Gadget* g = gui::FindGadget(path);
  EXPECT_NE(g, nullptr) << path;
  // A hidden gadget fails the test here instead of taking a click it could not get on screen.
  EXPECT_TRUE(gui::IsVisible(g)) << path;
  driver_.Frame();
  gui::FlushEvents();
  driver_.Click(g);
  return ProcessGUIEvents();
}

void UiTest::AnswerMessageBoxes() {
  const testsupport::InputEvents& input = driver_.input();
  // The hook captures this fixture, so TearDown clears it before the fixture goes.
  SetMessageBoxFrame([this, &input] {
    notices_.push_back(gui::Text(gui::FindGadget("pan_messageboxfore/lbl_Description")));
    input.Key(13, true);
    input.Key(13, false);
    plat::PollSystem();
    gui::Refresh();
  });
}
