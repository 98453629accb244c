// The track editor's update, menu actions and history, driven with input
// pushed through the platform, on the real skin.
#include <gtest/gtest.h>

#include <vector>

#include "common/camera.h"
#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "platform/files.h"
#include "platform/input.h"
#include "race/ghost_file.h"
#include "session/play_mode.h"
#include "session/track_load.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "tests/support/gui_driver.h"
#include "tests/support/headless_window.h"
#include "tests/support/temp_dir.h"
#include "track/track.h"
#include "track/track_store.h"
#include "ui/editor_screen.h"
#include "ui/editor_state.h"
#include "ui/editor_tools.h"
#include "ui/editor_update.h"

namespace {

enum Vk { kVkControl = 17, kVkDelete = 46, kVkLeftShift = 160, kVkLeftControl = 162 };
constexpr int kWideCorner = 2;  // Track_3.png, 2x2

class EditorTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(window_.Ok());
    saved_ = {g_SaveDir, g_ScreenW, g_ScreenH};
    g_SaveDir = temp_.Path();
    g_ScreenW = 800;
    g_ScreenH = 600;
    ASSERT_TRUE(plat::CreateDir(g_SaveDir + "Tracks"));
    g_CurrentTrack = std::make_shared<TTrack>();
    g_CurrentTrack->tileset = TTileSet::Create();
    g_EditingTrack = true;
    g_PlayMode = TPlayMode::kEditing;
    g_CameraX = g_CameraY = 0;
    TheEditor() = EditorState{};
  }
  void TearDown() override {
    driver_.input().ReleaseAllKeys();
    std::tie(g_SaveDir, g_ScreenW, g_ScreenH) = saved_;
    g_CurrentTrack.reset();
    TheEditor() = EditorState{};
  }
  TTrack& Track() { return *g_CurrentTrack; }
  EditorView& View() { return TheEditor().view; }
  EditHistory& History() { return TheEditor().history; }
  // One update with a click of `button` at (x, y) and the keys held.
  void ClickUpdate(int button, int x, int y, std::initializer_list<int> held = {}) {
    for (const int vk : held) driver_.input().Key(vk, true);
    driver_.input().MouseButton(button, true, x, y);
    driver_.input().MouseButton(button, false, x, y);
    plat::PollSystem();
    EditorUpdate();
    for (const int vk : held) driver_.input().Key(vk, false);
    plat::PollSystem();
  }
  void KeyUpdate(int vk, std::initializer_list<int> held = {}) {
    for (const int k : held) driver_.input().Key(k, true);
    driver_.input().Key(vk, true);
    driver_.input().Key(vk, false);
    plat::PollSystem();
    EditorUpdate();
    for (const int k : held) driver_.input().Key(k, false);
    plat::PollSystem();
  }

  testsupport::HeadlessWindow window_{800, 600};
  testsupport::GuiDriver driver_;
  testsupport::TempDir temp_;
  std::tuple<std::string, int, int> saved_;
};

// Tiles and pads each keep their own rotation: right clicks turn pads by 15
// (left with Shift) and tiles by 90, each wrapping round, and turning pads
// never turns the next tile.
TEST_F(EditorTest, TilesAndPadsTurnEachOnTheirOwn) {
  View().layer = 3;
  View().padrot = 360;
  ClickUpdate(2, 100, 100);
  EXPECT_EQ(View().padrot, 0);
  ClickUpdate(2, 100, 100, {kVkLeftShift});
  EXPECT_EQ(View().padrot, 360);
  View().padrot = 30;
  ClickUpdate(2, 100, 100);
  EXPECT_EQ(View().padrot, 45);

  View().layer = 2;
  View().palette.selected = 9;  // a starting-grid tile
  ClickUpdate(1, 10, 10);
  EXPECT_EQ(Track().tile_level[1][0][0].rotation, 0) << "the pads' 45 degrees must not turn a tile";
  for (const int expected : {90, 180, 270, 0}) {
    ClickUpdate(2, 100, 100);
    EXPECT_EQ(View().tilerot, expected);
  }
  EXPECT_EQ(View().padrot, 45);
}

