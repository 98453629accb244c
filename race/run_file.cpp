/*
 * Writes and reads the run format set out in run_file.h. EncodeRun writes the fields in header
 * order, folds equal neighbouring controls into count-and-bits pairs and appends a CRC-32 of
 * everything before it. DecodeRun checks the magic and checksum first and reads every field. It
 * judges their ranges only after the reader reports no shortfall, then expands the control runs to
 * exactly the declared count. SaveLastRun writes the encoded bytes into the save folder's Runs
 * directory.
 */
#include "race/run_file.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "race/byte_io.h"
#include "race/ghost_file.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "track/track_name.h"

namespace {

constexpr char kMagic[4] = {'Q', 'R', 'U', 'N'};

// A race clock far beyond any session's: the clock has room to run on.
constexpr uint32_t kMaxStartClock = 0x40000000;

// None, or each of the twelve ships once, with a pickup a weapon pad gives.
bool RosterIsWhole(const std::vector<TRunShip>& roster) {
  // An empty roster stands for the default grid; otherwise ids 1..12 must each appear once.
  if (roster.empty()) return true;
  if (roster.size() != 12) return false;
  // seen keeps one bit per id (bits 1 to 12), so a repeated id is caught when it appears the
  // second time.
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

// Sets the reason and yields no run, so each check in DecodeRun refuses in a single return.
std::optional<TRunFile> Refuse(std::string& why, const char* reason) {
  why = reason;
  return std::nullopt;
}

}  // namespace

std::vector<uint8_t> EncodeRun(const TRunFile& run) {
  const TRunStart& s = run.start;
  ByteWriter w;
  w.Bytes(std::string_view(kMagic, sizeof kMagic));
  w.U16(kRunVersion);
  w.U16(static_cast<uint32_t>(s.updatespersecond));
  w.U16(static_cast<uint32_t>(s.gamespeed));
  w.U64(s.seed);
  w.U8(static_cast<uint32_t>(s.racetype));
  w.U8(static_cast<uint32_t>(s.difficulty));
  w.U8(static_cast<uint32_t>(s.laps));
  w.U8((s.weapons ? 1u : 0u) | (s.autopilot ? 2u : 0u));
  w.U8(static_cast<uint32_t>(s.playership));
  w.U8(static_cast<uint32_t>(s.track.size()));
  w.Bytes(s.track);
  w.Bytes(std::string_view(reinterpret_cast<const char*>(s.trackdigest.data()), s.trackdigest.size()));
  w.U16(static_cast<uint32_t>(s.rulesversion));
  w.U32(static_cast<uint32_t>(s.startclock));
  w.U8(static_cast<uint32_t>(s.roster.size()));
  for (const TRunShip& ship : s.roster) {
    w.U8(static_cast<uint32_t>(ship.id));
    w.U8(static_cast<uint32_t>(ship.lastpickup));
    w.U32(static_cast<uint32_t>(ship.previousfinish));
    w.F64(ship.previouscrossing);
  }
  w.U32(static_cast<uint32_t>(run.controls.size()));
  // Run-length encoding: controls A A A B become count 3 with A's bits, then count 1 with B's.
  // Every count is at least 1, which DecodeRun requires.
  for (size_t i = 0; i < run.controls.size();) {
    size_t j = i + 1;
    while (j < run.controls.size() && run.controls[j] == run.controls[i]) ++j;
    w.Count(static_cast<uint32_t>(j - i));
    w.U8(run.controls[i].Bits());
    i = j;
  }
  std::vector<uint8_t>& out = w.Out();
  // The checksum covers the magic through the last control run, the same bytes DecodeRun calls the
  // body.
  const uint32_t crc = Crc32(out);
  w.U32(crc);
  return std::move(out);
}

std::optional<TRunFile> DecodeRun(std::span<const uint8_t> bytes, std::string& why) {
  // Eight bytes is the least that holds the magic and the trailing checksum.
  if (bytes.size() < 8 || !std::equal(kMagic, kMagic + 4, bytes.begin())) return Refuse(why, "not a run file");
  const std::span<const uint8_t> body = bytes.first(bytes.size() - 4);
  ByteReader crc(bytes.subspan(bytes.size() - 4));
  if (crc.U32() != Crc32(body)) return Refuse(why, "damaged (checksum)");

  // body has the four CRC bytes cut off; subspan(4) then skips the magic.
  ByteReader r(body.subspan(4));
  const uint32_t version = r.U16();
  if (version != 1 && version != kRunVersion) return Refuse(why, "unknown version");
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
  // Only version 2 files carry the digest and rules version. A version 1 file leaves the digest at
  // its default and gets rules version 0.
  if (version >= 2) {
    const std::string digest = r.Text(s.trackdigest.size());
    std::copy(digest.begin(), digest.end(), s.trackdigest.begin());
    s.rulesversion = static_cast<int>(r.U16());
  } else {
    s.rulesversion = 0;
  }
  const uint32_t startclock = r.U32();
  s.startclock = static_cast<int>(startclock);
  const uint32_t ships = r.U8();
  // The loop stops once the reader has failed, so a bogus ship count ends early.
  for (uint32_t i = 0; i < ships && !r.Failed(); ++i) {
    TRunShip ship;
    ship.id = static_cast<int>(r.U8());
    ship.lastpickup = static_cast<int>(r.U8());
    ship.previousfinish = static_cast<int>(r.U32());
    ship.previouscrossing = r.F64();
    s.roster.push_back(ship);
  }
  const uint32_t updates = r.U32();
  // A short file is reported as cut short before any value read from it is judged.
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
  // The count is capped before reserve, so a forged count cannot demand a huge allocation.
  if (updates > kMaxRunUpdates) return Refuse(why, "too long");
  run.controls.reserve(updates);
  while (run.controls.size() < updates) {
    const uint32_t count = r.Count();
    const uint32_t bits = r.U8();
    if (r.Failed()) return Refuse(why, "cut short");
    // Each run must fit what is left: with 100 updates and 98 filled, a run of 3 is refused, so
    // the controls end at exactly the declared count. Bits above 31 lie outside the five controls.
    if (count == 0 || count > updates - run.controls.size() || bits > 31) return Refuse(why, "bad controls");
    run.controls.insert(run.controls.end(), count, TShipControls::FromBits(static_cast<uint8_t>(bits)));
  }
  // r.At() counts from after the magic, so body.size() - 4 means every body byte was used.
  if (r.At() != body.size() - 4) return Refuse(why, "bytes after the controls");
  return run;
}

std::string LastRunPath() { return g_SaveDir.empty() ? std::string() : g_SaveDir + "Runs/last.qrun"; }

bool SaveLastRun(const TRunFile& run) {
  const std::string path = LastRunPath();
  // Without a save folder the path is empty and nothing is written or logged.
  if (path.empty()) return false;
  plat::CreateDir(g_SaveDir + "Runs");
  if (plat::ReplaceFile(path, EncodeRun(run))) return true;
  LogProblem("Run " + path + " could not be written");
  return false;
}
