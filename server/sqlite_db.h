#pragma once
// A small owner of one SQLite connection and its compiled statements, for
// the leaderboard service. Values are always bound, never put into SQL text.
// Failures throw SqliteError.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "server/store_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace leaderboard {

class SqliteError : public StoreError {
public:
  // code: SQLite's extended result code, which tells a full disk, a
  // read-only file and a busy one apart.
  explicit SqliteError(const std::string& what, int code = 1);
  int code() const { return code_; }

private:
  int code_;
};

class SqliteStatement;

class SqliteDb {
public:
  // Opens (creating when missing) the database file.
  explicit SqliteDb(const std::string& path);
  // Runs statements without values (schema, pragmas).
  void Execute(std::string_view sql);
  SqliteStatement Prepare(std::string_view sql);
  // Rows changed by the last finished statement.
  int Changes() const;
  // Throws SqliteError (SQLITE_READONLY) when the file was opened read-only,
  // as SQLite does without a word when it may not write the file.
  void RequireWritable(const std::string& path) const;
  sqlite3* get() const { return db_.get(); }

private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Closer> db_;
};

// A compiled statement, kept for reuse: Bind, Step through the rows, Reset.
class SqliteStatement {
public:
  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, std::string_view value);
  // True while a row is ready; false when done.
  bool Step();
  std::int64_t ColumnInt(int column) const;
  std::string ColumnText(int column) const;
  // Ready for the next use, bindings cleared.
  void Reset();

private:
  friend class SqliteDb;
  struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const;
  };
  SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  void Check(int rc) const;

  sqlite3* db_;
  std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

// Resets a statement when the scope ends, whatever happened in it, so a
// failed step never leaves a read transaction open on a pooled connection.
class StatementUse {
public:
  explicit StatementUse(SqliteStatement& statement) : statement_(statement) {}
  ~StatementUse() { statement_.Reset(); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  SqliteStatement* operator->() { return &statement_; }

private:
  SqliteStatement& statement_;
};

}  // namespace leaderboard
