/*
 * Gives each test an empty database: a new one on a private PostgreSQL server, or an SQLite file
 * "lb.db" in a temporary folder.
 */
#include "tests/server/store_kinds.h"

namespace servertest {

TestDatabase::TestDatabase(StoreKind kind) {
  if (kind == StoreKind::kPostgres) postgres_ = std::make_unique<testsupport::PrivatePostgres>();
  db_ = postgres_ ? postgres_->NewDatabase() : dir_.Path() + "lb.db";
}

}  // namespace servertest
