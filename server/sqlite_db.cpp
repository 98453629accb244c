/*
 * Wraps the SQLite C API in owning handles that throw SqliteError on failure. Each error carries
 * the connection's extended code, which FailureOf maps to a StoreFailure. ErrorOf reads the
 * message and code from the connection, so it must run right after the call that failed.
 */
#include "server/sqlite_db.h"

#include <sqlite3.h>

namespace leaderboard {

namespace {

StoreFailure FailureOf(int code) {
  // Extended codes keep the primary code in their low byte, so every variant of, say, a read-only
  // error maps as read-only.
  const int primary = code & 0xff;
  // SQLite says "full" for a write the disk cut short (ENOSPC, or a file
  // size limit reached part way).
  if (primary == SQLITE_FULL) return StoreFailure::kFull;
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM) return StoreFailure::kReadOnly;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return StoreFailure::kBusy;
  return StoreFailure::kOther;
}

SqliteError ErrorOf(sqlite3* db, const std::string& prefix = {}) {
  return SqliteError(prefix + sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}

}  // namespace

SqliteError::SqliteError(const std::string& what, int code) : StoreError(what, FailureOf(code)), code_(code) {}

void SqliteDb::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqliteDb::SqliteDb(const std::string& path) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  // The handle is owned before rc is checked, because SQLite may return one even when opening
  // fails, and it must still be closed.
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    throw SqliteError("cannot open " + path + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)), rc);
  }
  sqlite3_extended_result_codes(raw, 1);
  // A damaged or foreign file must not change what our statements do.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

void SqliteDb::Execute(std::string_view sql) {
  const std::string text(sql);
  char* message = nullptr;
  if (sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string error = message ? message : sqlite3_errmsg(db_.get());
    sqlite3_free(message);
    throw SqliteError(error, sqlite3_extended_errcode(db_.get()));
  }
}

SqliteStatement SqliteDb::Prepare(std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                    &raw, nullptr);
  // Wrapping before the check means a partly made statement is finalized when the throw happens.
  // SQL with nothing to run yields no statement and is refused as well.
  SqliteStatement statement(db_.get(), raw);
  if (rc != SQLITE_OK || !raw) throw ErrorOf(db_.get(), "cannot prepare: ");
  return statement;
}

int SqliteDb::Changes() const { return sqlite3_changes(db_.get()); }

void SqliteDb::RequireWritable(const std::string& path) const {
  // An open for reading and writing falls back to read-only when the file is write-protected, so
  // this has to be checked after opening.
  if (sqlite3_db_readonly(db_.get(), "main") == 1) {
    throw SqliteError("cannot write " + path + ": the file is read-only", SQLITE_READONLY);
  }
}

void SqliteStatement::Check(int rc) const {
  if (rc != SQLITE_OK) throw ErrorOf(db_);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(stmt_.get(), index, value));
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the bind. Parameter
  // indexes start at 1.
  Check(sqlite3_bind_text(stmt_.get(), index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
  return *this;
}

bool SqliteStatement::Step() {
  const int rc = sqlite3_step(stmt_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Anything other than a row or the end, busy included, throws.
  throw ErrorOf(db_);
}

std::int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_.get(), column); }

std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
  if (!text) return {};
  // The length comes from sqlite3_column_bytes, called after sqlite3_column_text as SQLite
  // requires, so embedded NULs are kept. A NULL column gives "".
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_.get(), column)));
}

void SqliteStatement::Reset() {
  sqlite3_reset(stmt_.get());
  // Bindings are cleared as well, so a reused statement starts with every parameter NULL.
  sqlite3_clear_bindings(stmt_.get());
}

}  // namespace leaderboard
