// The editor never loses a player's work silently: saving over another
// track or saving a track that cannot be raced asks, New Track and Load ask
// about unsaved changes and can be undone, stock names are refused, the
// pit lane is worded alike everywhere, Help tells the layer's keys, and a
// test drive comes back to the track as it was left.
#include <gtest/gtest.h>

#include <deque>

#include "common/camera.h"
#include "gui/gui.h"
#include "gui/text_lookup.h"
#include "platform/files.h"
#include "platform/input.h"
#include "progress/sql_values.h"
#include "race/ghost_file.h"
#include "race/race_world.h"
#include "session/lap_record.h"
#include "session/play_mode.h"
#include "session/race_engine_hook.h"
#include "session/track_load.h"
#include "shell/globals.h"
#include "shell/message_box.h"
#include "tests/ui/ui_fixture.h"
#include "track/track.h"
#include "track/track_file.h"
#include "track/track_name.h"
#include "trackbuild/track_edit.h"
#include "ui/editor_screen.h"
#include "ui/editor_state.h"
#include "ui/editor_test_drive.h"
#include "ui/editor_tools.h"

namespace {

constexpr int kYes = 13, kNo = 27;  // Enter and Escape
enum Tile { kStraight = 0, kCorner = 1, kStartLine = 8, kGrid1 = 9, kGrid5 = 10, kGrid9 = 11 };

class EditorTrustTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    TheEditor() = EditorState{};
    g_EditingTrack = true;
    g_PlayMode = TPlayMode::kEditorMenu;
    TheEditor().Restart(Track());
    // Each box takes the next answer (Enter when none is left) and its text is kept.
    const testsupport::InputEvents& input = driver_.input();
    SetMessageBoxFrame([this, &input] {
      boxes_.push_back(gui::Text(gui::FindGadget("pan_messageboxfore/lbl_Description")));
      int key = kYes;
      if (!answers_.empty()) {
        key = answers_.front();
        answers_.pop_front();
      }
      input.Key(key, true);
      input.Key(key, false);
      plat::PollSystem();
      gui::Refresh();
    });
  }
  void TearDown() override {
    TheEditor() = EditorState{};
    UiTest::TearDown();
  }
  TTrack& Track() { return *g_CurrentTrack; }
  void Name(const std::string& name) { gui::SetText(gui::FindGadget("pan_editorsavetrack/txt_name"), name); }
  std::string Name() { return gui::Text(gui::FindGadget("pan_editorsavetrack/txt_name")); }
  std::optional<std::vector<uint8_t>> File(const std::string& name) { return plat::ReadBinaryFile(SavedTrackPath(name)); }
  // Saves with the given answers to the boxes on the way; the boxes' texts.
  bool Save(std::initializer_list<int> answers) {
    answers_.assign(answers);
    boxes_.clear();
    return SaveEditedTrack();
  }
  // A 6 x 2 loop of 1x1 tiles, run clockwise: the grid and start line
  // along the top heading east, straights along the foot.
  void LayLoop() {
    const struct {
      int x, y, tile, rotation;
    } loop[] = {{1, 1, kCorner, 270},   {2, 1, kGrid9, 0},    {3, 1, kGrid5, 0},    {4, 1, kGrid1, 0},
                {5, 1, kStartLine, 0},  {6, 1, kCorner, 0},   {1, 2, kCorner, 180}, {2, 2, kStraight, 0},
                {3, 2, kStraight, 0},   {4, 2, kStraight, 0}, {5, 2, kStraight, 0}, {6, 2, kCorner, 90}};
    for (const auto& t : loop) ASSERT_TRUE(trackedit::PlaceTile(Track(), {t.x, t.y}, t.tile, t.rotation));
    TheEditor().history.Record(Track());
  }

  std::deque<int> answers_;
  std::vector<std::string> boxes_;
};

// The loop of the end-to-end test derives into a track that passes the
// check, with no pit lane: Derive, Check and Save say so in the same words.
TEST_F(EditorTrustTest, OneWordOnAMissingPitLane) {
  LayLoop();
  boxes_.clear();
  DeriveEditorLines();
  ASSERT_EQ(boxes_.size(), 1u);
  const std::string pit = PitLaneNote(Track());
  ASSERT_FALSE(pit.empty());
  EXPECT_NE(boxes_[0].find(pit), std::string::npos) << boxes_[0];
  EXPECT_EQ(RaceFaultReport(Track()), "") << "the derived loop can be raced";
  boxes_.clear();
  CheckEditedTrack();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find(pit), std::string::npos) << boxes_[0];
  Name("Oval");
  ASSERT_TRUE(Save({}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], pit);
}

