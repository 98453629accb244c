#include "tests/server/store_kinds.h"

namespace servertest {

TestDatabase::TestDatabase(StoreKind kind) {
  if (kind == StoreKind::kPostgres) postgres_ = std::make_unique<testsupport::PrivatePostgres>();
  db_ = Another("lb.db");
}

std::string TestDatabase::Another(const std::string& name) {
  return postgres_ ? postgres_->NewDatabase() : dir_.Path() + name;
}

}  // namespace servertest
