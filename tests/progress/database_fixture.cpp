/*
 * Each test gets a fresh copy of the starting database opened as g_Database, closed again
 * afterwards.
 */
#include "tests/progress/database_fixture.h"

#include "progress/sqliter.h"
#include "progress/starting_database.h"

void StartingDatabaseTest::SetUp() {
  ASSERT_TRUE(InstallStartingDatabase(DatabasePath()));
  ASSERT_EQ(g_Database.Open(DatabasePath(), 1), 0);
}

void StartingDatabaseTest::TearDown() { g_Database.Close(); }
