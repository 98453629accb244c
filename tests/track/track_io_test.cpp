/*
 * Exercises saving, loading and deleting tracks in a temporary save folder that holds the starting
 * database. The tests check the exact file bytes, the notice keys passed to the save callback, the
 * fields and globals that a load sets, and the rules on track names. The fixture points g_SaveDir
 * at the temporary folder and restores it in TearDown, so no test writes outside that folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/camera.h"
#include "platform/files.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/race_world.h"
#include "session/track_load.h"
#include "shell/globals.h"
#include "tests/support/temp_dir.h"
#include "tests/track/track_fixture.h"
#include "track/track_file.h"
#include "track/track_name.h"
#include "track/track_store.h"

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A save folder with a "Tracks" folder and the starting database open.
class TrackFiles : public ::testing::Test {
protected:
  // g_SaveDir must point at the temporary folder before the Tracks folder and the database are
  // made, because both paths are built from it. Any failed ASSERT here stops the test before its
  // body runs.
  void SetUp() override {
    savedSaveDir_ = g_SaveDir;
    g_SaveDir = temp_.Path() + "save/";
    ASSERT_TRUE(plat::CreateDir(g_SaveDir));
    ASSERT_TRUE(plat::CreateDir(g_SaveDir + "Tracks"));
    ASSERT_TRUE(InstallStartingDatabase(g_SaveDir + "QB.db"));
    ASSERT_EQ(g_Database.Open(g_SaveDir + "QB.db", 1), 0);
  }
  // The database is closed while g_SaveDir still names the folder it was opened in.
  void TearDown() override {
    g_Database.Close();
    g_SaveDir = savedSaveDir_;
  }
  // Clearing notices first means the list holds only the keys from this one save; the tests read a
  // return of 1 as written and 0 as refused.
  int Save(TTrack& track, const std::string& name) {
    notices_.clear();
    return SaveTrack(track, name, [this](const std::string& key) { notices_.push_back(key); });
  }

  testsupport::TempDir temp_;
  std::string savedSaveDir_;
  std::vector<std::string> notices_;
};

TEST_F(TrackFiles, SaveAndLoadRoundTripByteForByte) {
  auto track = trackfixture::FullTrack();
  ASSERT_EQ(Save(*track, "Loop"), 1);
  EXPECT_TRUE(notices_.empty());
  const std::vector<uint8_t> saved = FileBytes(SavedTrackPath("Loop"));
  // The file on disk must match WriteTrackFile exactly. Saving the loaded copy under another name
  // must then give the same bytes again, which shows that loading loses nothing.
  EXPECT_EQ(saved, WriteTrackFile(*track));

  auto loaded = std::make_shared<TTrack>();
  loaded->tileset = track->tileset;
  ASSERT_TRUE(LoadTrack(*loaded, "Loop", 0));
  EXPECT_EQ(loaded->name, "Loop");
  EXPECT_EQ(loaded->i_Colour, 3);
  EXPECT_EQ(loaded->s_Colour, "$FF0066FF");
  ASSERT_EQ(Save(*loaded, "Loop 2"), 1);
  EXPECT_EQ(FileBytes(SavedTrackPath("Loop 2")), saved);
  // Saving leaves no file with ".new" appended beside the track.
  EXPECT_FALSE(plat::FileExists(SavedTrackPath("Loop") + ".new"));
}

TEST_F(TrackFiles, LoadSetsMinimapCameraAndRecord) {
  // The record row is keyed by the track's name; apostrophes in the name and the holder check that
  // the query binds its values.
  ASSERT_EQ(g_Database.Query("INSERT INTO records VALUES (?, ?, ?)",
                             {std::string("Bob's Loop"), std::int64_t{65432}, std::string("O'Brien")}),
            0);
  auto track = trackfixture::FullTrack();
  ASSERT_EQ(Save(*track, "Bob's Loop"), 1);
  TTrack loaded;
  g_GameClock = 4321;
  ASSERT_TRUE(LoadTrack(loaded, "Bob's Loop", 0));
  EXPECT_EQ(g_Race.laprecord, 65432);
  EXPECT_EQ(g_Race.lapholder, "O'Brien");
  // Used cells run from column 3, row 1 to column 12, row 8.
  EXPECT_EQ(loaded.mapoffsetx, -38);
  EXPECT_EQ(loaded.mapoffsety, -6);
  // Used cells run over columns 3..12 and rows 1..8, which is 9 and 7 cells; times 16 that gives
  // 144 and 112.
  EXPECT_EQ(loaded.actualtrackw, 9 * 16);
  EXPECT_EQ(loaded.actualtrackh, 7 * 16);
  // The camera starts at minus 256 times column 3 and row 1 of the first used cell.
  EXPECT_FLOAT_EQ(g_CameraX, -768.0f);
  EXPECT_FLOAT_EQ(g_CameraY, -256.0f);
  // The race start time is taken from g_GameClock at load.
  EXPECT_EQ(g_Race.racestarttime, 4321);
  EXPECT_EQ(g_Race.gridstarttime, 0);

  // A track without a record row, and one whose file is missing.
  ASSERT_EQ(Save(*track, "Plain"), 1);
  ASSERT_TRUE(LoadTrack(loaded, "Plain", 0));
  EXPECT_EQ(g_Race.laprecord, 0);
  EXPECT_EQ(g_Race.lapholder, "");
  // No tile at all: the map and camera start at the grid's corner.
  TTrack empty;
  // An empty track has no starting grid, so SaveTrack would refuse it; the file is written
  // directly instead.
  ASSERT_TRUE(plat::WriteBinaryFile(SavedTrackPath("Empty"), WriteTrackFile(empty)));
  ASSERT_TRUE(LoadTrack(loaded, "Empty", 0));
  EXPECT_EQ(loaded.mapoffsetx, 10);
  EXPECT_EQ(loaded.mapoffsety, 10);
  EXPECT_EQ(loaded.actualtrackw, 0);
  EXPECT_FLOAT_EQ(g_CameraX, 0.0f);

  ASSERT_TRUE(LoadTrack(loaded, "Plain", 0));
  // The failed load keeps the name from the previous load, but the track's tiles and walls are
  // left empty.
  EXPECT_FALSE(LoadTrack(loaded, "Nowhere", 0));
  EXPECT_EQ(loaded.name, "Plain");
  EXPECT_EQ(loaded.tile_level, TTrack{}.tile_level);
  EXPECT_TRUE(loaded.l_wallpoints.empty());
}

TEST_F(TrackFiles, IncompleteStartingGridIsRefusedAndWritesNothing) {
  auto track = trackfixture::FullTrack();
  ASSERT_EQ(Save(*track, "Kept"), 1);
  const std::vector<uint8_t> before = FileBytes(SavedTrackPath("Kept"));

  // Puts a second id 10 on the bottom row at (10, 8). The save is refused with a single notice,
  // the existing file keeps its bytes, and no new file appears.
  trackfixture::PlaceTile(*track, 10, 10, 8);  // a second "Track_11.png"
  EXPECT_FALSE(track->HasCompleteGrid());
  EXPECT_EQ(Save(*track, "Kept"), 0);
  EXPECT_EQ(notices_, std::vector<std::string>{"CMESSAGE_EDITORWARNING_GRID"});
  EXPECT_EQ(FileBytes(SavedTrackPath("Kept")), before);
  EXPECT_EQ(Save(*track, "New"), 0);
  EXPECT_FALSE(plat::FileExists(SavedTrackPath("New")));

  trackfixture::PlaceTile(*track, 0, 10, 8);
  // Road goes back at (10, 8) and also replaces the only id 10 at (6, 1), so that grid tile is now
  // missing entirely.
  trackfixture::PlaceTile(*track, 0, 6, 1);  // no "Track_11.png" at all
  EXPECT_EQ(Save(*track, "New"), 0);
  EXPECT_FALSE(plat::FileExists(SavedTrackPath("New")));

  // Anchors outside the palette do not count, nor do covered cells.
  trackfixture::PlaceTile(*track, 10, 6, 1);
  // After (6, 1) gets id 10 back, an anchor with an id beyond the 21 tiles and a covered cell
  // pointing at (6, 1) must not count as extra grid tiles.
  track->tile_level[1][20][20] = TTileData{99, 0, -1, -1, 0};
  track->tile_level[1][21][20] = TTileData{-1, 0, 6, 1, 0};
  EXPECT_TRUE(track->HasCompleteGrid());
}

TEST_F(TrackFiles, MissingLinesOnlyWarn) {
  auto track = trackfixture::FullTrack();
  track->l_pitwaypoints.clear();
  // Missing lines only add notices; the save still returns 1 and writes the file.
  EXPECT_EQ(Save(*track, "NoPit"), 1);
  EXPECT_EQ(notices_, std::vector<std::string>{"CMESSAGE_EDITORWARNING_PITLANE"});

  for (auto& line : track->l_waypoints) line.clear();
  track->l_waylines.clear();
  EXPECT_EQ(Save(*track, "Bare"), 1);
  // The notices come in this order: racing lines, pit lane, checkpoints.
  EXPECT_EQ(notices_, (std::vector<std::string>{"CMESSAGE_EDITORWARNING_RACINGLINES", "CMESSAGE_EDITORWARNING_PITLANE",
                                                "CMESSAGE_EDITORWARNING_CHECKPOINTS"}));
  EXPECT_TRUE(plat::FileExists(SavedTrackPath("Bare")));
}

TEST_F(TrackFiles, NamesThatLeaveTheTracksFolderAreRefused) {
  auto track = trackfixture::FullTrack();
  ASSERT_EQ(Save(*track, "Victim"), 1);
  ASSERT_TRUE(plat::WriteBinaryFile(g_SaveDir + "Outside.trk", WriteTrackFile(*track)));
  // 65 characters is one over the limit; the 64-character name below is accepted.
  const std::string tooLong(65, 'a');
  for (const std::string& bad :
       {std::string(""), std::string("../Outside"), std::string(".."), std::string("a/b"), std::string("a\\b"),
        std::string("..\\Outside"), std::string("x\ny"), std::string("tab\there"), std::string("del\x7f"), tooLong}) {
    EXPECT_FALSE(IsSafeTrackName(bad)) << bad;
    EXPECT_EQ(Save(*track, bad), 0) << bad;
    TTrack t;
    t.name = "Before";
    EXPECT_FALSE(LoadTrack(t, bad, 0)) << bad;
    EXPECT_EQ(t.name, "Before");
    EXPECT_FALSE(DeleteTrack(bad)) << bad;
  }
  // The "../Outside" attempts must leave the file in the save folder untouched, and "a/b" must not
  // create "a.trk".
  EXPECT_TRUE(plat::FileExists(g_SaveDir + "Outside.trk"));
  EXPECT_FALSE(plat::FileExists(g_SaveDir + "a.trk"));

  for (const std::string& good : {std::string(64, 'b'), std::string("Ünïcode trâck"), std::string("Bob's. Loop")}) {
    EXPECT_TRUE(IsSafeTrackName(good)) << good;
  }
  std::string wide;
  // The limit counts characters, not bytes: 64 two-byte characters pass, and one more character
  // fails.
  for (int i = 0; i < 64; ++i) wide += "\xc3\xa9";  // 64 characters, 128 bytes
  EXPECT_TRUE(IsSafeTrackName(wide));
  EXPECT_FALSE(IsSafeTrackName(wide + "e"));

  EXPECT_TRUE(DeleteTrack("Victim"));
  EXPECT_FALSE(plat::FileExists(SavedTrackPath("Victim")));
}

}  // namespace
