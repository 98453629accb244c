#include "race/run_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/files.h"
#include "race/ghost_file.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "track/track_name.h"

namespace {

constexpr char kMagic[4] = {'Q', 'R', 'U', 'N'};

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

void PutCount(std::vector<uint8_t>& out, uint32_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// Reads forward through the bytes; any read past the end marks it failed.
class Reader {
public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint32_t U8() { return Need(1) ? bytes_[at_++] : 0; }
  uint32_t U16() {
    const uint32_t lo = U8();
    return lo | (U8() << 8);
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    return lo | (U16() << 16);
  }
  uint64_t U64() {
    const uint64_t lo = U32();
    return lo | (static_cast<uint64_t>(U32()) << 32);
  }
  // A LEB128 count of at most 32 bits; 0 for a malformed one.
  uint32_t Count() {
    uint64_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      const uint32_t b = U8();
      value |= static_cast<uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return value > UINT32_MAX ? 0 : static_cast<uint32_t>(value);
    }
    failed_ = true;
    return 0;
  }
  std::string Text(size_t n) {
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return s;
  }
  size_t At() const { return at_; }
  bool Failed() const { return failed_; }

private:
  bool Need(size_t n) {
    if (failed_ || bytes_.size() - at_ < n) {
      failed_ = true;
      return false;
    }
    return true;
  }

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};

// A race clock far beyond any session's: the clock has room to run on.
constexpr uint32_t kMaxStartClock = 0x40000000;

// None, or each of the twelve ships once, with a pickup a weapon pad gives.
bool RosterIsWhole(const std::vector<TRunShip>& roster) {
  if (roster.empty()) return true;
  if (roster.size() != 12) return false;
  unsigned seen = 0;
  for (const TRunShip& ship : roster) {
    if (ship.id < 1 || ship.id > 12 || (seen & (1u << ship.id)) != 0 || ship.lastpickup < 0 || ship.lastpickup > 10 ||
        ship.previousfinish < 0 || !std::isfinite(ship.previouscrossing) || ship.previouscrossing < 0) {
      return false;
    }
    seen |= 1u << ship.id;
  }
  return true;
}

std::optional<TRunFile> Refuse(std::string& why, const char* reason) {
  why = reason;
  return std::nullopt;
}

}  // namespace

std::vector<uint8_t> EncodeRun(const TRunFile& run) {
  const TRunStart& s = run.start;
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  Put16(out, kRunVersion);
  Put16(out, static_cast<uint32_t>(s.updatespersecond));
  Put16(out, static_cast<uint32_t>(s.gamespeed));
  Put32(out, static_cast<uint32_t>(s.seed));
  Put32(out, static_cast<uint32_t>(s.seed >> 32));
  out.push_back(static_cast<uint8_t>(s.racetype));
  out.push_back(static_cast<uint8_t>(s.difficulty));
  out.push_back(static_cast<uint8_t>(s.laps));
  out.push_back(static_cast<uint8_t>((s.weapons ? 1 : 0) | (s.autopilot ? 2 : 0)));
  out.push_back(static_cast<uint8_t>(s.playership));
  out.push_back(static_cast<uint8_t>(s.track.size()));
  out.insert(out.end(), s.track.begin(), s.track.end());
  Put32(out, static_cast<uint32_t>(s.startclock));
  out.push_back(static_cast<uint8_t>(s.roster.size()));
  for (const TRunShip& ship : s.roster) {
    out.push_back(static_cast<uint8_t>(ship.id));
    out.push_back(static_cast<uint8_t>(ship.lastpickup));
    Put32(out, static_cast<uint32_t>(ship.previousfinish));
    uint64_t bits = 0;
    std::memcpy(&bits, &ship.previouscrossing, sizeof bits);
    Put32(out, static_cast<uint32_t>(bits));
    Put32(out, static_cast<uint32_t>(bits >> 32));
  }
  Put32(out, static_cast<uint32_t>(run.controls.size()));
  for (size_t i = 0; i < run.controls.size();) {
    size_t j = i + 1;
    while (j < run.controls.size() && run.controls[j] == run.controls[i]) ++j;
    PutCount(out, static_cast<uint32_t>(j - i));
    out.push_back(run.controls[i].Bits());
    i = j;
  }
  Put32(out, Crc32(out));
  return out;
}

