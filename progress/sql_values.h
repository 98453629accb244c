#pragma once
// Reading and writing one value of the game database (g_Database).
// Table and column names must be plain lower-case names ([a-z_][a-z0-9_]*)
// written in the program; anything else is refused without a query. Key
// values and stored values are bound, so quotes in them are stored as typed.
// Reads give 0, 0.0 or "" when there is no row, the name is refused or the
// statement fails; the id-based reads give that default at once for an id
// below 1. A write runs between "BEGIN;" and "COMMIT;"; id 0 updates every row.
#include <string>
#include <string_view>

int SQLGetInt(std::string_view column, std::string_view table, int id);
int SQLGetIntWhere(std::string_view column, std::string_view table, std::string_view keycolumn,
                   std::string_view keyvalue);
float SQLGetFloat(std::string_view column, std::string_view table, int id);
std::string SQLGetString(std::string_view column, std::string_view table, int id);
std::string SQLGetStringWhere(std::string_view column, std::string_view table, std::string_view keycolumn,
                              std::string_view keyvalue);
void SQLSetInt(std::string_view table, std::string_view column, int value, int id);
void SQLSetFloat(std::string_view table, std::string_view column, float value, int id);

// True for a name the functions above accept as a table or column.
bool IsSQLName(std::string_view name);

// Stored texts read as numbers: leading white space, an optional sign, then
// the leading decimal digits ("27\n" gives 27, "abc" gives 0).
int SQLTextToInt(std::string_view text);
float SQLTextToFloat(std::string_view text);
