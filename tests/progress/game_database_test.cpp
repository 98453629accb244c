// The player's database at start-up: damaged, foreign, locked, read-only or
// never made; and writes that fail later.
#include "progress/game_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "progress/sql_values.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "tests/support/mutation.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unwritable.h"

namespace {

using Outcome = GameDatabaseOpening::Outcome;

// The starting database's bytes as carried with the program, copied into a vector so tests can
// compare against them or damage a copy.
std::vector<uint8_t> Starting() {
  const auto bytes = plat::CarriedBytes(kStartingDatabase);
  return {bytes->begin(), bytes->end()};
}

// The characters of the text as raw bytes, with no terminator.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Builds a real SQLite file whose team table has another shape, reads its bytes back and deletes
// it: a valid database that is not the game's.
std::vector<uint8_t> ForeignDatabase(const std::string& folder) {
  const std::string path = folder + "foreign.db";
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE team (id INTEGER, name TEXT); INSERT INTO team VALUES (1, 'Other');", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
  auto bytes = *plat::ReadBinaryFile(path);
  std::filesystem::remove(path);
  return bytes;
}

// Each test gets an empty Database folder in a temporary directory, and QB.db is named inside it,
// so OpenGameDatabase always finds the folder already there.
class GameDatabase : public ::testing::Test {
protected:
  // OpenGameDatabase leaves g_Database open, so it is closed here even when an assertion ends the
  // test early.
  void TearDown() override { g_Database.Close(); }
  std::string Path() const { return dir_.Path() + "Database/QB.db"; }
  void SetUp() override { ASSERT_TRUE(plat::CreateDir(dir_.Path() + "Database")); }

