#pragma once
// The two stores the service's tests run against: a table of cases written
// once, run on an SQLite file and on a private PostgreSQL server.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/private_postgres.h"
#include "tests/support/temp_dir.h"

namespace servertest {

enum class StoreKind { kSqlite, kPostgres };

// A new, empty database of the kind, for as long as the object lives.
class TestDatabase {
public:
  explicit TestDatabase(StoreKind kind);
  // What --db takes: a file path or a "postgresql://" URI.
  const std::string& Db() const { return db_; }

private:
  testsupport::TempDir dir_;
  std::unique_ptr<testsupport::PrivatePostgres> postgres_;
  std::string db_;
};

inline auto BothStores() { return ::testing::Values(StoreKind::kSqlite, StoreKind::kPostgres); }

inline std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::kSqlite ? "SQLite" : "PostgreSQL";
}

}  // namespace servertest