TEST_F(EditorTrustTest, SavingOverAnotherTrackOrAnUnraceableOneAsks) {
  ASSERT_TRUE(LoadTrack(Track(), "Narp", 0));
  TheEditor().Restart(Track());
  Name("Oval");
  ASSERT_TRUE(Save({}));
  EXPECT_TRUE(boxes_.empty()) << "Narp passes the check: nothing to ask";
  const auto oval = File("Oval");
  ASSERT_TRUE(oval);

  // New Track clears the name; the open road below cannot be raced.
  NewEditorTrack();
  EXPECT_EQ(Name(), "New Track");
  for (const auto& [x, tile] : {std::pair{2, kGrid9}, {3, kGrid5}, {4, kGrid1}}) {
    ASSERT_TRUE(trackedit::PlaceTile(Track(), {x, 3}, tile, 0));
  }
  Name("Oval");
  EXPECT_FALSE(Save({kNo}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("cannot be raced"), std::string::npos) << boxes_[0];
  EXPECT_TRUE(File("Oval") == oval);
  EXPECT_FALSE(Save({kYes, kNo}));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[1].find("\"Oval\" is saved already"), std::string::npos) << boxes_[1];
  EXPECT_TRUE(File("Oval") == oval) << "cancelled: the file is byte for byte as it was";
  EXPECT_TRUE(Save({kYes, kYes}));
  EXPECT_FALSE(File("Oval") == oval);

  // The track saved last is saved again without a question.
  trackedit::PlaceTile(Track(), {5, 3}, kStartLine, 0);
  EXPECT_TRUE(Save({kYes}));
  EXPECT_EQ(boxes_.size(), 1u) << "only the check's question";
}

TEST_F(EditorTrustTest, NewTrackAndLoadAskAboutUnsavedChangesAndCanBeUndone) {
  ASSERT_TRUE(plat::CopyFile("incbin::Inc/Tracks/Narp.trk", g_SaveDir + "Tracks/Mine.trk"));
  // Nothing changed: no question.
  answers_.assign({kNo});
  NewEditorTrack();
  EXPECT_TRUE(boxes_.empty());

  ASSERT_TRUE(trackedit::PlaceTile(Track(), {4, 4}, kStraight, 0));
  TheEditor().history.Record(Track());
  const auto edited = WriteTrackFile(Track());
  answers_.assign({kNo});
  NewEditorTrack();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(WriteTrackFile(Track()) == edited) << "kept on no";
  answers_.assign({kYes});
  NewEditorTrack();
  EXPECT_EQ(Track().tile_level[1][4][4].id, -1);
  ASSERT_TRUE(TheEditor().history.Undo(Track()));
  EXPECT_TRUE(WriteTrackFile(Track()) == edited) << "undo brings the work back";

  RefreshEditorTrackList();
  boxes_.clear();
  answers_.assign({kNo});
  LoadSelectedTrack();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(WriteTrackFile(Track()) == edited);
  answers_.assign({kYes});
  LoadSelectedTrack();
  EXPECT_EQ(Name(), "Mine");
  EXPECT_FALSE(TheEditor().Unsaved(Track()));
  ASSERT_TRUE(TheEditor().history.Undo(Track()));
  EXPECT_TRUE(WriteTrackFile(Track()) == edited);

  // Leaving says "unsaved" only when something is.
  boxes_.clear();
  answers_.assign({kNo, kNo});
  QuitEditor();
  ASSERT_TRUE(TheEditor().history.Redo(Track()));
  QuitEditor();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[0].find("Unsaved"), std::string::npos) << boxes_[0];
  EXPECT_EQ(boxes_[1].find("Unsaved"), std::string::npos) << boxes_[1];
}

// A saved track under a stock name would never be raced: such names are
// refused and another is offered, and the stock track's ghost stays.
TEST_F(EditorTrustTest, StockNamesAreRefusedWithAnotherOffered) {
  ASSERT_TRUE(LoadTrack(Track(), "Narp", 0));
  plat::CreateDir(g_SaveDir + "Ghosts");
  ASSERT_TRUE(plat::WriteBinaryFile(GhostPath("Lazcon"), {1, 2, 3}));
  ASSERT_TRUE(plat::CopyFile("incbin::Inc/Tracks/Narp.trk", g_SaveDir + "Tracks/Lazcon 2.trk"));
  for (const char* stock : {"Lazcon", "Test_Track"}) {
    Name(stock);
    EXPECT_FALSE(Save({}));
    EXPECT_FALSE(plat::FileExists(SavedTrackPath(stock))) << stock;
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find("comes with the game"), std::string::npos) << boxes_[0];
  }
  EXPECT_EQ(Name(), "Test_Track 2");
  Name("Lazcon");
  Save({});
  EXPECT_EQ(Name(), "Lazcon 3") << "\"Lazcon 2\" is saved already";
  EXPECT_TRUE(plat::FileExists(GhostPath("Lazcon")));
  Name(std::string(kTestDriveTrack));
  EXPECT_FALSE(Save({}));
  EXPECT_FALSE(plat::FileExists(SavedTrackPath(kTestDriveTrack)));
}

