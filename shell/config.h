#pragma once
// The ini files: Settings.ini in the save folder (display, language, detail,
// debug) and Engine.ini in the data folder (tuning constants, read only).
// Both are lines of key, one separator character and value. Keys match
// ignoring case and by prefix (the line's first key-length characters); the
// last matching line wins; the value is not trimmed.
#include <string>
#include <string_view>
#include <vector>

// The value of a numeric key clamped to [minimum, maximum]; a missing file or
// key, or a value without a leading number, reads as 0 before clamping.
float LoadVariable(std::string_view path, std::string_view key, float minimum, float maximum);
// The value of a string key in lower case, or "" when absent.
std::string LoadStringVariable(std::string_view path, std::string_view key);
// The same with the value's case kept (file paths: "saveloc").
std::string LoadStringVariableAsWritten(std::string_view path, std::string_view key);
// The longest leading decimal number after leading spaces ("12abc" is 12);
// 0 when there is none.
double ParseLeadingNumber(std::string_view text);

// Replaces Settings.ini with these lines, each ending in CR LF. The new file
// takes the old one's place only once it is whole, so a failed write (read-only
// folder, full disk) keeps the old file as it was; that is logged and gives
// false. A line holding a line break would smuggle in another key: it is left
// out and logged.
bool WriteSettingsFile(const std::vector<std::string>& lines);
// Writes the default Settings.ini; false when it could not be written.
bool WriteDefaultSettings();

// The language code at a position of the language list (clamped into it).
std::string LanguageCode(int index);
// The first position of exactly this code in the language list, or -1.
int LanguageIndex(std::string_view code);

// The save folder named by Engine.ini's "saveloc": trimmed, case kept,
// ending with a separator ("/" added when it has none); "" when shorter than
// 4 characters (the documents folder is used then).
std::string SaveDirFromSaveLoc(std::string_view saveloc);

std::string SettingsIniPath();  // g_SaveDir + "Settings/Settings.ini"
std::string EngineIniPath();    // g_DataDir + "Settings/Engine.ini"