TEST_F(EditorTest, KeysChooseRacingLinesAndClearLayers) {
  KeyUpdate('4');
  EXPECT_EQ(View().racingline, 4);
  KeyUpdate('0');
  EXPECT_EQ(View().racingline, 0);

  View().layer = 3;
  View().palette.selected = 1;
  ClickUpdate(1, 100, 70);
  ClickUpdate(1, 300, 70);
  ASSERT_EQ(Track().l_objects.size(), 2u);
  KeyUpdate(kVkDelete);
  EXPECT_EQ(Track().l_objects.size(), 2u) << "Delete alone keeps the pads";
  ClickUpdate(1, 290, 60, {kVkLeftControl});
  ASSERT_EQ(Track().l_objects.size(), 1u) << "Ctrl + click deletes the nearest pad";
  EXPECT_EQ(Track().l_objects[0]->parentx, 96);
  KeyUpdate(kVkDelete, {kVkLeftControl});
  EXPECT_TRUE(Track().l_objects.empty());

  View().layer = 4;
  for (const int x : {10, 20, 30}) ClickUpdate(1, x, 100);
  ASSERT_EQ(Track().l_waylines.size(), 2u);
  ClickUpdate(2, 100, 100);
  EXPECT_EQ(Track().l_waylines.size(), 1u);
  KeyUpdate(kVkDelete);
  EXPECT_TRUE(Track().l_waylines.empty());
}

// A click in the palette column is the palette's, not the track's.
TEST_F(EditorTest, ClicksOverThePaletteLayNothing) {
  View().layer = 2;
  ClickUpdate(1, 780, 200);
  for (const auto& column : Track().tile_level[1])
    for (const TTileData& cell : column) EXPECT_EQ(cell, TTileData{});
  View().layer = 5;
  ClickUpdate(1, 780, 200);
  EXPECT_EQ(Track().l_waypoints[0].size(), 1u) << "lines are drawn up to the screen's edge";
}

TEST_F(EditorTest, SaveNamesAndUnsafeNamesRefused) {
  EXPECT_EQ(EditorSaveName(""), "Track_0");
  EXPECT_EQ(EditorSaveName("Loop.trk"), "Loop");
  EXPECT_EQ(EditorSaveName("Loop.trk.trk"), "Loop.trk");
  EXPECT_EQ(EditorSaveName("Loop"), "Loop");

  // A track good enough to save without notices: the stock Test_Track.
  ASSERT_TRUE(LoadTrack(Track(), "Test_Track", 0));
  gui::Gadget* field = gui::FindGadget("pan_editorsavetrack/txt_name");
  ASSERT_NE(field, nullptr);
  for (const auto& [typed, file] : {std::pair{"", "Track_0.trk"}, {"Loop.trk", "Loop.trk"}}) {
    gui::SetText(field, typed);
    EXPECT_TRUE(SaveEditedTrack()) << typed;
    EXPECT_TRUE(plat::FileExists(g_SaveDir + "Tracks/" + file)) << typed;
    EXPECT_FALSE(plat::FileExists(g_SaveDir + "Tracks/" + file + ".trk")) << typed;
  }
  EXPECT_EQ(gui::Text(field), "Loop");
  gui::Gadget* table = gui::FindGadget("pan_editorloadtrack/tbl_load");
  EXPECT_EQ(gui::RowCount(table), 2);

  // The refusal's notice is answered with Enter.
  for (const char* typed : {"../Escape", "a/b", "x\\y"}) {
    gui::SetText(field, typed);
    driver_.input().Key(13, true);
    driver_.input().Key(13, false);
    EXPECT_FALSE(SaveEditedTrack()) << typed;
  }
  EXPECT_EQ(plat::ListDir(g_SaveDir + "Tracks").size(), 2u);
  EXPECT_EQ(plat::ListDir(g_SaveDir).size(), 1u) << "nothing written beside the Tracks folder";
}

// Undo goes back through every edit to the loaded track, whose file it
// then saves byte for byte; redo comes forward again; a new edit drops what
// was undone.
TEST_F(EditorTest, UndoBackToTheLoadedTrackSavesTheSameFile) {
  ASSERT_TRUE(plat::CopyFile("incbin::Inc/Tracks/Narp.trk", g_SaveDir + "Tracks/Mine.trk"));
  ASSERT_TRUE(LoadTrack(Track(), "Mine", 0));
  History().Reset(Track());
  g_CameraX = g_CameraY = 0;  // loading opened the view on the track's first cells
  const auto original = plat::ReadBinaryFile(g_SaveDir + "Tracks/Mine.trk");

  View().palette.selected = kWideCorner;
  View().layer = 2;
  ClickUpdate(1, 100, 100);
  View().layer = 7;
  ClickUpdate(1, 200, 200);
  ClickUpdate(2, 0, 0);
  ClickUpdate(2, 0, 0);
  StepTrackColour();
  // The corner lies off Narp's road: its lines are derived again, which
  // brings back the wall point just removed (the report is answered with Enter).
  driver_.input().Key(13, true);
  driver_.input().Key(13, false);
  DeriveEditorLines();
  int undone = 0;
  while (History().Undo(Track())) ++undone;
  EXPECT_EQ(undone, 6);
  ASSERT_EQ(SaveTrack(Track(), "Mine", [](const std::string& notice) { ADD_FAILURE() << notice; }), 1);
  EXPECT_TRUE(plat::ReadBinaryFile(g_SaveDir + "Tracks/Mine.trk") == original);

  EXPECT_TRUE(History().Redo(Track()));
  EXPECT_EQ(Track().tile_level[1][0][0].id, kWideCorner);
  View().layer = 6;
  ClickUpdate(1, 50, 50);
  EXPECT_FALSE(History().Redo(Track()));
  KeyUpdate('Z', {kVkControl});
  KeyUpdate('Z', {kVkControl});
  EXPECT_EQ(Track().tile_level[1][0][0], (TTileData{-1, 0, -1, -1, 0}));
  KeyUpdate('Y', {kVkControl});
  EXPECT_EQ(Track().tile_level[1][0][0].id, kWideCorner);
}

