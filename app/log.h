#pragma once
// The log: lines ending in CR LF, to a file beside the executable (named
// after it with ".log") and to standard output, only while enabled.
#include <functional>
#include <string>
#include <string_view>

enum LogFlags { kLogError = 1, kLogNoNewline = 2, kLogNotify = 4 };

void LogWrite(std::string_view text, int flags = 0);
void LogEnable(int on, std::function<void(const std::string&)> hook = nullptr);