  testsupport::TempDir dir_;
};

TEST_F(GameDatabase, DamagedOrForeignFilesAreKeptAsideAndReplaced) {
  const std::vector<uint8_t> good = Starting();
  std::vector<uint8_t> zeroedHeader = good;
  // SQLite's file header is the first 100 bytes; zeroing them keeps every page but removes what
  // marks the file as a database.
  std::fill(zeroedHeader.begin(), zeroedHeader.begin() + 100, 0);
  std::vector<uint8_t> lostPages = good;
  // The starting database's pages are 1024 bytes, so this keeps page one and overwrites every page
  // after it with 0xA5.
  std::fill(lostPages.begin() + 1024, lostPages.end(), 0xA5);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty (a failed first start)", {}},
      {"not a database", Bytes("screenw=800\r\nscreenh=600\r\n")},
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"header gone", zeroedHeader},
      {"pages overwritten", lostPages},
      {"another program's database", ForeignDatabase(dir_.Path())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder, so the kept copy is always named .damaged-1.
    std::filesystem::remove_all(dir_.Path() + "Database");
    ASSERT_TRUE(plat::CreateDir(dir_.Path() + "Database"));
    ASSERT_TRUE(plat::WriteBinaryFile(Path(), c.bytes));
    // stderr is captured so the log line about the damage can be checked.
    testing::internal::CaptureStderr();
    const GameDatabaseOpening opened = OpenGameDatabase(Path());
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(opened.outcome, Outcome::kReplaced);
    // The notice names the kept file so the player can find it.
    EXPECT_NE(opened.notice.find("QB.db.damaged-1"), std::string::npos) << opened.notice;
    EXPECT_NE(logged.find("damaged"), std::string::npos) << logged;
    // The player's file is kept byte for byte.
    EXPECT_EQ(plat::ReadBinaryFile(Path() + ".damaged-1"), c.bytes);
    // The replacement holds the starting data and takes writes, so it is a working file and not a
    // read-only fallback.
    EXPECT_EQ(SQLGetString("name", "team", 1), "Ranger");
    SQLSetInt("options", "laps", 7, 1);
    EXPECT_EQ(SQLGetInt("laps", "options", 1), 7);
    // Closed before the next case deletes the folder under it.
    g_Database.Close();
  }
  // A second damaged file does not take the first one's name.
  ASSERT_TRUE(plat::WriteTextFile(Path(), "junk"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(OpenGameDatabase(Path()).outcome, Outcome::kReplaced);
  // Discards the captured output; each CaptureStderr needs its GetCapturedStderr.
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(plat::FileExists(Path() + ".damaged-2"));
}

TEST_F(GameDatabase, AGoodFileIsUsedAsItIs) {
  ASSERT_TRUE(InstallStartingDatabase(Path()));
  const GameDatabaseOpening first = OpenGameDatabase(Path());
  EXPECT_EQ(first.outcome, Outcome::kReady);
  EXPECT_TRUE(first.notice.empty());
  // Team 5 starts locked (1); unlocking it marks the file, so a reopening that reinstalled the
  // file would read 1 again.
  SQLSetInt("team", "locked", 0, 5);
  g_Database.Close();
  EXPECT_EQ(OpenGameDatabase(Path()).outcome, Outcome::kReady);
  EXPECT_EQ(SQLGetInt("locked", "team", 5), 0);
  // No kept copy or other file appears beside the good one.
  EXPECT_EQ(plat::ListDir(dir_.Path() + "Database"), std::vector<std::string>{"QB.db"});
}

// The first start used to copy the database in place: a copy that failed left
// a file, and SQLite's open made it an empty database that every later start
// took for the player's.
TEST_F(GameDatabase, AFailedFirstCopyLeavesNoFileAndTheGameStillRuns) {
  testing::internal::CaptureStderr();
  {
    // For this scope, files cannot be written past 512 bytes, which makes copying the starting
    // database fail as a full disk would.
    testsupport::FileSizeLimit fullDisk(512);
    const GameDatabaseOpening opened = OpenGameDatabase(Path());
    // The game still runs, on the starting data in memory, and the notice tells the player.
    EXPECT_EQ(opened.outcome, Outcome::kInMemory);
    EXPECT_FALSE(opened.notice.empty());
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be created"), std::string::npos);
  EXPECT_EQ(SQLGetString("name", "team", 1), "Ranger");
  // Nothing is left in the folder, so the next start cannot take a half-written file for the
  // player's.
  EXPECT_TRUE(plat::ListDir(dir_.Path() + "Database").empty());
  g_Database.Close();
  // The next start, with room on the disk, installs it properly.
  EXPECT_EQ(OpenGameDatabase(Path()).outcome, Outcome::kReady);
  // Once there is room, the installed file is the carried database byte for byte.
  EXPECT_EQ(plat::ReadBinaryFile(Path()), Starting());
}

TEST_F(GameDatabase, ALockedFileIsLeftAloneAndTheGameRunsInMemory) {
  ASSERT_TRUE(InstallStartingDatabase(Path()));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
  // The other connection holds an exclusive transaction with an uncommitted change of laps to 3,
  // so the file is locked while the game opens it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE options SET laps=3;", nullptr, nullptr, nullptr), SQLITE_OK);
  testing::internal::CaptureStderr();
  const GameDatabaseOpening opened = OpenGameDatabase(Path());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("in use by another program"), std::string::npos);
  EXPECT_EQ(opened.outcome, Outcome::kInMemory);
  // Reads 5, the committed starting value, and not the other connection's uncommitted 3.
  EXPECT_EQ(SQLGetInt("laps", "options", 1), 5);
  SQLSetInt("options", "laps", 9, 1);  // kept in memory only
  EXPECT_EQ(SQLGetInt("laps", "options", 1), 9);
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // After the rollback the file is unchanged: the 9 stayed in memory, and the file was neither
  // moved nor replaced.
  EXPECT_EQ(plat::ReadBinaryFile(Path()), Starting());
  EXPECT_EQ(plat::ListDir(dir_.Path() + "Database"), std::vector<std::string>{"QB.db"});
}

TEST_F(GameDatabase, AReadOnlySaveFolderKeepsTheFileAndSaysSo) {
  ASSERT_TRUE(InstallStartingDatabase(Path()));
  {
    testsupport::ReadOnlyFolder readOnly(dir_.Path() + "Database");
    // Skipped where the helper reports that it could not take away write permission.
    if (!readOnly.Active()) GTEST_SKIP() << "this system cannot make a folder read-only";
    testing::internal::CaptureStderr();
    const GameDatabaseOpening opened = OpenGameDatabase(Path());
    // The existing file is opened and read, but its writes fail.
    EXPECT_EQ(opened.outcome, Outcome::kReadOnly);
    EXPECT_NE(opened.notice.find("cannot be written"), std::string::npos);
    EXPECT_EQ(SQLGetString("name", "team", 2), "Sting");
    SQLSetInt("options", "laps", 8, 1);
    // The failed write is logged with its column and table, and the stored value stays 5.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not store laps in options"), std::string::npos);
    EXPECT_EQ(SQLGetInt("laps", "options", 1), 5);
    g_Database.Close();
  }
  // The read-only opening left the file's bytes untouched.
  EXPECT_EQ(plat::ReadBinaryFile(Path()), Starting());

  // Nothing there and nothing can be made: the starting database in memory.
  std::filesystem::remove(Path());
  // With the file gone and the folder unwritable again, nothing can be installed, so the starting
  // data come in memory; team 12 is Geo.
  testsupport::ReadOnlyFolder readOnly(dir_.Path() + "Database");
  testing::internal::CaptureStderr();
  EXPECT_EQ(OpenGameDatabase(Path()).outcome, Outcome::kInMemory);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(SQLGetString("name", "team", 12), "Geo");
}

// A write that fails (full disk) is logged and rolled back, so the next one,
// once there is room, is saved on its own.
TEST_F(GameDatabase, AFailedWriteDoesNotHoldBackLaterOnes) {
  ASSERT_TRUE(InstallStartingDatabase(Path()));
  ASSERT_EQ(OpenGameDatabase(Path()).outcome, Outcome::kReady);
  testing::internal::CaptureStderr();
  {
    // During this write the file cannot grow past 100 bytes.
    testsupport::FileSizeLimit fullDisk(100);
    SQLSetInt("options", "laps", 8, 1);
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not store laps"), std::string::npos);
  // This write runs after the limit is lifted and must be saved by itself.
  SQLSetInt("options", "view", 2, 1);
  g_Database.Close();
  // A plain reopen shows what reached the disk: laps rolled back to 5, view saved as 2.
  ASSERT_EQ(g_Database.Open(Path(), 1), 0);
  EXPECT_EQ(SQLGetInt("laps", "options", 1), 5);
  EXPECT_EQ(SQLGetInt("view", "options", 1), 2);
}

// Mutated database files: whatever is found, the game gets a database it can
// read and write, and the player's file is never lost. QUORBIT_DB_FUZZ sets
// the number of inputs for long runs.
TEST(GameDatabaseFiles, SurviveMutatedFiles) {
  testsupport::TempDir dir(true);
  const std::string path = dir.Path() + "QB.db";
  const std::vector<uint8_t> good = Starting();
  // 300 runs unless the environment variable gives another count; run.rng drives every random
  // choice.
  testsupport::MutationRun run = testsupport::MutationRunFromEnv("QUORBIT_DB_FUZZ", 300);
  testsupport::QuietStderr quiet;
  for (long n = 0; n < run.runs; ++n) {
    std::vector<uint8_t> bytes = good;
    // One run in four goes to Mutate; the other three change bytes in place.
    if (run.rng() % 4 == 0) {
      testsupport::Mutate(bytes, run.rng);  // anywhere, shifting pages too
    } else {
      // Whole bytes changed in place, as damage on a disk would.
      const int edits = 1 + static_cast<int>(run.rng() % 16);
      for (int e = 0; e < edits; ++e) bytes[run.rng() % bytes.size()] = static_cast<uint8_t>(run.rng());
    }
    ASSERT_TRUE(plat::WriteBinaryFile(path, bytes));
    const GameDatabaseOpening opened = OpenGameDatabase(path);
    ASSERT_TRUE(g_Database.IsOpen());
    // The folder is writable, so whatever the damage, the game must end with an open file and
    // never fall back to memory.
    ASSERT_NE(opened.outcome, Outcome::kInMemory);
    if (opened.outcome == Outcome::kReplaced) {
      // The kept copy is exactly the mutated bytes.
      ASSERT_EQ(plat::ReadBinaryFile(path + ".damaged-1"), bytes);
    }
    // Ids 0 and 13 lie outside the 12 teams; these reads' results are ignored, and they only have
    // to run through on any file.
    for (int id = 0; id <= 13; ++id) {
      SQLGetString("name", "team", id);
      SQLGetFloat("topspeed", "team", id);
    }
    SQLGetStringWhere("lapholder", "records", "trackname", "Narp");
    SQLSetInt("options", "laps", 6, 1);
    SQLSetFloat("team", "shield", 2.5f, 0);
    if (opened.outcome == Outcome::kReplaced) {
      // A replaced file holds fresh starting data, so the write must read back; a file judged good
      // may carry damaged rows, so its value is not checked.
      ASSERT_EQ(SQLGetInt("laps", "options", 1), 6);
    }
    g_Database.Close();
    // Emptying the folder makes the next run's kept copy .damaged-1 again.
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directory(dir.Path());
  }
  testsupport::ReportMutationRun(run, "game database");
}

}  // namespace
