/*
 * Tests the helpers that read and write single values, by column, table and id or by a key column,
 * on a fresh copy of the starting database, and the text-to-number reading beneath them. Missing
 * rows, ids below one and refused names give 0, 0.0 or an empty string, and refused writes change
 * nothing. Each fixture test opens its own copy, so writes never carry over between tests.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "progress/sql_values.h"
#include "progress/sqliter.h"
#include "tests/progress/database_fixture.h"

namespace {

using SqlValues = StartingDatabaseTest;

TEST_F(SqlValues, ReadTheStartingRows) {
  EXPECT_EQ(SQLGetString("name", "team", 1), "Ranger");
  EXPECT_EQ(SQLGetString("colour", "team", 7), "0080ff");
  EXPECT_FLOAT_EQ(SQLGetFloat("topspeed", "team", 6), 5.0f);
  EXPECT_EQ(SQLGetInt("laps", "options", 1), 5);
  // The leading number of the text is read, so the trailing newline is ignored.
  EXPECT_EQ(SQLGetInt("keypause", "options", 1), 27);  // stored as "27\n"
  EXPECT_EQ(SQLGetInt("keyshoot", "options", 1), 88);
  // Teams 1 to 3 start unlocked, and 4 to 12 locked.
  for (int id = 1; id <= 12; ++id) EXPECT_EQ(SQLGetInt("locked", "team", id), id <= 3 ? 0 : 1) << id;
}

TEST_F(SqlValues, MissingRowsAndIdsBelowOneGiveDefaults) {
  EXPECT_EQ(SQLGetInt("locked", "team", 0), 0);
  EXPECT_EQ(SQLGetInt("laps", "options", 0), 0);
  EXPECT_EQ(SQLGetInt("laps", "options", -3), 0);
  EXPECT_EQ(SQLGetFloat("shield", "team", 0), 0.0f);
  EXPECT_EQ(SQLGetString("name", "team", 0), "");
  EXPECT_EQ(SQLGetString("name", "team", 13), "");
  EXPECT_EQ(SQLGetIntWhere("laprecord", "records", "trackname", "Lazcon"), 0);
  EXPECT_EQ(SQLGetStringWhere("lapholder", "records", "trackname", "Lazcon"), "");
  // An unknown column reads as 0, the same as a missing row.
  EXPECT_EQ(SQLGetInt("nosuchcolumn", "team", 1), 0);
}

TEST_F(SqlValues, SetIntWithIdZeroUpdatesEveryRow) {
  // An id of 0 updates every row; any other id updates that row only.
  SQLSetInt("team", "locked", 0, 0);
  for (int id = 1; id <= 12; ++id) EXPECT_EQ(SQLGetInt("locked", "team", id), 0) << id;
  SQLSetInt("team", "locked", 1, 4);
  EXPECT_EQ(SQLGetInt("locked", "team", 4), 1);
  EXPECT_EQ(SQLGetInt("locked", "team", 5), 0);
  // The write is committed, not left in an open transaction.
  EXPECT_EQ(g_Database.Query("BEGIN;"), SQLITE_OK);
  EXPECT_EQ(g_Database.Query("COMMIT;"), SQLITE_OK);
}

TEST_F(SqlValues, SetFloatStoresNineDigitsAndReadsBack) {
  // Floats are written with nine digits after the point, so 0.5 is stored as "0.500000000".
  SQLSetFloat("options", "volfx", 0.5f, 1);
  EXPECT_FLOAT_EQ(SQLGetFloat("volfx", "options", 1), 0.5f);
  // Reading it as an int stops at the point, giving 0.
  EXPECT_EQ(SQLGetInt("volfx", "options", 1), 0);  // read as an integer: the digits before the point
  SQLSetFloat("team", "colour", 0.5f, 2);           // a text column keeps the text as written
  EXPECT_EQ(SQLGetString("colour", "team", 2), "0.500000000");
  SQLSetFloat("team", "shield", 2.25f, 3);
  EXPECT_FLOAT_EQ(SQLGetFloat("shield", "team", 3), 2.25f);
  // Writing an int to keypause replaces its starting text value, and it reads back as 19.
  SQLSetInt("options", "keypause", 19, 1);
  EXPECT_EQ(SQLGetInt("keypause", "options", 1), 19);
}

TEST_F(SqlValues, KeyValuesWithQuotesAreStoredAndFoundUnchanged) {
  const std::string track = "Bob's \"Loop\"; DROP TABLE records;--";
  const std::string holder = "O'Brien";
  // The values are bound as parameters, so the quotes and semicolons stay part of one text value.
  ASSERT_EQ(g_Database.Query("INSERT INTO records VALUES (?, ?, ?)",
                             {track, std::int64_t{45678}, holder}),
            SQLITE_OK);
  EXPECT_EQ(SQLGetIntWhere("laprecord", "records", "trackname", track), 45678);
  EXPECT_EQ(SQLGetStringWhere("lapholder", "records", "trackname", track), holder);
  // Matching is by the whole key, so a prefix of it finds nothing.
  EXPECT_EQ(SQLGetStringWhere("lapholder", "records", "trackname", "Bob's"), "");
}

TEST_F(SqlValues, NamesOutsideTheProgramsVocabularyAreRefused) {
  // Each of these names is refused: an empty name, an uppercase letter, a comma, a space, SQL
  // text, and a leading digit.
  for (const char* bad : {"", "name FROM team; --", "Name", "name,colour", "1abc", "locked WHERE 1", "a b"}) {
    EXPECT_FALSE(IsSQLName(bad)) << bad;
    EXPECT_EQ(SQLGetString(bad, "team", 1), "") << bad;
    EXPECT_EQ(SQLGetString("name", bad, 1), "") << bad;
    EXPECT_EQ(SQLGetStringWhere("name", "team", bad, "1"), "") << bad;
    // Refused names make reads return empty and writes do nothing.
    SQLSetInt("team", bad, 0, 0);
  }
  // Lowercase letters, digits and underscores pass when the name starts with a letter.
  EXPECT_TRUE(IsSQLName("lap_record2"));
  EXPECT_EQ(SQLGetInt("locked", "team", 12), 1);  // the refused writes changed nothing
}

TEST(SqlText, NumbersAreReadFromTheLeadingText) {
  struct Case {
    const char* text;
    int asInt;
    float asFloat;
  };
  // After leading spaces and an optional sign, digits are read: the int stops at the point or
  // exponent (3.5e2x gives 3) while the float takes the exponent (350); inf and hex give 0, and an
  // int is clamped to the int range.
  const Case cases[] = {
      {"27\n", 27, 27.0f},       {"  -12abc", -12, -12.0f}, {"+7", 7, 7.0f},
      {"", 0, 0.0f},             {"abc", 0, 0.0f},          {"0.500000000", 0, 0.5f},
      {"3.5e2x", 3, 350.0f},     {"-", 0, 0.0f},            {".", 0, 0.0f},
      {"inf", 0, 0.0f},          {"0x10", 0, 0.0f},         {"99999999999", 2147483647, 99999999999.0f},
      {"-99999999999", -2147483647 - 1, -99999999999.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SQLTextToInt(c.text), c.asInt) << c.text;
    EXPECT_FLOAT_EQ(SQLTextToFloat(c.text), c.asFloat) << c.text;
  }
}

}  // namespace