std::optional<TRunFile> DecodeRun(std::span<const uint8_t> bytes, std::string& why) {
  if (bytes.size() < 8 || !std::equal(kMagic, kMagic + 4, bytes.begin())) return Refuse(why, "not a run file");
  const std::span<const uint8_t> body = bytes.first(bytes.size() - 4);
  Reader crc(bytes.subspan(bytes.size() - 4));
  if (crc.U32() != Crc32(body)) return Refuse(why, "damaged (checksum)");

  Reader r(body.subspan(4));
  if (r.U16() != kRunVersion) return Refuse(why, "unknown version");
  TRunFile run;
  TRunStart& s = run.start;
  s.updatespersecond = static_cast<int>(r.U16());
  s.gamespeed = static_cast<int>(r.U16());
  s.seed = r.U64();
  s.racetype = static_cast<int>(r.U8());
  s.difficulty = static_cast<int>(r.U8());
  s.laps = static_cast<int>(r.U8());
  const uint32_t flags = r.U8();
  s.weapons = (flags & 1) != 0;
  s.autopilot = (flags & 2) != 0;
  s.playership = static_cast<int>(r.U8());
  s.track = r.Text(r.U8());
  const uint32_t startclock = r.U32();
  s.startclock = static_cast<int>(startclock);
  const uint32_t ships = r.U8();
  for (uint32_t i = 0; i < ships && !r.Failed(); ++i) {
    TRunShip ship;
    ship.id = static_cast<int>(r.U8());
    ship.lastpickup = static_cast<int>(r.U8());
    ship.previousfinish = static_cast<int>(r.U32());
    const uint64_t bits = r.U64();
    std::memcpy(&ship.previouscrossing, &bits, sizeof bits);
    s.roster.push_back(ship);
  }
  const uint32_t updates = r.U32();
  if (r.Failed()) return Refuse(why, "cut short");
  if (s.updatespersecond < 1 || s.updatespersecond > 1000 || s.gamespeed < 1 || s.gamespeed > 1000) {
    return Refuse(why, "bad update rate");
  }
  if (s.racetype < 1 || s.racetype > 4 || s.difficulty < 1 || s.difficulty > 3 || s.laps < 1 || s.laps > 99 ||
      flags > 3 || s.playership > 12) {
    return Refuse(why, "bad race settings");
  }
  if (!IsSafeTrackName(s.track)) return Refuse(why, "bad track name");
  if (startclock > kMaxStartClock || !RosterIsWhole(s.roster)) return Refuse(why, "bad grid");
  if (updates > kMaxRunUpdates) return Refuse(why, "too long");
  run.controls.reserve(updates);
  while (run.controls.size() < updates) {
    const uint32_t count = r.Count();
    const uint32_t bits = r.U8();
    if (r.Failed()) return Refuse(why, "cut short");
    if (count == 0 || count > updates - run.controls.size() || bits > 31) return Refuse(why, "bad controls");
    run.controls.insert(run.controls.end(), count, TShipControls::FromBits(static_cast<uint8_t>(bits)));
  }
  if (r.At() != body.size() - 4) return Refuse(why, "bytes after the controls");
  return run;
}

std::string LastRunPath() { return g_SaveDir.empty() ? std::string() : g_SaveDir + "Runs/last.qrun"; }

bool SaveLastRun(const TRunFile& run) {
  const std::string path = LastRunPath();
  if (path.empty()) return false;
  plat::CreateDir(g_SaveDir + "Runs");
  if (plat::ReplaceFile(path, EncodeRun(run))) return true;
  LogProblem("Run " + path + " could not be written");
  return false;
}
