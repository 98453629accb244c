// The tournament list and the rows it gives the database.
#include "progress/tournament.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "progress/sql_values.h"
#include "progress/sqliter.h"
#include "tests/progress/database_fixture.h"
#include "tests/support/mutation.h"

namespace {

// A tournament's stored state on each difficulty.
struct Row {
  int easy, normal, hard;
  bool operator==(const Row&) const = default;
};

Row StoredRow(const std::string& name) {
  return {TournamentState(name, "easy"), TournamentState(name, "normal"), TournamentState(name, "hard")};
}

// Step result 100 is SQLite's row result. Any other result, as when the table was never made,
// gives -1.
int RowCount() {
  TSQLStatement count = g_Database.PrepareQuery("SELECT count(*) AS n FROM tournaments");
  if (g_Database.StepQuery(count) != 100) return -1;
  return SQLTextToInt(g_Database.P(count, "n"));
}

class TournamentLoadTest : public StartingDatabaseTest {
protected:
  void TearDown() override {
    l_Tournaments.clear();
    StartingDatabaseTest::TearDown();
  }
  // Written in binary, so line ends such as CR LF reach the parser exactly as given.
  std::string WriteList(const std::string& text) {
    const std::string path = temp_.Path() + "Tournaments.ini";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

}  // namespace

TEST(ParseTournaments, BlocksOfTheList) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::vector<std::string>> expected;  // name, unlocks, tracks...
  };
  // Cases show that after a block's count of track lines, the next line begins a new block
  // whatever it says. "Z" becomes a name, and a missing unlocks line reads as "".
  const Case cases[] = {
      {"two blocks",
       {"name=B", "unlocks=C", "tracks=2", "Lazcon", "Narp", "name=C", "unlocks=", "tracks=1", "Babstar"},
       {{"B", "C", "Lazcon", "Narp"}, {"C", "", "Babstar"}}},
      {"every occurrence of the key goes; track lines are taken whole",
       {"name=Big name=Cup", "unlocks=unlocks=Next", "tracks=1", "name=odd track"},
       {{"Big Cup", "Next", "name=odd track"}}},
      {"the count is its leading digits", {"name=A", "unlocks=", "tracks=2 races", "X", "Y", "Z"},
       {{"A", "", "X", "Y"}, {"Z", ""}}},
      {"no digits count as none", {"name=A", "unlocks=", "tracks=-3", "name=B"}, {{"A", ""}, {"B", ""}}},
      {"a last block cut short keeps what it has", {"name=A", "unlocks=B", "tracks=9", "Lazcon"},
       {{"A", "B", "Lazcon"}}},
      {"cut after its name", {"name=A"}, {{"A", ""}}},
      {"an empty list", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<std::string>> got;
    // Flattened as name, unlocks, then the track names, to compare with the expected rows.
    for (const TTournament& t : ParseTournaments(c.lines)) {
      std::vector<std::string> fields = {t.name, t.unlocks};
      fields.insert(fields.end(), t.l_tracknames.begin(), t.l_tracknames.end());
      got.push_back(fields);
    }
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

// B unlocks C: B starts open and C locked; a second start inserts nothing
// and keeps the progress made in between.
TEST_F(TournamentLoadTest, RowsAreMadeOnceAndProgressKept) {
  // Pilot's Cup carries a quote in its name and unlocks itself.
  const std::string path = WriteList(
      "name=B\r\nunlocks=C\r\ntracks=1\r\nLazcon\r\n"
      "name=C\r\nunlocks=\r\ntracks=1\r\nNarp\r\n"
      "name=Pilot's Cup\r\nunlocks=Pilot's Cup\r\ntracks=1\r\nNarp\r\n");
  TTournament::LoadTournaments(path);
  ASSERT_EQ(l_Tournaments.size(), 3u);
  EXPECT_EQ(l_Tournaments[1].name, "C") << "CR LF line ends are not part of the values";
  // B is unlocked by nothing, so it starts open. C is unlocked by B, so it starts locked.
  EXPECT_EQ(StoredRow("B"), (Row{0, 0, 0}));
  EXPECT_EQ(StoredRow("C"), (Row{-1, -1, -1}));
  EXPECT_EQ(StoredRow("Pilot's Cup"), (Row{-1, -1, -1})) << "a quote in the name is stored as written; "
                                                            "a tournament that unlocks itself starts locked";
  EXPECT_EQ(RowCount(), 3);

  // Progress is written between two loads; the second load must neither insert rows nor overwrite
  // this progress.
  g_Database.Query("UPDATE tournaments SET easy = 2");
  g_Database.Query("UPDATE tournaments SET hard = -2 WHERE name = 'C'");
  TTournament::LoadTournaments(path);
  EXPECT_EQ(RowCount(), 3) << "a second start inserts nothing";
  EXPECT_EQ(l_Tournaments.size(), 3u) << "the list is read afresh, not appended to";
  EXPECT_EQ(StoredRow("B"), (Row{2, 0, 0}));
  EXPECT_EQ(StoredRow("C"), (Row{2, -1, -2}));
}

TEST_F(TournamentLoadTest, WithoutTheFileThereAreNoTournaments) {
  // A missing file yields an empty list and creates no table, so RowCount gives -1.
  TTournament::LoadTournaments(temp_.Path() + "none.ini");
  EXPECT_TRUE(l_Tournaments.empty());
  EXPECT_EQ(RowCount(), -1) << "the table is not made";
}

// The shipped list: a chain from an open first tournament through "Infra",
// "Gamma" and "Super" (whose medals bring the locked ships), on stock tracks.
TEST_F(TournamentLoadTest, ShippedListIsAChainOverTheStockTracks) {
  // With no path, the shipped list is loaded.
  TTournament::LoadTournaments();
  ASSERT_GE(l_Tournaments.size(), 4u);
  const std::vector<std::string> chain = {"Infra", "Gamma", "Super"};
  // Walks the chain: each named tournament must be the previous one's unlock and start locked, and
  // then its own unlock is looked up.
  std::string next = l_Tournaments.front().unlocks;
  EXPECT_EQ(StoredRow(l_Tournaments.front().name), (Row{0, 0, 0}));
  for (const std::string& name : chain) {
    EXPECT_EQ(next, name);
    EXPECT_EQ(StoredRow(name), (Row{-1, -1, -1}));
    next.clear();
    for (const TTournament& t : l_Tournaments) {
      // If names repeat, the last match supplies the next unlock.
      if (t.name == name) next = t.unlocks;
    }
  }
  std::set<std::string> tracks;
  for (const TTournament& t : l_Tournaments) {
    EXPECT_GE(t.l_tracknames.size(), 3u) << t.name;
    for (const std::string& track : t.l_tracknames) {
      // Each track must exist among the embedded track files.
      EXPECT_TRUE(plat::FileExists("incbin::Inc/Tracks/" + track + ".trk")) << track;
      tracks.insert(track);
    }
  }
  EXPECT_EQ(tracks.size(), 5u) << "every stock track is raced";
}

// Mutated tournament lists: whatever the file holds, every tournament read
// has exactly one row and rows already there keep their progress.
// QUORBIT_TOURNAMENTS_FUZZ sets the number of inputs for long runs.
TEST_F(TournamentLoadTest, SurvivesMutatedLists) {
  // The shipped list's text is the seed every mutation starts from.
  const std::optional<std::string> good = plat::ReadTextFile("Settings/Tournaments.ini");
  ASSERT_TRUE(good);
  TTournament::LoadTournaments();
  // normal = 3 on every shipped row, so any reload that overwrote progress would show.
  g_Database.Query("UPDATE tournaments SET normal = 3");
  // The run count comes from the variable, defaulting to 300, along with the random source for
  // mutations.
  testsupport::MutationRun run = testsupport::MutationRunFromEnv("QUORBIT_TOURNAMENTS_FUZZ", 300);
  const std::string path = temp_.Path() + "mutated.ini";
  for (long n = 0; n < run.runs; ++n) {
    std::string text = *good;
    testsupport::Mutate(text, run.rng);
    // trunc replaces the previous mutation, so no leftover bytes remain.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    TTournament::LoadTournaments(path);
    size_t tracks = 0;
    for (const TTournament& t : l_Tournaments) {
      TSQLStatement rows = g_Database.PrepareQuery("SELECT count(*) AS n FROM tournaments WHERE name = ?", {t.name});
      ASSERT_EQ(g_Database.StepQuery(rows), 100);
      // Every tournament read must have exactly one row, whatever its name holds.
      ASSERT_EQ(g_Database.P(rows, "n"), "1") << t.name;
      tracks += t.l_tracknames.size();
    }
    // Line count is newlines plus one.
    size_t lines = 1;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    // Two lines of slack: a last block may end after its name.
    ASSERT_LE(tracks + 3 * l_Tournaments.size(), lines + 2) << "no line is read twice";
  }
  // The shipped rows keep their progress through every mutated load.
  for (const char* name : {"Rookie", "Infra", "Gamma", "Super"}) EXPECT_EQ(TournamentState(name, "normal"), 3);
  testsupport::ReportMutationRun(run, "tournament list");
}
