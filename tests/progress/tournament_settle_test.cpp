// Medals, Super, places and unlocks at the end of a tournament.
#include "progress/tournament_settle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/sql_values.h"
#include "progress/sqliter.h"
#include "tests/progress/database_fixture.h"

namespace {

// A four-race "Rookie" that opens "Infra" (ships 4 to 6), which opens "Gamma".
class SettleTest : public StartingDatabaseTest {
protected:
  // Rookie is open (0) on every difficulty, while Infra and Gamma are locked (-1). Query returns 0
  // on success.
  void SetUp() override {
    StartingDatabaseTest::SetUp();
    ASSERT_EQ(g_Database.Query("CREATE TABLE tournaments (name TEXT UNIQUE, easy INTEGER, normal INTEGER, hard INTEGER);"
                               "INSERT INTO tournaments VALUES('Rookie', 0, 0, 0);"
                               "INSERT INTO tournaments VALUES('Infra', -1, -1, -1);"
                               "INSERT INTO tournaments VALUES('Gamma', -1, -1, -1);"),
              0);
    // Name, the tournament it unlocks, then its track names.
    rookie_ = {"Rookie", "Infra", {"Lazcon", "Narp", "Yuurot", "Babstar"}};
  }
  // Collects the notice keys in the order SettleTournament reports them.
  std::vector<std::string> Settle(const TTournament& t, const char* difficulty, int standing, int points) {
    std::vector<std::string> notices;
    SettleTournament(t, difficulty, standing, points, [&](const std::string& key) { notices.push_back(key); });
    return notices;
  }
  // The difficulty is spliced in as the column name, while the value and name are bound as
  // parameters.
  void SetState(const char* name, const char* difficulty, int state) {
    g_Database.Query(std::string("UPDATE tournaments SET ") + difficulty + " = ? WHERE name = ?",
                     {std::int64_t{state}, std::string(name)});
  }
  // Reads team.locked for ids first to last inclusive.
  static std::vector<int> Locks(int first, int last) {
    std::vector<int> locks;
    for (int id = first; id <= last; ++id) locks.push_back(SQLGetInt("locked", "team", id));
    return locks;
  }
  TTournament rookie_;
};

// Notices that follow a medal when the next tournament opens for the first time.
const std::vector<std::string> kOpened = {"CMESSAGE_TOURNAMENTUNLOCKED", "CMESSAGE_SHIPSUNLOCKED"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

}  // namespace

TEST_F(SettleTest, PlaceStoredAndNoticeGiven) {
  struct Case {
    const char* what;
    int old, standing, points;
    int stored;
    std::vector<std::string> notices;
  };
  // States: -1 locked, 0 open with no result, 1 to 5 a place, -2 Super. The better of old and new
  // is kept, with Super above gold. Super needs first place and 10 points per track: 40 over four
  // tracks, not 38.
  const Case cases[] = {
      {"every race won: Super", 0, 1, 40, -2, Then({"CMESSAGE_CONGRATSSUPER"}, kOpened)},
      {"first on 38 points: gold", 0, 1, 38, 1, Then({"CMESSAGE_CONGRATSGOLD"}, kOpened)},
      {"second", 0, 2, 30, 2, Then({"CMESSAGE_CONGRATSSILVER"}, kOpened)},
      {"third", 0, 3, 20, 3, Then({"CMESSAGE_CONGRATSBRONZE"}, kOpened)},
      {"fifth, first finish", 0, 5, 12, 5, {"CMESSAGE_TOURNAMENTOVER"}},
      {"fifth after a fourth", 4, 5, 12, 4, {"CMESSAGE_TOURNAMENTOVER"}},
      {"bronze after a silver keeps the silver", 2, 3, 20, 2, Then({"CMESSAGE_CONGRATSBRONZE"}, kOpened)},
      {"gold after a Super keeps the Super", -2, 1, 38, -2, Then({"CMESSAGE_CONGRATSGOLD"}, kOpened)},
      {"fifth after a Super keeps the Super", -2, 5, 12, -2, {"CMESSAGE_TOURNAMENTOVER"}},
      {"Super after a Super", -2, 1, 40, -2, Then({"CMESSAGE_CONGRATSSUPER"}, kOpened)},
      {"Super again after a gold", 1, 1, 40, -2, Then({"CMESSAGE_CONGRATSSUPER"}, kOpened)},
  };
  for (const Case& c : cases) {
    // Infra and ships 4 and up are locked again for each case, so any unlock shows up afresh.
    SetState("Rookie", "easy", c.old);
    SetState("Infra", "easy", -1);
    g_Database.Query("UPDATE team SET locked = 1 WHERE id > 3");
    EXPECT_EQ(Settle(rookie_, "easy", c.standing, c.points), c.notices) << c.what;
    EXPECT_EQ(TournamentState("Rookie", "easy"), c.stored) << c.what;
    // Only places 1 to 3 open Infra and its ships 4 to 6. Ships 7 to 12 never change here.
    const bool medal = c.standing <= 3;
    EXPECT_EQ(TournamentState("Infra", "easy"), medal ? 0 : -1) << c.what;
    EXPECT_EQ(Locks(4, 6), std::vector<int>(3, medal ? 0 : 1)) << c.what;
    EXPECT_EQ(Locks(7, 12), std::vector<int>(6, 1)) << c.what;
  }
}

// Tournaments open per difficulty; ships once for all.
TEST_F(SettleTest, UnlocksPerDifficulty) {
  EXPECT_EQ(Settle(rookie_, "easy", 3, 20), Then({"CMESSAGE_CONGRATSBRONZE"}, kOpened));
  EXPECT_EQ(TournamentState("Infra", "easy"), 0);
  EXPECT_EQ(TournamentState("Infra", "normal"), -1) << "still locked on normal";
  EXPECT_EQ(TournamentState("Infra", "hard"), -1);
  EXPECT_EQ(TournamentState("Rookie", "normal"), 0);

  // Infra is already open on easy, so only the medal notice is given.
  EXPECT_EQ(Settle(rookie_, "easy", 1, 38), std::vector<std::string>{"CMESSAGE_CONGRATSGOLD"})
      << "the next tournament is open already: no unlock notices";

  // On normal Infra opens too, but its ships came with the medal on easy.
  EXPECT_EQ(Settle(rookie_, "normal", 2, 30),
            (std::vector<std::string>{"CMESSAGE_CONGRATSSILVER", "CMESSAGE_TOURNAMENTUNLOCKED"}));
  EXPECT_EQ(TournamentState("Infra", "normal"), 0);
  EXPECT_EQ(Locks(4, 6), std::vector<int>(3, 0));

  // Gamma's ships are 7 to 9; a tournament that opens nothing known opens no ship.
  const TTournament infra{"Infra", "Gamma", {"Narp"}};
  // One track and 10 points is Super; Gamma opens with its ships 7 to 9.
  EXPECT_EQ(Settle(infra, "hard", 1, 10), Then({"CMESSAGE_CONGRATSSUPER"}, kOpened));
  EXPECT_EQ(Locks(7, 9), std::vector<int>(3, 0));
  EXPECT_EQ(Locks(10, 12), std::vector<int>(3, 1));
  // Gamma unlocks a name with no row, so there are no unlock notices and ships 10 to 12 stay
  // locked.
  const TTournament gamma{"Gamma", "Nowhere", {"Narp"}};
  SetState("Gamma", "easy", 0);
  EXPECT_EQ(Settle(gamma, "easy", 1, 8), std::vector<std::string>{"CMESSAGE_CONGRATSGOLD"});
  EXPECT_EQ(Locks(10, 12), std::vector<int>(3, 1));
}

TEST_F(SettleTest, NothingWithoutAPlayerOrAKnownDifficulty) {
  // A standing of 0, an empty difficulty, or a column that is not a difficulty gives no notices
  // and changes no row.
  EXPECT_TRUE(Settle(rookie_, "easy", 0, 0).empty()) << "no player's ship: no standing";
  EXPECT_TRUE(Settle(rookie_, "", 1, 40).empty());
  EXPECT_TRUE(Settle(rookie_, "name", 1, 40).empty()) << "only a difficulty may name the column";
  EXPECT_EQ(TournamentState("Rookie", "easy"), 0);
  EXPECT_EQ(TournamentState("Infra", "easy"), -1);
}
