/*
 * Wraps libpq: a connection opened with fixed defaults, statements prepared with declared
 * parameter types, and results read by row and column. Text parameters go in binary form and
 * numbers as decimal text. Every result passes through Checked, which turns a failed status into a
 * PgError. Its failure kind comes from the SQLSTATE, or is kUnavailable once the connection itself
 * is lost.
 */
#include "server/pg_db.h"

#include <libpq-fe.h>

#include <charconv>

namespace leaderboard {

namespace {

// The server's type numbers (pg_type.oid) of the parameters we send.
constexpr Oid kTextOid = 25;
constexpr Oid kInt8Oid = 20;

// Strips the trailing newlines and spaces from libpq's message; a null or blank message becomes a
// fixed wording, so no error text is empty.
std::string Trimmed(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text.empty() ? "no reply from the database server" : text;
}

}  // namespace

// Every code of class 08 counts as unavailable, as does an empty one; any code not listed here
// falls to kOther.
StoreFailure PgFailureOf(std::string_view sqlState) {
  if (sqlState.empty() || sqlState.starts_with("08") || sqlState == "57P01" || sqlState == "57P02" ||
      sqlState == "57P03" || sqlState == "53300") {
    return StoreFailure::kUnavailable;  // no connection, the server going down or full of clients
  }
  if (sqlState == "53100") return StoreFailure::kFull;  // disk_full
  if (sqlState == "25006" || sqlState == "42501") return StoreFailure::kReadOnly;  // read-only, no privilege
  // Serialization failure, deadlock, lock or statement time-out, out of memory.
  if (sqlState == "40001" || sqlState == "40P01" || sqlState == "55P03" || sqlState == "57014" ||
      sqlState == "53200") {
    return StoreFailure::kBusy;
  }
  return StoreFailure::kOther;
}

void PgResult::Clearer::operator()(pg_result* result) const { PQclear(result); }

void PgConnection::Finisher::operator()(pg_conn* conn) const { PQfinish(conn); }

int PgResult::Rows() const { return PQntuples(result_.get()); }

// Built with the field's length, so a value holding zero bytes keeps them.
std::string PgResult::Text(int row, int column) const {
  return std::string(PQgetvalue(result_.get(), row, column),
                     static_cast<size_t>(PQgetlength(result_.get(), row, column)));
}

std::int64_t PgResult::Int(int row, int column) const {
  const char* text = PQgetvalue(result_.get(), row, column);
  const char* end = text + PQgetlength(result_.get(), row, column);
  std::int64_t value = 0;
  // Text after the digits throws, e.g. "12a" or " 12"; an empty field leaves ptr at end and yields
  // 0.
  if (std::from_chars(text, end, value).ptr != end) throw PgError("not a number in a reply", StoreFailure::kOther);
  return value;
}

std::int64_t PgResult::Affected() const {
  const std::string_view text = PQcmdTuples(result_.get());
  std::int64_t value = 0;
  // PQcmdTuples gives an empty string for commands that report no row count, which leaves value at
  // 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

PgConnection::PgConnection(const std::string& uri) {
  // The address comes last and may override these.
  const char* keys[] = {"connect_timeout", "application_name", "client_encoding", "dbname", nullptr};
  const char* values[] = {"5", "quorbit-leaderboard", "UTF8", uri.c_str(), nullptr};
  // The final 1 makes libpq read the dbname value as a full URI, whose settings then replace the
  // earlier keys.
  conn_.reset(PQconnectdbParams(keys, values, 1));
  // A null return means allocation failed; a non-null connection may still have failed, hence the
  // status check.
  if (!conn_) throw PgError("out of memory", StoreFailure::kUnavailable);
  if (PQstatus(conn_.get()) != CONNECTION_OK) {
    throw PgError(Trimmed(PQerrorMessage(conn_.get())), StoreFailure::kUnavailable);
  }
}

PgResult PgConnection::Checked(pg_result* raw) const {
  // Wrapped first so the result is cleared on every path, the throw included.
  PgResult result(raw);
  const ExecStatusType status = PQresultStatus(raw);
  if (raw && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)) return result;
  const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
  // A lost connection is reported as kUnavailable whatever the SQLSTATE says.
  const StoreFailure failure =
      PQstatus(conn_.get()) != CONNECTION_OK ? StoreFailure::kUnavailable : PgFailureOf(state ? state : "");
  // With no result at all, the message comes from the connection instead.
  throw PgError(Trimmed(raw ? PQresultErrorMessage(raw) : PQerrorMessage(conn_.get())), failure);
}

// PQexec accepts several semicolon-separated statements in one call, which the schema and settings
// strings rely on.
void PgConnection::Execute(std::string_view sql) { Checked(PQexec(conn_.get(), std::string(sql).c_str())); }

void PgConnection::Prepare(const std::string& name, std::string_view sql, std::initializer_list<PgType> types) {
  std::vector<Oid> oids;
  // Only two types exist: anything not text is declared as int8.
  for (const PgType type : types) oids.push_back(type == PgType::kText ? kTextOid : kInt8Oid);
  Checked(PQprepare(conn_.get(), name.c_str(), std::string(sql).c_str(), static_cast<int>(oids.size()),
                    oids.data()));
}

PgResult PgConnection::Run(const std::string& name, const std::vector<PgParam>& params) {
  // numbers keeps each decimal string alive until PQexecPrepared returns, since values only points
  // into it.
  std::vector<std::string> numbers(params.size());
  std::vector<const char*> values(params.size());
  std::vector<int> lengths(params.size());
  std::vector<int> formats(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    if (const auto* text = std::get_if<std::string_view>(&params[i])) {
      // Binary form of text: the bytes themselves, with their length.
      values[i] = text->empty() ? "" : text->data();  // a null pointer would send SQL's NULL
      lengths[i] = static_cast<int>(text->size());
      // Format 1 makes libpq send exactly lengths[i] bytes instead of reading up to a terminating
      // zero.
      formats[i] = 1;
    } else {
      numbers[i] = std::to_string(std::get<std::int64_t>(params[i]));
      // Numbers stay in text format 0, so their length entry is ignored and the zero-terminated
      // string is read.
      values[i] = numbers[i].c_str();
    }
  }
  // The last argument 0 asks for text results, which Text and Int then parse.
  return Checked(PQexecPrepared(conn_.get(), name.c_str(), static_cast<int>(params.size()), values.data(),
                                lengths.data(), formats.data(), 0));
}

// A failed connection, or one left inside a transaction, is not handed on.
bool PgConnection::Usable() const {
  return PQstatus(conn_.get()) == CONNECTION_OK && PQtransactionStatus(conn_.get()) == PQTRANS_IDLE;
}

}  // namespace leaderboard
