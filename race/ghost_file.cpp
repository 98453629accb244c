/*
 * Reads and writes the ghost lap file. EncodeGhost lays out the header's fields in order and
 * appends a CRC-32 of every byte before it. DecodeGhost checks length and magic, then that
 * checksum, then every field's range. LoadGhost and SaveGhost both go through GhostPath, whose
 * empty result means nothing is kept, and they log their problems, returning only none or false.
 */
#include "race/ghost_file.h"

#include <array>
#include <cstring>

#include "platform/files.h"
#include "race/byte_io.h"
#include "race/replay_frame.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "track/track_name.h"

namespace {

constexpr char kMagic[4] = {'Q', 'B', 'G', 'H'};
// Each frame is an f32 x, an f32 y and a u16 heading: 4 + 4 + 2 bytes.
constexpr size_t kFrameBytes = 10;
// A ghost may stray a little past the track's edge, never far: 30 by 24
// cells of 256 units and a margin of one cell.
constexpr float kMinCoord = -256.0f;
constexpr float kMaxCoord = 31 * 256.0f;

const std::array<uint32_t, 256>& CrcTable() {
  // Built once, on first use, and shared by every later Crc32 call.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  const auto& table = CrcTable();
  // Starts from all ones and inverts at the end; an empty span gives 0.
  uint32_t c = 0xFFFFFFFFu;
  for (const uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> EncodeGhost(const TGhostLapFile& ghost) {
  ByteWriter w;
  w.Bytes(std::string_view(kMagic, sizeof kMagic));
  w.U16(kGhostVersion);
  w.U16(static_cast<uint32_t>(ghost.updatestep));
  w.U8(static_cast<uint32_t>(ghost.shipid));
  // The name length is a u16 here because kMaxGhostNameBytes is 256, one more than a byte holds.
  w.U16(static_cast<uint32_t>(ghost.track.size()));
  w.Bytes(ghost.track);
  w.U32(static_cast<uint32_t>(ghost.laptime));
  w.U32(static_cast<uint32_t>(ghost.frames.size()));
  for (const TGhostFrame& f : ghost.frames) {
    w.F32(f.x);
    w.F32(f.y);
    w.U16(PackHeading(f.direction));
  }
  // The checksum covers every byte written so far, magic included.
  w.U32(Crc32(w.Out()));
  return std::move(w.Out());
}

std::optional<TGhostLapFile> DecodeGhost(std::span<const uint8_t> bytes, std::string& why) {
  // Magic, version, step, ship id, a one-byte name length: the least that
  // says what follows.
  constexpr size_t kHead = 4 + 2 + 2 + 1 + 1;
  // The smallest file is this head plus the 4-byte checksum; shorter input or other magic is
  // refused before anything else is read.
  if (bytes.size() < kHead + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    why = "not a ghost file";
    return std::nullopt;
  }
  const size_t body = bytes.size() - 4;
  ByteReader tail(bytes.subspan(body));
  if (tail.U32() != Crc32(bytes.first(body))) {
    why = "checksum does not match";
    return std::nullopt;
  }
  ByteReader r(bytes.first(body));
  r.Text(sizeof kMagic);
  const uint32_t version = r.U16();
  if (version != 1 && version != kGhostVersion) {
    why = "version " + std::to_string(version) + " is not " + std::to_string(kGhostVersion);
    return std::nullopt;
  }
  TGhostLapFile ghost;
  ghost.updatestep = static_cast<int>(r.U16());
  ghost.shipid = static_cast<int>(r.U8());
  // A version 1 file has a one-byte name length, a version 2 file a two-byte one.
  const size_t nameLength = version == 1 ? r.U8() : r.U16();
  // Beyond the field ranges, what is left must hold the name plus the two u32 fields after it,
  // hence nameLength + 8.
  if (ghost.updatestep < 1 || ghost.shipid < 1 || ghost.shipid > 12 || nameLength < 1 ||
      nameLength > kMaxGhostNameBytes || r.Left() < nameLength + 8) {
    why = "bad header";
    return std::nullopt;
  }
  ghost.track = r.Text(nameLength);
  if (!IsSafeTrackName(ghost.track)) {
    why = "bad track name";
    return std::nullopt;
  }
  const uint32_t laptime = r.U32();
  const uint32_t count = r.U32();
  // The frames must fill the rest exactly: 100 frames need 1000 bytes, and one byte more or less
  // refuses the file.
  if (laptime < 1 || laptime > kMaxGhostLapMs || count < 1 || count > kMaxGhostFrames ||
      r.Left() != count * kFrameBytes) {
    why = "bad lap time or frame count";
    return std::nullopt;
  }
  ghost.laptime = static_cast<int>(laptime);
  ghost.frames.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    TGhostFrame f;
    f.x = r.F32();
    f.y = r.F32();
    // NaN fails both comparisons and is refused with the rest.
    if (!(f.x >= kMinCoord && f.x <= kMaxCoord && f.y >= kMinCoord && f.y <= kMaxCoord)) {
      why = "frame " + std::to_string(i) + " lies off the track";
      return std::nullopt;
    }
    TReplayFrame heading;
    heading.heading = static_cast<uint16_t>(r.U16());
    f.direction = heading.Direction();
    ghost.frames.push_back(f);
  }
  return ghost;
}

std::string GhostPath(std::string_view track) {
  // No save folder (a test of the race rules alone): nothing is kept.
  if (g_SaveDir.empty() || !IsSafeTrackName(track)) return "";
  return g_SaveDir + "Ghosts/" + std::string(track) + ".ghost";
}

std::optional<TGhostLapFile> LoadGhost(std::string_view track) {
  const std::string path = GhostPath(track);
  // A missing file is not a problem and is not logged.
  if (path.empty() || !plat::FileExists(path)) return std::nullopt;
  const auto bytes = plat::ReadBinaryFile(path);
  // Kept when reading fails; DecodeGhost overwrites it with its own reason.
  std::string why = "cannot be read";
  if (bytes) {
    if (auto ghost = DecodeGhost(*bytes, why)) {
      // The name stored inside must match the track asked for, not only the file's name.
      if (ghost->track != track) {
        why = "belongs to the track " + ghost->track;
      } else if (ghost->updatestep != g_UpdateStep) {
        why = "was flown at another update rate";
      } else {
        return ghost;
      }
    }
  }
  LogProblem("Ghost lap " + path + " ignored: " + why);
  return std::nullopt;
}

bool SaveGhost(const TGhostLapFile& ghost) {
  const std::string path = GhostPath(ghost.track);
  if (path.empty()) return false;
  plat::CreateDir(g_SaveDir + "Ghosts");
  if (plat::ReplaceFile(path, EncodeGhost(ghost))) return true;
  LogProblem("Ghost lap " + path + " could not be written");
  return false;
}

void ForgetGhost(std::string_view track) {
  if (const std::string path = GhostPath(track); !path.empty()) plat::DeleteFile(path);
}
