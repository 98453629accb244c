#pragma once
// Opens g_Database on a fresh copy of the starting database in a temporary
// folder, and closes it again afterwards.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

class StartingDatabaseTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  std::string DatabasePath() const { return temp_.Path() + "QB.db"; }
  testsupport::TempDir temp_;
};
