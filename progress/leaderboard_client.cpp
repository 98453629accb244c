/*
 * Builds the leaderboard service's addresses and reads its plain-text replies. Each address starts
 * from the base URL read from Engine.ini, and every caller-given text in it passes through
 * UrlEscape. The list parsers keep whatever rows they could read and mark a list complete when the
 * reply ended cleanly. Text for the player or the log is cut short and stripped of control
 * characters.
 */
#include "progress/leaderboard_client.h"

#include <climits>

#include "shell/config.h"

namespace {

constexpr std::string_view kRunPath = "/leaderboards/run";
constexpr std::string_view kListPath = "/leaderboards/qb_leaderboard.php";
constexpr size_t kReasonMax = 160;
constexpr size_t kLogReplyMax = 300;

std::string Trimmed(std::string text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.back())) text.pop_back();
  size_t start = 0;
  while (start < text.size() && space(text[start])) ++start;
  return text.substr(start);
}

// Leading spaces, an optional sign, then decimal digits; held within int.
int TextToInt(std::string_view text) {
  // Clamped at INT_MAX while reading, so "99999999999" gives 2147483647 and "-99999999999" gives
  // -2147483647; reading stops at the first non-digit, and text with no digits gives 0.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) {
      value = INT_MAX;
      break;
    }
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

LeaderboardSettings ReadLeaderboardSettings() {
  const std::string ini = EngineIniPath();
  LeaderboardSettings settings{Trimmed(LoadStringVariableAsWritten(ini, "leaderboardurl"))};
  while (!settings.url.empty() && settings.url.back() == '/') settings.url.pop_back();
  return settings;
}

std::string UrlEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      escaped += c;
    } else {
      escaped += '%';
      // Each escaped byte becomes two upper-case hex digits: a space (0x20) gives %20 and '&'
      // gives %26.
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0F];
    }
  }
  return escaped;
}

std::string RunUploadAddress(const LeaderboardSettings& settings, std::string_view driver, std::string_view track,
                             int time, size_t runBytes) {
  std::string address = settings.url + std::string(kRunPath) + "?driver=" + UrlEscape(driver) + "&trackname=" +
                        UrlEscape(track) + "&laptime=" + std::to_string(time);
  if (runBytes > 0) address += "&runbytes=" + std::to_string(runBytes);
  return address;
}

std::string ListAddress(const LeaderboardSettings& settings, std::string_view track, int laps, int raceType) {
  std::string address = settings.url + std::string(kListPath) + "?trackname=" + UrlEscape(track);
  // With laps 0 or below, the best-lap board is asked for and raceType is not sent.
  if (laps <= 0) return address + "&board=laps";
  return address + "&laps=" + std::to_string(laps) + "&racetype=" + std::to_string(raceType);
}

std::string ListWithRunsAddress(const LeaderboardSettings& settings, std::string_view track, int laps,
                                int raceType) {
  return ListAddress(settings, track, laps, raceType) + "&runs=1";
}

std::string RunFileAddress(const LeaderboardSettings& settings, std::string_view runId) {
  return settings.url + std::string(kRunPath) + "?id=" + UrlEscape(runId);
}

std::string RefusalReason(std::string_view reply) {
  constexpr std::string_view kRefused = "Refused: ";
  if (reply.starts_with(kRefused)) reply.remove_prefix(kRefused.size());
  // The reply is cut to kReasonMax bytes before control bytes become spaces; the ellipsis is added
  // only when the text after the prefix was longer.
  std::string reason(reply.substr(0, kReasonMax));
  for (char& c : reason) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  if (reply.size() > kReasonMax) reason += "...";
  return reason;
}

bool SubmissionAccepted(std::string_view reply) { return reply.find("Time submitted!") != std::string_view::npos; }

LeaderboardList ParseLeaderboard(std::string_view reply) {
  LeaderboardList list;
  std::string_view rest = reply;
  // For "ann,1200,bob,1300,", ann/1200 is read, leaving "bob,1300,"; then bob/1300 is read,
  // leaving nothing, so the list is complete. A reply with no comma gives an empty, incomplete
  // list.
  do {
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return list;
    const std::string_view name = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    const size_t next = rest.find(',');
    const int time = TextToInt(rest.substr(0, next));
    if (next != std::string_view::npos) rest.remove_prefix(next + 1);
    if (!name.empty()) list.entries.push_back({std::string(name), time, {}});
  } while (rest.size() >= 2);
  list.complete = true;
  return list;
}

LeaderboardList ParseLeaderboardWithRuns(std::string_view reply) {
  LeaderboardList list;
  std::string_view rest = reply;
  while (!rest.empty()) {
    std::string_view fields[3];
    for (std::string_view& field : fields) {
      const size_t comma = rest.find(',');
      // A row missing any of its three commas ends parsing as incomplete, and the fields already
      // read for that row are dropped.
      if (comma == std::string_view::npos) return list;
      field = rest.substr(0, comma);
      rest.remove_prefix(comma + 1);
    }
    // A row with an empty driver is consumed but not kept.
    if (!fields[0].empty()) list.entries.push_back({std::string(fields[0]), TextToInt(fields[1]), std::string(fields[2])});
  }
  list.complete = true;
  return list;
}

std::string ReplyForLog(std::string_view reply) {
  // Same cleaning as RefusalReason, but cut to kLogReplyMax bytes and with no prefix removed.
  std::string line(reply.substr(0, kLogReplyMax));
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  if (reply.size() > kLogReplyMax) line += "...";
  return line;
}
