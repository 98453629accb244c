/*
 * Tests the TSQLiter wrapper behind g_Database on the installed starting database. The installed
 * file must equal the carried bytes and survive a second install, and its page size, encoding,
 * schema and starting rows are checked column by column. Failures come back as values: an empty
 * statement, an empty text, an error message. Values are bound to placeholders, and new files,
 * backslash paths and in-memory databases can be opened.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "platform/carried.h"
#include "platform/files.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "tests/progress/database_fixture.h"

namespace {

using DatabaseFile = StartingDatabaseTest;

TEST_F(DatabaseFile, InstalledCopyIsTheCarriedFileAndIsKeptOnceThere) {
  const auto carried = plat::CarriedFile(kStartingDatabase);
  ASSERT_TRUE(carried.has_value());
  std::ifstream in(DatabasePath(), std::ios::binary);
  const std::vector<uint8_t> copy((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The installed copy must match the carried file byte for byte.
  EXPECT_TRUE(std::equal(copy.begin(), copy.end(), carried->begin(), carried->end()));

  // A second start must not replace the player's data.
  g_Database.Query("UPDATE options SET laps=9");
  g_Database.Close();
  // Installing over an existing file still reports success, but keeps the file as it is.
  EXPECT_TRUE(InstallStartingDatabase(DatabasePath()));
  ASSERT_EQ(g_Database.Open(DatabasePath(), 1), 0);
  TSQLStatement s = g_Database.PrepareQuery("SELECT laps FROM options");
  ASSERT_EQ(g_Database.StepQuery(s), SQLITE_ROW);
  // P gives the named column of the current row as text.
  EXPECT_EQ(g_Database.P(s, "laps"), "9");
}

TEST_F(DatabaseFile, HasTheStartingSchemaAndFormat) {
  struct Case {
    const char* sql;
    const char* column;
    const char* expected;
  };
  // Each case is a query, the column read by name and its expected text: page size, encoding, the
  // table definitions, no tournaments table, no records, and every team and options field joined
  // into one string.
  const Case cases[] = {
      {"PRAGMA page_size", "page_size", "1024"},
      {"PRAGMA encoding", "encoding", "UTF-8"},
      {"SELECT sql FROM sqlite_master WHERE name='records'", "sql",
       "CREATE TABLE records(trackname TEXT PRIMARY KEY, laprecord INTEGER, lapholder TEXT)"},
      {"SELECT sql FROM sqlite_master WHERE name='team'", "sql",
       "CREATE TABLE team (id INTEGER, name TEXT, shield FLOAT, handling FLOAT, acceleration FLOAT, topspeed FLOAT, "
       "colour TEXT, locked INTEGER)"},
      {"SELECT sql FROM sqlite_master WHERE name='options'", "sql",
       "CREATE TABLE options (id INTEGER PRIMARY KEY, laps INTEGER, view INTEGER, volfx INTEGER, volmusic INTEGER, "
       "map INTEGER, bombzoom INTEGER, keyleft INTEGER, keyright INTEGER, keyup INTEGER, keydown INTEGER, keypause "
       "INTEGER, keyshoot INTEGER)"},
      {"SELECT count(*) AS n FROM sqlite_master WHERE name='tournaments'", "n", "0"},
      {"SELECT count(*) AS n FROM records", "n", "0"},
      {"SELECT group_concat(id || name || shield || handling || acceleration || topspeed || colour || locked, ',') "
       "AS t FROM team",
       "t",
       "1Ranger4.05.03.03.0ff66000,2Sting5.03.03.04.00080ff0,3Gecko3.03.05.03.000ffff0,"
       "4Neon5.04.02.03.0ce67e91,5Ty2.05.04.03.0ffff001,6Roza5.02.03.05.0ff70911,7Fedz1.04.04.05.00080ff1,"
       "8Vio3.03.04.04.08000ff1,9Krait2.05.05.03.000f9001,10Octo5.05.03.02.0d400001,"
       "11Hutt4.05.01.05.03fa9711,12Geo2.04.04.04.0ffffff1"},
      {"SELECT id||' '||laps||' '||view||' '||volfx||' '||volmusic||' '||map||' '||bombzoom||' '||keyleft||' '||"
       "keyright||' '||keyup||' '||keydown||' '||keyshoot AS r FROM options",
       "r", "1 5 3 1 1 1 0 37 39 38 40 88"},
      {"SELECT typeof(keypause) AS t, hex(keypause) AS k FROM options", "k", "32370A"},
      {"SELECT typeof(keypause) AS t FROM options", "t", "text"},
  };
  for (const Case& c : cases) {
    TSQLStatement s = g_Database.PrepareQuery(c.sql);
    // A statement is true only if it was prepared.
    ASSERT_TRUE(s) << c.sql;
    ASSERT_EQ(g_Database.StepQuery(s), SQLITE_ROW) << c.sql;
    EXPECT_EQ(g_Database.P(s, c.column), c.expected) << c.sql;
  }
}

TEST_F(DatabaseFile, WrapperReportsFailuresSoftly) {
  // Preparing SQL that names a missing table gives an empty statement, and every later call on it
  // returns a failure value rather than stopping.
  TSQLStatement bad = g_Database.PrepareQuery("SELECT nothing FROM nowhere");
  EXPECT_FALSE(bad);
  EXPECT_NE(g_Database.StepQuery(bad), SQLITE_ROW);
  EXPECT_EQ(g_Database.P(bad, "nothing"), "");
  EXPECT_EQ(g_Database.FinalizeQuery(bad), SQLITE_OK);
  // The error message of the failed prepare is kept.
  EXPECT_FALSE(g_Database.errmsg().empty());

  // Query runs every statement; a bound text with quotes stays one value.
  EXPECT_EQ(g_Database.Query("INSERT INTO records VALUES (?, ?, ?); INSERT INTO records VALUES ('x', 1, 'y');",
                             {std::string("it's"), std::int64_t{61234}, std::string("O'Neil'); DROP TABLE team;--")}),
            SQLITE_OK);
  TSQLStatement s = g_Database.PrepareQuery("SELECT lapholder, laprecord, NULL AS n FROM records WHERE trackname=?",
                                            {std::string("it's")});
  ASSERT_EQ(g_Database.StepQuery(s), SQLITE_ROW);
  EXPECT_EQ(g_Database.P(s, "lapholder"), "O'Neil'); DROP TABLE team;--");
  EXPECT_EQ(g_Database.P(s, "laprecord"), "61234");
  // A NULL column reads as empty text.
  EXPECT_EQ(g_Database.P(s, "n"), "");
  EXPECT_EQ(g_Database.P(s, "LAPHOLDER"), "");  // names match exactly
  EXPECT_EQ(g_Database.StepQuery(s), SQLITE_DONE);
  // last_query still holds the Query call's SQL, even after the PrepareQuery since.
  EXPECT_EQ(g_Database.last_query().substr(0, 6), "INSERT");

  // Too few values for the placeholders refuses the statement.
  EXPECT_FALSE(g_Database.PrepareQuery("SELECT ? AS a, ? AS b", {std::int64_t{1}}));
}

TEST(Database, OpenCreatesAMissingFileAndMemoryWorks) {
  testsupport::TempDir temp;
  TSQLiter db;
  // Open creates the file if it is missing and returns 0 on success, as does Close.
  EXPECT_EQ(db.Open(temp.Path() + "fresh.db", 1), 0);
  EXPECT_EQ(db.Query("CREATE TABLE t (a INTEGER)"), 0);
  EXPECT_EQ(db.Close(), 0);
  EXPECT_TRUE(std::ifstream(temp.Path() + "fresh.db").good());

  // The save folder's database is named with a backslash.
  ASSERT_TRUE(plat::CreateDir(temp.Path() + "Database"));
  // The backslash is treated as a folder separator, so the file is made inside the Database
  // folder.
  EXPECT_EQ(db.Open(temp.Path() + "Database\\QB.db", 1), 0);
  EXPECT_TRUE(plat::FileExists(temp.Path() + "Database/QB.db"));

  // The name ":memory:" opens a database held in memory, and file() reports that name.
  EXPECT_EQ(db.Open(":memory:", 0), 0);
  EXPECT_EQ(db.file(), ":memory:");
  TSQLStatement s = db.PrepareQuery("SELECT 1+1 AS two");
  ASSERT_EQ(db.StepQuery(s), SQLITE_ROW);
  EXPECT_EQ(db.P(s, "two"), "2");
}

}  // namespace
