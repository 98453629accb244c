/*
 * Wraps one SQLite connection held in db_, with statements owned by TSQLStatement so each is
 * finalized when it goes. Open and OpenCopy both close any earlier connection first, record a
 * failure through NoteError before dropping the handle, and harden a connection that opened. Query
 * runs a whole script and discards rows; PrepareQuery, StepQuery, P and FinalizeQuery are called
 * in that order to read values from one statement. Each failure noted leaves its message and
 * primary code in errmsg_ and errcode_.
 */
#include "progress/sqliter.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/files.h"

TSQLiter g_Database;

void TSQLStatement::Finalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

void TSQLiter::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }

int TSQLiter::Open(std::string_view path, int quiet) {
  Close();
  file_ = std::string(path);
  // ":memory:" goes to SQLite as it is and is never looked for on disk.
  const bool memory = path == ":memory:";
  if (!memory && !plat::FileExists(path) && quiet == 0) {
    plat::Notify("no database file found:\n" + file_, false);
  }
  const std::string target = memory ? file_ : plat::NormalizePath(path);
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite can hand back a handle even when opening fails; taking it here lets the reset below
  // close it, after NoteError has read its message.
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    NoteError();
    db_.reset();
    return rc;
  }
  Harden();
  return rc;
}

int TSQLiter::OpenCopy(std::span<const uint8_t> bytes) {
  Close();
  file_ = ":memory:";
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  if (rc == SQLITE_OK) {
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!copy) {
      rc = SQLITE_NOMEM;
    } else {
      std::copy(bytes.begin(), bytes.end(), copy);
      // SQLite owns the copy from here, even when it refuses it.
      rc = sqlite3_deserialize(raw, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                               static_cast<sqlite3_int64>(bytes.size()),
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    }
  }
  if (rc != SQLITE_OK) {
    NoteError();
    db_.reset();
    return rc;
  }
  Harden();
  return rc;
}

void TSQLiter::Harden() {
  // A damaged or foreign file must not be able to change what statements do
  // (writable schema tricks), and damage is caught as early as SQLite can.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_exec(db_.get(), "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
  // Another program holding the file briefly is waited for, not failed on.
  sqlite3_busy_timeout(db_.get(), 500);
}

int TSQLiter::Close() {
  db_.reset();
  return SQLITE_OK;
}

void TSQLiter::NoteError() {
  errmsg_ = db_ ? sqlite3_errmsg(db_.get()) : "database not open";
  // The low byte is the primary code: SQLITE_IOERR_READ, 266, is noted as SQLITE_IOERR, 10.
  errcode_ = db_ ? (sqlite3_errcode(db_.get()) & 0xFF) : SQLITE_CANTOPEN;
}

int TSQLiter::Bind(sqlite3_stmt* stmt, const TSQLParams& params) {
  const int count = sqlite3_bind_parameter_count(stmt);
  // Extra params are ignored and too few fail; with "?1, ?2, ?2" the count is 2, so two params
  // serve three places.
  if (static_cast<size_t>(count) > params.size()) return SQLITE_RANGE;
  for (int i = 0; i < count; ++i) {
    const TSQLValue& value = params[static_cast<size_t>(i)];
    int rc = SQLITE_OK;
    if (const auto* n = std::get_if<std::int64_t>(&value)) {
      rc = sqlite3_bind_int64(stmt, i + 1, *n);
    } else if (const auto* d = std::get_if<double>(&value)) {
      rc = sqlite3_bind_double(stmt, i + 1, *d);
    } else {
      const std::string& s = std::get<std::string>(value);
      // SQLITE_TRANSIENT has SQLite copy the text, so params may go away after binding.
      rc = sqlite3_bind_text(stmt, i + 1, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

int TSQLiter::Query(std::string_view sql, const TSQLParams& params) {
  last_query_ = std::string(sql);
  if (!db_) return SQLITE_MISUSE;
  const char* next = last_query_.c_str();
  const char* end = next + last_query_.size();
  int result = SQLITE_OK;
  while (next < end) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), next, static_cast<int>(end - next), &raw, &tail);
    TSQLStatement statement;
    statement.stmt_.reset(raw);
    if (rc != SQLITE_OK) {
      NoteError();
      return rc;  // the rest of the text cannot be found reliably
    }
    next = tail;
    if (!statement) continue;  // white space or a comment
    // Every statement binds from the front of params, so statements of one script that take
    // placeholders share the same first values.
    rc = Bind(raw, params);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
      }
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
      NoteError();
      // A failing step is noted and the rest still runs, but the first failure's code is what
      // returns.
      if (result == SQLITE_OK) result = rc;
    }
  }
  return result;
}

TSQLStatement TSQLiter::PrepareQuery(std::string_view sql, const TSQLParams& params) {
  TSQLStatement statement;
  if (!db_) return statement;
  sqlite3_stmt* raw = nullptr;
  // The length is passed, so sql need not end in a null; text after the first statement is
  // ignored.
  const int rc = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  statement.stmt_.reset(raw);
  if (rc != SQLITE_OK || Bind(raw, params) != SQLITE_OK) {
    NoteError();
    // A statement that compiled but could not be bound is finalized here and comes back empty.
    statement.stmt_.reset();
  }
  return statement;
}

int TSQLiter::StepQuery(TSQLStatement& statement) {
  if (!statement) return SQLITE_MISUSE;
  return sqlite3_step(statement.get());
}

std::string TSQLiter::P(const TSQLStatement& statement, std::string_view column) const {
  if (!statement) return {};
  sqlite3_stmt* stmt = statement.get();
  const int columns = sqlite3_column_count(stmt);
  for (int i = 0; i < columns; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    if (!name || column != name) continue;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    if (!text) return {};
    // The length is read after the text so it matches the text conversion; a number column comes
    // back as its text.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
  }
  return {};
}

int TSQLiter::FinalizeQuery(TSQLStatement& statement) {
  if (!statement) return SQLITE_OK;
  // Releasing first keeps the finalizer from running a second time when statement goes.
  return sqlite3_finalize(statement.stmt_.release());
}
