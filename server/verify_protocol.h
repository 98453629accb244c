#pragma once
// What the service and its replay workers (quorbit-verify) say to each
// other over the worker's stdin and stdout. Header only: the worker links
// the game, the service does not.
//
// A request: "QVRQ", u32 run bytes, u32 track bytes (0: none uploaded), the
// run file, the track file. A reply: u32 length, then that many bytes of
// "key=value" lines. All numbers little-endian.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace verify {

// Far more than any honest run (a two-hour race is a few kilobytes) or track
// file (the grid is 23 kB); a worker given more stops.
inline constexpr uint32_t kMaxRunBytes = 256 * 1024;
inline constexpr uint32_t kMaxTrackBytes = 256 * 1024;
inline constexpr uint32_t kMaxReplyBytes = 4096;

// What a worker found. Not replayed: `reason` says why, for the player.
struct Verdict {
  bool replayed = false;
  std::string reason;
  std::string track;
  std::string trackDigest;  // 64 hex digits
  int raceType = 0;
  int laps = 0;
  int finishTime = 0;  // the player's race time, ms; 0 when it did not finish
  int bestLap = 0;     // ms; 0 when no lap was completed
  bool autopilot = false;   // the computer pilot flew the player's ship
  bool trackUploaded = false;  // the race ran on the uploaded track file

  bool operator==(const Verdict&) const = default;
};

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

inline std::vector<uint8_t> EncodeRequest(std::span<const uint8_t> run, std::span<const uint8_t> track) {
  std::vector<uint8_t> out = {'Q', 'V', 'R', 'Q'};
  PutU32(out, static_cast<uint32_t>(run.size()));
  PutU32(out, static_cast<uint32_t>(track.size()));
  out.insert(out.end(), run.begin(), run.end());
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

inline std::string EncodeVerdict(const Verdict& v) {
  // Values are one line each: a reason or name with a line break in it would
  // forge a field.
  auto line = [](std::string_view value) {
    std::string clean(value);
    for (char& c : clean) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    return clean;
  };
  std::string text;
  text += "replayed=" + std::string(v.replayed ? "1" : "0") + "\n";
  text += "reason=" + line(v.reason) + "\n";
  text += "track=" + line(v.track) + "\n";
  text += "digest=" + line(v.trackDigest) + "\n";
  text += "racetype=" + std::to_string(v.raceType) + "\n";
  text += "laps=" + std::to_string(v.laps) + "\n";
  text += "finish=" + std::to_string(v.finishTime) + "\n";
  text += "bestlap=" + std::to_string(v.bestLap) + "\n";
  text += "autopilot=" + std::string(v.autopilot ? "1" : "0") + "\n";
  text += "uploaded=" + std::string(v.trackUploaded ? "1" : "0") + "\n";
  return text;
}

// None when the text is not a worker's reply.
inline std::optional<Verdict> DecodeVerdict(std::string_view text) {
  Verdict v;
  int seen = 0;
  auto number = [](std::string_view s, int& out) {
    if (s.empty() || s.size() > 9) return false;
    int value = 0;
    for (const char c : s) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    out = value;
    return true;
  };
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view entry = text.substr(0, end);
    text.remove_prefix(end + 1);
    const size_t eq = entry.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = entry.substr(0, eq), value = entry.substr(eq + 1);
    bool ok = true;
    if (key == "replayed" || key == "autopilot" || key == "uploaded") {
      if (value != "0" && value != "1") return std::nullopt;
      (key == "replayed" ? v.replayed : key == "autopilot" ? v.autopilot : v.trackUploaded) = value == "1";
    } else if (key == "reason") {
      v.reason = value;
    } else if (key == "track") {
      v.track = value;
    } else if (key == "digest") {
      v.trackDigest = value;
    } else if (key == "racetype") {
      ok = number(value, v.raceType);
    } else if (key == "laps") {
      ok = number(value, v.laps);
    } else if (key == "finish") {
      ok = number(value, v.finishTime);
    } else if (key == "bestlap") {
      ok = number(value, v.bestLap);
    } else {
      return std::nullopt;
    }
    if (!ok) return std::nullopt;
    ++seen;
  }
  if (seen != 10) return std::nullopt;
  return v;
}

}  // namespace verify
