/*
 * Builds single-value SELECT and UPDATE statements around the shared connection g_Database. Table
 * and column names are checked by IsSQLName and spliced into the text, while ids, keys and stored
 * values are bound. Reads go through ById or ByKey into FirstValue, which prepares, steps once and
 * finalizes; SQLTextToInt or SQLTextToFloat then turn the text into a number. Writes go through
 * SetValue, which runs the update in its own transaction and logs it.
 */
#include "progress/sql_values.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>

#include "progress/sqliter.h"
#include "shell/log.h"

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipSpace(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i;
}

// The value of `column` in the first row of the statement, or none.
std::optional<std::string> FirstValue(const std::string& sql, const TSQLParams& params, std::string_view column) {
  TSQLStatement statement = g_Database.PrepareQuery(sql, params);
  std::optional<std::string> value;
  if (g_Database.StepQuery(statement) == SQLITE_ROW) value = g_Database.P(statement, column);
  // Finalizing happens on every path, so a statement that stepped no row does not stay open.
  g_Database.FinalizeQuery(statement);
  return value;
}

std::optional<std::string> ById(std::string_view column, std::string_view table, int id, bool log) {
  // An id below 1 never reaches the database, so it reads as the default.
  if (id < 1 || !IsSQLName(column) || !IsSQLName(table)) return std::nullopt;
  const std::string sql = "SELECT " + std::string(column) + " FROM " + std::string(table) + " WHERE id=?";
  // Only the id-based float and string reads ask for this log line; SQLGetInt passes false.
  if (log) LogWrite("SELECT " + std::string(column) + " FROM " + std::string(table) + " WHERE id=" + std::to_string(id));
  return FirstValue(sql, {std::int64_t{id}}, column);
}

std::optional<std::string> ByKey(std::string_view column, std::string_view table, std::string_view keycolumn,
                                 std::string_view keyvalue) {
  if (!IsSQLName(column) || !IsSQLName(table) || !IsSQLName(keycolumn)) return std::nullopt;
  const std::string sql = "SELECT " + std::string(column) + " FROM " + std::string(table) + " WHERE " +
                          std::string(keycolumn) + " = ?";
  return FirstValue(sql, {std::string(keyvalue)}, column);
}

// The value goes in as the text the number reads as, so every column type
// stores it exactly as it would store the typed-in number.
void SetValue(std::string_view table, std::string_view column, const std::string& value, int id) {
  if (!IsSQLName(table) || !IsSQLName(column)) return;
  std::string sql = "UPDATE " + std::string(table) + " SET " + std::string(column) + "=?";
  TSQLParams params{value};
  std::string logged = "UPDATE " + std::string(table) + " SET " + std::string(column) + "='" + value + "'";
  // Id 0 leaves out the WHERE, so the update reaches every row of the table.
  if (id != 0) {
    sql += " WHERE id=?";
    params.emplace_back(std::int64_t{id});
    logged += " WHERE id=" + std::to_string(id);
  }
  g_Database.Query("BEGIN;");
  LogWrite(logged);
  const int updated = g_Database.Query(sql, params);
  const int committed = g_Database.Query("COMMIT;");
  if (updated != SQLITE_OK || committed != SQLITE_OK) {
    LogProblem("Could not store " + std::string(column) + " in " + std::string(table) + ": " + g_Database.errmsg());
  }
  // A COMMIT that failed (read-only folder, full disk) leaves the transaction
  // open, and every later change would pile up in it unsaved.
  if (committed != SQLITE_OK) g_Database.Query("ROLLBACK;");
}

}  // namespace

bool IsSQLName(std::string_view name) {
  // Example: "team" and "t_2" pass; "Team", "2x", "a-b" and "" are refused, as is any name longer
  // than 64 characters.
  if (name.empty() || name.size() > 64 || IsDigit(name.front())) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || IsDigit(c) || c == '_')) return false;
  }
  return true;
}

int SQLTextToInt(std::string_view text) {
  size_t i = SkipSpace(text);
  bool negative = false;
  // The sign counts only right before the digits: " -5" gives -5, but "- 5" gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // Stopping once past INT_MAX + 1 keeps the long long from overflowing on a long run of digits;
    // the clamps below then give INT_MAX, or INT_MIN for a negative.
    if (value > static_cast<long long>(INT_MAX) + 1) break;  // saturate below
  }
  // "-2147483648" reaches here as INT_MAX + 1, which negation turns into exactly INT_MIN.
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float SQLTextToFloat(std::string_view text) {
  size_t i = SkipSpace(text);
  if (i < text.size() && text[i] == '+') ++i;
  // Only a plain decimal number counts: no "inf", "nan" or hexadecimal.
  size_t end = i;
  // The minus stays inside the range handed to from_chars, which reads it; a plus was skipped
  // above because from_chars does not accept one.
  if (end < text.size() && text[end] == '-') ++end;
  const size_t digitsFrom = end;
  while (end < text.size() && IsDigit(text[end])) ++end;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && IsDigit(text[end])) ++end;
  }
  // A sign or lone point with no digit reads as 0: "-", "." and "-." all return here.
  if (end - digitsFrom == 0 || (end - digitsFrom == 1 && text[digitsFrom] == '.')) return 0.0f;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    size_t e = end + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    // An exponent is taken only when a digit follows it, so "2e" and "2e+" read as 2.
    if (e < text.size() && IsDigit(text[e])) {
      while (e < text.size() && IsDigit(text[e])) ++e;
      end = e;
    }
  }
  float value = 0.0f;
  // When the number does not fit a float, from_chars leaves value at 0.0f.
  std::from_chars(text.data() + i, text.data() + end, value);
  return value;
}

int SQLGetInt(std::string_view column, std::string_view table, int id) {
  return SQLTextToInt(ById(column, table, id, false).value_or(""));
}

int SQLGetIntWhere(std::string_view column, std::string_view table, std::string_view keycolumn,
                   std::string_view keyvalue) {
  return SQLTextToInt(ByKey(column, table, keycolumn, keyvalue).value_or(""));
}

float SQLGetFloat(std::string_view column, std::string_view table, int id) {
  return SQLTextToFloat(ById(column, table, id, true).value_or(""));
}

std::string SQLGetString(std::string_view column, std::string_view table, int id) {
  return ById(column, table, id, true).value_or("");
}

std::string SQLGetStringWhere(std::string_view column, std::string_view table, std::string_view keycolumn,
                              std::string_view keyvalue) {
  return ByKey(column, table, keycolumn, keyvalue).value_or("");
}

void SQLSetInt(std::string_view table, std::string_view column, int value, int id) {
  SetValue(table, column, std::to_string(value), id);
}

void SQLSetFloat(std::string_view table, std::string_view column, float value, int id) {
  char text[64];
  // Nine significant digits bring a float back exactly when read, and # keeps the point, so 1.0f
  // is stored as "1.00000000".
  std::snprintf(text, sizeof text, "%#.9g", static_cast<double>(value));
  SetValue(table, column, text, id);
}
