#pragma once
// The game database: TSQLiter, a thin owner of one SQLite connection, and
// g_Database, the connection the game keeps open for the whole run.
// Values never go into statement text: they are bound as parameters.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A value bound to a "?" placeholder, by position.
using TSQLValue = std::variant<std::int64_t, double, std::string>;
using TSQLParams = std::vector<TSQLValue>;

// A compiled statement; empty when compiling failed. Released when it goes.
class TSQLStatement {
public:
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_.get(); }

private:
  friend class TSQLiter;
  struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

class TSQLiter {
public:
  // Remembers the path; unless quiet, tells the player when the file is
  // missing. Opens (creating if needed). SQLite's result code, 0 on success.
  int Open(std::string_view path, int quiet);
  // Opens a private database in memory holding a copy of these file bytes
  // (nothing reaches a disk). SQLite's result code.
  int OpenCopy(std::span<const uint8_t> bytes);
  int Close();
  bool IsOpen() const { return db_ != nullptr; }

  // Runs every statement of sql in turn; each takes its placeholders' values
  // from the front of params. The first failing result code, else 0.
  int Query(std::string_view sql, const TSQLParams& params = {});
  // Compiles one statement and binds params; empty on failure.
  TSQLStatement PrepareQuery(std::string_view sql, const TSQLParams& params = {});
  // SQLite's step code: 100 when a row is ready.
  int StepQuery(TSQLStatement& statement);
  // The current row's value of the first column named exactly `column`, as
  // text; "" when there is no such column or it is NULL.
  std::string P(const TSQLStatement& statement, std::string_view column) const;
  int FinalizeQuery(TSQLStatement& statement);

  const std::string& file() const { return file_; }
  const std::string& errmsg() const { return errmsg_; }
  // SQLite's primary result code of the last failure.
  int errcode() const { return errcode_; }
  const std::string& last_query() const { return last_query_; }

private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  int Bind(sqlite3_stmt* stmt, const TSQLParams& params);
  void NoteError();
  void Harden();

  std::unique_ptr<sqlite3, Closer> db_;
  std::string file_;
  std::string errmsg_;
  int errcode_ = 0;
  std::string last_query_;
};

extern TSQLiter g_Database;
