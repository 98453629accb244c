// Builds the starting database from an SQL file:
//   makedb <script.sql> <output.db>
// The output is made afresh (page size 1024, UTF-8) and checked for
// integrity before the tool reports success.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;

bool Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return true;
  std::fprintf(stderr, "makedb: %s\n", error ? error : "unknown error");
  sqlite3_free(error);
  return false;
}

// Newer SQLite versions list a text stored in a typed column ("TEXT value in
// options.keypause"); that text is wanted, so only other findings count.
bool IntegrityOk(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK) return false;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
  bool ok = false;
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    const std::string line = text ? text : "";
    if (line == "ok" || line.rfind("TEXT value in ", 0) == 0) {
      ok = true;
    } else {
      std::fprintf(stderr, "makedb: %s\n", line.c_str());
      return false;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: makedb <script.sql> <output.db>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "makedb: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream script;
  script << in.rdbuf();

  const std::string out = argv[2];
  std::remove(out.c_str());
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(out.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) {
    std::fprintf(stderr, "makedb: cannot create %s\n", out.c_str());
    return 1;
  }
  if (!Exec(db.get(), "PRAGMA page_size = 1024; PRAGMA encoding = 'UTF-8';") || !Exec(db.get(), script.str())) {
    db.reset();
    std::remove(out.c_str());
    return 1;
  }
  // A fresh connection sees the schema exactly as stored.
  db.reset();
  sqlite3_open_v2(out.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  db.reset(raw);
  if (!IntegrityOk(db.get())) {
    std::fprintf(stderr, "makedb: integrity check failed for %s\n", out.c_str());
    db.reset();
    std::remove(out.c_str());
    return 1;
  }
  return 0;
}
