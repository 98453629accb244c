#pragma once
// The log: lines ending in CR LF, to a file and to standard output, only
// while enabled. The file is in the save folder, named after the executable
// and the process ("quorbit-4711.log"), so that two running copies never
// write into one file; it is created by the first line written in a run,
// and the oldest logs of earlier runs go then (the newest nine stay). When
// the file cannot be written where it is asked for, it goes into the save
// folder, and the first line says where.
#include <functional>
#include <string>
#include <string_view>

// Flags of LogWrite: 1 prefixes "Error: ", 2 writes no line end, 4 also shows
// the text in a notification box (an error box with 1).
enum LogFlags { kLogError = 1, kLogNoNewline = 2, kLogNotify = 4 };

void LogWrite(std::string_view text, int flags = 0);
// on 0 writes "Logging stopped" first; on 1 writes "Logging started" after.
// The hook, when given, receives every line as written.
void LogEnable(int on, std::function<void(const std::string&)> hook = nullptr);

// A fault in the player's files or the save folder, with what the game does
// instead: an error line in the log while it is on, otherwise on standard
// error, so that it is never silent whatever the "debug" setting says.
void LogProblem(std::string_view text);

// The log file's path; tests point it into a temporary folder. The next line
// written creates the new file. The default is fixed by the first ask, so
// ask once the save folder is known.
void SetLogFilePath(std::string path);
std::string LogFilePath();