// The cell under the mouse is named as the check names cells; over the
// palette the entry under the mouse is named.
TEST_F(EditorTrustTest, HoverNamesCellsAsTheCheckDoesAndPaletteEntries) {
  const int savedW = g_ScreenW, savedH = g_ScreenH;
  g_ScreenW = 800;
  g_ScreenH = 600;
  EditorView view;
  view.wx = 612;
  view.wy = 306;
  view.mousex = 100;
  EXPECT_EQ(HoverText(Track(), view), "Cell 2,1");
  trackbuild::Finding pad;
  pad.kind = trackbuild::Finding::Kind::kPadOffRoad;
  pad.x = view.wx;
  pad.y = view.wy;
  EXPECT_NE(CheckReport({pad}).find("cell 2,1"), std::string::npos) << CheckReport({pad});
  view.layer = 5;
  view.racingline = 3;
  EXPECT_EQ(HoverText(Track(), view), "Cell 2,1   Racing line 3");
  view.wx = 30 * 256;
  EXPECT_EQ(HoverText(Track(), view), "") << "off the grid";
  view.layer = 2;
  view.mousex = 770;
  view.mousey = 64 + 5;
  EXPECT_EQ(HoverText(Track(), view), "Starting grid 1-4");
  view.mousey = 64 * 4 + 5;
  EXPECT_EQ(HoverText(Track(), view), "Start and finish");
  std::tie(g_ScreenW, g_ScreenH) = std::pair(savedW, savedH);
}

TEST_F(EditorTrustTest, HelpTellsTheLayersKeys) {
  TheEditor().view.layer = 7;
  boxes_.clear();
  ShowEditorHelp();
  ASSERT_EQ(boxes_.size(), 1u);
  for (const char* line : {"Walls", "Shift + Left Button: Start new wall", "Ctrl + Z", "Escape: Options"}) {
    EXPECT_NE(boxes_[0].find(line), std::string::npos) << line << " in " << boxes_[0];
  }
  EXPECT_NE(EditorHelpText(3).find("Shift + Right Button: Rotate Left"), std::string::npos);
}

// The edited track, unsaved, is raced under the test drive's name; the
// editor then has it back as it was, and nothing of the drive is kept.
TEST_F(EditorTrustTest, TestDriveRacesTheEditedTrackAndComesBack) {
  bool raced = false;
  SetRaceEngine([&] { raced = true; });
  TestDrive();
  EXPECT_FALSE(raced) << "no grid, no race";
  ASSERT_EQ(boxes_.size(), 1u);

  LayLoop();
  TestDrive();
  EXPECT_FALSE(raced) << "no checkpoints, no lap";
  DeriveEditorLines();
  Track().name = "Narp";
  g_Race.laprecord = 61000;
  g_Race.lapholder = "Bo";
  g_CameraX = -256;
  g_CameraY = -512;
  const auto edited = WriteTrackFile(Track());
  SetRaceEngine([&] {
    raced = true;
    EXPECT_EQ(Track().name, kTestDriveTrack);
    EXPECT_EQ(g_PlayMode, TPlayMode::kRacing);
    EXPECT_FALSE(g_EditingTrack);
    EXPECT_TRUE(WriteTrackFile(Track()) == edited);
    // The drive sets a record and a ghost under its name.
    g_Race.laprecord = 30000;
    g_Race.lapholder = "Ann";
    EXPECT_TRUE(StoreLapRecord(kTestDriveTrack, 30000, "Ann"));
    plat::CreateDir(g_SaveDir + "Ghosts");
    EXPECT_TRUE(plat::WriteBinaryFile(GhostPath(kTestDriveTrack), {1}));
  });
  TestDrive();
  ASSERT_TRUE(raced);
  EXPECT_TRUE(WriteTrackFile(Track()) == edited);
  EXPECT_EQ(Track().name, "Narp");
  EXPECT_EQ(std::pair(g_Race.laprecord, g_Race.lapholder), std::pair(61000, std::string("Bo")))
      << "leaving the editor stores these under Narp";
  EXPECT_EQ(std::tuple(g_PlayMode, g_EditingTrack), std::tuple(TPlayMode::kEditorMenu, true));
  EXPECT_EQ(std::pair(g_CameraX, g_CameraY), std::pair(-256.0f, -512.0f));
  EXPECT_EQ(gui::CurrentScreenName(), "screen_editor");
  EXPECT_TRUE(TheEditor().Unsaved(Track())) << "still unsaved";
  EXPECT_TRUE(TheEditor().history.Undo(Track())) << "the history goes on";
  EXPECT_FALSE(plat::FileExists(SavedTrackPath(kTestDriveTrack)));
  EXPECT_FALSE(plat::FileExists(GhostPath(kTestDriveTrack)));
  EXPECT_EQ(SQLGetIntWhere("laprecord", "records", "trackname", std::string(kTestDriveTrack)), 0);
  EXPECT_EQ(gui::RowCount(gui::FindGadget("pan_editorloadtrack/tbl_load")), 0) << "no list shows the drive";
}

}  // namespace
