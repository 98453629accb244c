#pragma once
// A small owner of one PostgreSQL connection (libpq) for the leaderboard
// service. Values always travel as parameters, never inside SQL text; text
// parameters go as their bytes with their length, so nothing cuts them short.
// Failures throw PgError.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "server/store_error.h"

struct pg_conn;
struct pg_result;

namespace leaderboard {

class PgError : public StoreError {
public:
  using StoreError::StoreError;
};

// Which failure a PostgreSQL error code (SQLSTATE) is; kUnavailable for
// an empty one (no reply from the server).
StoreFailure PgFailureOf(std::string_view sqlState);

class PgResult {
public:
  int Rows() const;
  std::string Text(int row, int column) const;
  std::int64_t Int(int row, int column) const;
  // Rows an INSERT, UPDATE or DELETE touched.
  std::int64_t Affected() const;

private:
  friend class PgConnection;
  struct Clearer {
    void operator()(pg_result* result) const;
  };
  explicit PgResult(pg_result* result) : result_(result) {}
  std::unique_ptr<pg_result, Clearer> result_;
};

using PgParam = std::variant<std::string_view, std::int64_t>;
enum class PgType { kText, kInt8 };

class PgConnection {
public:
  // uri: libpq's connection URI. Throws PgError (kUnavailable) when the
  // server cannot be reached or refuses us.
  explicit PgConnection(const std::string& uri);
  // One or more statements without values (schema, settings, BEGIN).
  void Execute(std::string_view sql);
  // A statement kept by the server under this name for Run.
  void Prepare(const std::string& name, std::string_view sql, std::initializer_list<PgType> types);
  PgResult Run(const std::string& name, const std::vector<PgParam>& params);
  // Connected and outside any transaction: fit to hand to the next request.
  bool Usable() const;

private:
  struct Finisher {
    void operator()(pg_conn* conn) const;
  };
  PgResult Checked(pg_result* result) const;
  std::unique_ptr<pg_conn, Finisher> conn_;
};

}  // namespace leaderboard
