/*
 * Builds one space-separated line per request (UTC time, peer, method, path, key=value parameters,
 * status, quoted note) and writes it under a mutex. Client values pass through EscapeForLog, so
 * none can break the line or add a field.
 */
#include "server/request_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace leaderboard {

namespace {

constexpr size_t kShownBytes = 64;

// Gives UTC time with milliseconds: strftime fills the 19 characters up to the seconds, then
// snprintf appends ".mmmZ", well inside the 40-byte buffer.
std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(ms));
  return text;
}

// A request the library could not read has no peer or path yet.
std::string Field(std::string_view value) { return value.empty() ? "-" : EscapeForLog(value); }

}  // namespace

std::string EscapeForLog(std::string_view value, bool keepSpaces) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < value.size() && i < kShownBytes; ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    // Printable ASCII is copied. "%" is escaped as well, so every "%" in the log starts an escape:
    // "a b%" gives "a%20b%25".
    if ((byte > 0x20 || (keepSpaces && byte == 0x20)) && byte < 0x7f && byte != '%') {
      text += static_cast<char>(byte);
    } else {
      text += '%';
      text += kHex[byte >> 4];
      text += kHex[byte & 0x0f];
    }
  }
  if (value.size() > kShownBytes) text += "...";
  return text;
}

void RequestLog::Write(const RequestRecord& record) {
  std::string line = UtcNow();
  line.append(" ").append(Field(record.peer));
  line.append(" ").append(Field(record.method));
  line.append(" ").append(Field(record.path));
  for (const auto& [key, value] : record.params) {
    line.append(" ").append(EscapeForLog(key)).append("=");
    line.append(key == "mdfive" ? "*" : EscapeForLog(value));
  }
  line.append(" ").append(std::to_string(record.status));
  if (!record.note.empty()) line.append(" \"").append(EscapeForLog(record.note, true)).append("\"");
  Line(line);
}

void RequestLog::Line(std::string_view text) {
  // The lock keeps lines from several threads from interleaving. Each line is flushed so it
  // reaches the stream before the next request is logged.
  const std::lock_guard lock(mutex_);
  out_ << text << '\n';
  out_.flush();
}

}  // namespace leaderboard