// A saved change to a track forgets its ghost lap, which would fly the old
// layout; saving the track unchanged keeps it.
TEST_F(EditorTest, ChangingATrackForgetsItsGhost) {
  ASSERT_TRUE(LoadTrack(Track(), "Test_Track", 0));
  gui::SetText(gui::FindGadget("pan_editorsavetrack/txt_name"), "Loop");
  ASSERT_TRUE(SaveEditedTrack());
  const std::string ghost = GhostPath("Loop");
  ASSERT_FALSE(ghost.empty());
  plat::CreateDir(g_SaveDir + "Ghosts");
  ASSERT_TRUE(plat::WriteBinaryFile(ghost, {1, 2, 3}));

  EXPECT_TRUE(SaveEditedTrack());
  EXPECT_TRUE(plat::FileExists(ghost)) << "saved unchanged";
  StepTrackColour();
  EXPECT_TRUE(SaveEditedTrack());
  EXPECT_FALSE(plat::FileExists(ghost)) << "saved changed";
}

// The history keeps the newest steps only; the oldest are forgotten.
TEST_F(EditorTest, UndoReachesBackALimitedNumberOfSteps) {
  ASSERT_TRUE(LoadTrack(Track(), "Narp", 0));
  History().Reset(Track());
  std::vector<int> colours;
  for (size_t i = 0; i < EditHistory::kMaxUndoSteps + 20; ++i) {
    StepTrackColour();
    colours.push_back(Track().i_Colour);
  }
  size_t undone = 0;
  while (History().Undo(Track())) ++undone;
  EXPECT_EQ(undone, EditHistory::kMaxUndoSteps);
  EXPECT_EQ(Track().i_Colour, colours[colours.size() - 1 - EditHistory::kMaxUndoSteps]);
}

// Every finding of the check and every reason lines cannot be derived has
// its own words in every shipped language.
TEST_F(EditorTest, ReportsAreWordedInEveryLanguage) {
  TLocale::texts.clear();
  TLocale::SetDefaultLocale("en");
  TLocale::LoadFromBLF("Languages/QB.blf");
  gui::SetTextLookup([](const std::string& key) { return TLocale::getText(key); });
  using Kind = trackbuild::Finding::Kind;
  std::vector<trackbuild::Finding> findings;
  for (int k = static_cast<int>(Kind::kGrid); k <= static_cast<int>(Kind::kPadOffRoad); ++k) {
    trackbuild::Finding f;
    f.kind = static_cast<Kind>(k);
    f.line = 3;
    f.x = 700;
    f.y = 300;
    findings.push_back(f);
  }
  for (const char* lang : {"en", "de", "fr", "es"}) {
    TLocale::SetCurrentLocale(lang);
    for (const auto& f : findings) {
      const std::string text = CheckReport({f});
      EXPECT_EQ(text.find('@'), std::string::npos) << lang << ": " << text;
      EXPECT_EQ(text.find('$'), std::string::npos) << lang << ": " << text;
    }
    for (int k = 0; k <= static_cast<int>(trackbuild::RouteFault::Kind::kPitUnpaired); ++k) {
      const std::string text = RouteFaultText({static_cast<trackbuild::RouteFault::Kind>(k), 4, 5});
      EXPECT_EQ(text.find('@'), std::string::npos) << lang << ": " << text;
    }
    for (const char* key : {"Derive lines", "Check", "Undo", "Redo", "DERIVE_DONE", "CMESSAGE_EDITORWARNING_NAME"}) {
      EXPECT_TRUE(TLocale::texts.at(key).locales.count(lang)) << lang << ": " << key;
    }
  }
  TLocale::SetCurrentLocale("en");
  EXPECT_NE(CheckReport({findings[7]}).find("cell 2,1"), std::string::npos) << CheckReport({findings[7]});
  EXPECT_NE(CheckReport(findings).find("10 more"), std::string::npos);
  gui::SetTextLookup(nullptr);
  TLocale::texts.clear();
}

}  // namespace
