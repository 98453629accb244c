// The ghost file: what is written reads back, and nothing else is read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/files.h"
#include "race/ghost_file.h"
#include "shell/globals.h"
#include "tests/support/mutation.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks the ghost lap codec and its store. EncodeGhost and DecodeGhost round-trip this small
// 40-frame ghost. Reseal rewrites the trailing CRC-32 so that edited bytes get past the checksum
// to the checks behind it, and each refused file must give a reason containing an expected phrase.
// A mutation run requires that anything DecodeGhost accepts stays within kMaxGhostFrames with
// finite positions. The GhostStore fixture points g_SaveDir at a temporary folder, then checks
// SaveGhost, LoadGhost and GhostPath, including files that must be ignored with a logged reason.
TGhostLapFile SmallGhost() {
  TGhostLapFile g;
  g.track = "Narp";
  g.shipid = 7;
  g.laptime = 61234;
  g.updatestep = 16;
  for (int i = 0; i < 40; ++i) {
    g.frames.push_back({1000.5f + i * 3.25f, 7000.0f - i * 1.5f, static_cast<float>(i * 9 % 360)});
  }
  return g;
}

// Puts a right checksum on edited bytes, so the reader behind it is tried.
void Reseal(std::vector<uint8_t>& bytes) {
  // With fewer than four bytes there is no checksum to rewrite, so the bytes are left as they are.
  if (bytes.size() < 4) return;
  const size_t body = bytes.size() - 4;
  const uint32_t crc = Crc32(std::span<const uint8_t>(bytes.data(), body));
  // The CRC of everything before the last four bytes is stored low byte first.
  for (int i = 0; i < 4; ++i) bytes[body + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
}

TEST(GhostFile, RoundTrip) {
  const TGhostLapFile g = SmallGhost();
  std::string why;
  const auto back = DecodeGhost(EncodeGhost(g), why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->track, g.track);
  EXPECT_EQ(back->shipid, g.shipid);
  EXPECT_EQ(back->laptime, g.laptime);
  EXPECT_EQ(back->updatestep, g.updatestep);
  ASSERT_EQ(back->frames.size(), g.frames.size());
  for (size_t i = 0; i < g.frames.size(); ++i) {
    EXPECT_EQ(back->frames[i].x, g.frames[i].x);
    EXPECT_EQ(back->frames[i].y, g.frames[i].y);
    // Positions must come back exactly, but directions only to within 360 / 65536 degrees.
    EXPECT_NEAR(back->frames[i].direction, g.frames[i].direction, 360.0 / 65536);
  }
  // 0xCBF43926 is the CRC-32 check value for the digits 1 to 9.
  EXPECT_EQ(Crc32(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("123456789"), 9)), 0xCBF43926u)
      << "the standard CRC-32";
}

// Any name a track can be saved under has its ghost: 64 characters of four
// bytes each too. Files of the first version, with a one-byte name length,
// still read.
TEST(GhostFile, LongNonAsciiNamesAndFirstVersionFiles) {
  // 64 four-byte characters make a 256-byte name, more than a one-byte length can hold.
  TGhostLapFile g = SmallGhost();
  g.track.clear();
  for (int i = 0; i < 64; ++i) g.track += "\xF0\x9F\x9A\x80";  // a rocket, four bytes
  std::string why;
  auto back = DecodeGhost(EncodeGhost(g), why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->track, g.track);
  // A 66-character name goes through EncodeGhost, but DecodeGhost must refuse it.
  g.track = "\xC3\xA9tape " + std::string(60, 'x');  // 66 bytes, 66 characters: too long a name
  EXPECT_FALSE(DecodeGhost(EncodeGhost(g), why));

  // Turns a current file into a first-version one. Byte 4, the version, becomes 1, and the length
  // at byte 9 is set to 4 for Narp. Byte 10, the high length byte, is removed, so the name starts
  // at byte 10.
  std::vector<uint8_t> first = EncodeGhost(SmallGhost());
  first[4] = 1;
  first[9] = 4;
  first.erase(first.begin() + 10);
  Reseal(first);
  back = DecodeGhost(first, why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->track, "Narp");
  EXPECT_EQ(back->frames.size(), SmallGhost().frames.size());
}

TEST(GhostFile, RefusesDamagedAndForeignFiles) {
  const std::vector<uint8_t> good = EncodeGhost(SmallGhost());
  // The offsets follow the four-byte name Narp: the name at 11, the lap time at 15, the frame
  // count at 19 and the frames from 23.
  const size_t nameAt = 11, lapAt = nameAt + 4, countAt = lapAt + 4, framesAt = countAt + 4;
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> edit;
    const char* why;  // part of the reason given
  };
  const auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  // Edits left unsealed fail on the checksum, while resealed ones reach the header, name, lap
  // time, frame count and frame checks behind it. Bytes 9 and 10 hold the name length low byte
  // first, so 1 and 1 give 257, one more than 64 four-byte characters.
  const std::vector<Case> cases = {
      {"empty", [](auto& b) { b.clear(); }, "not a ghost"},
      {"another format", [](auto& b) { b[0] = 'P'; Reseal(b); }, "not a ghost"},
      {"truncated by one", [](auto& b) { b.pop_back(); }, "checksum"},
      {"truncated after the name", [](auto& b) { b.resize(16); }, "checksum"},
      {"cut and resealed", [](auto& b) { b.resize(b.size() - 10); Reseal(b); }, "frame count"},
      {"a byte more, resealed", [](auto& b) { b.insert(b.end() - 4, 0); Reseal(b); }, "frame count"},
      {"a bit flipped", [](auto& b) { b[b.size() / 2] ^= 4; }, "checksum"},
      {"version 3", [](auto& b) { b[4] = 3; Reseal(b); }, "version 3"},
      {"version 0", [](auto& b) { b[4] = 0; Reseal(b); }, "version 0"},
      {"ship 13", [](auto& b) { b[8] = 13; Reseal(b); }, "header"},
      {"update step 0", [](auto& b) { b[6] = b[7] = 0; Reseal(b); }, "header"},
      {"name longer than the file", [](auto& b) { b.resize(20); b[9] = 200; Reseal(b); }, "header"},
      {"name running into the lap time", [](auto& b) { b[9] = 200; Reseal(b); }, "track name"},
      {"no name", [](auto& b) { b[9] = 0; Reseal(b); }, "header"},
      {"a name over the longest", [](auto& b) { b[9] = 1; b[10] = 1; Reseal(b); }, "header"},
      {"a name no track has", [&](auto& b) { b[nameAt] = '/'; Reseal(b); }, "track name"},
      {"huge frame count", [&](auto& b) { put32(b, countAt, 0xFFFFFFFFu); Reseal(b); }, "frame count"},
      {"lap time 0", [&](auto& b) { put32(b, lapAt, 0); Reseal(b); }, "lap time"},
      {"NaN position",
       [&](auto& b) {
         const float nan = std::numeric_limits<float>::quiet_NaN();
         uint32_t v = 0;
         std::memcpy(&v, &nan, 4);
         put32(b, framesAt + 10, v);
         Reseal(b);
       },
       "off the track"},
      {"far off the track", [&](auto& b) { put32(b, framesAt, 0x4B000000u); Reseal(b); }, "off the track"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.edit(bytes);
    std::string why;
    EXPECT_FALSE(DecodeGhost(bytes, why)) << c.what;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
  // Every single bit of the file matters.
  for (size_t bit = 0; bit < good.size() * 8; ++bit) {
    // Flipping any single bit, including one in the checksum itself, must make the file refused.
    std::vector<uint8_t> bytes = good;
    bytes[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    std::string why;
    ASSERT_FALSE(DecodeGhost(bytes, why)) << "bit " << bit;
  }
}

TEST(GhostFile, SurvivesMutatedFiles) {
  testsupport::MutationRun run = testsupport::MutationRunFromEnv("QUORBIT_GHOST_FUZZ", 20000);
  const std::vector<uint8_t> good = EncodeGhost(SmallGhost());
  // A mutated file may still decode; the run only requires that whatever comes back is bounded and
  // finite.
  for (long i = 0; i < run.runs; ++i) {
    std::vector<uint8_t> bytes = good;
    testsupport::Mutate(bytes, run.rng);
    // Half the time with a right checksum, or only the checksum is tried.
    if (i % 2 == 0) Reseal(bytes);
    std::string why;
    const auto ghost = DecodeGhost(bytes, why);
    if (!ghost) continue;
    ASSERT_LE(ghost->frames.size(), kMaxGhostFrames);
    for (const TGhostFrame& f : ghost->frames) ASSERT_TRUE(std::isfinite(f.x) && std::isfinite(f.y));
  }
  testsupport::ReportMutationRun(run, "ghost files");
}

class GhostStore : public ::testing::Test {
protected:
  // Both globals are saved here and restored in TearDown, so other tests keep their own save
  // folder and update step.
  void SetUp() override {
    savedDir_ = g_SaveDir;
    savedStep_ = g_UpdateStep;
    g_SaveDir = dir_.Path();
    // 16 matches SmallGhost's updatestep, so its ghosts are not refused for another update rate.
    g_UpdateStep = 16;
  }
  void TearDown() override {
    g_SaveDir = savedDir_;
    g_UpdateStep = savedStep_;
  }

  testsupport::TempDir dir_;
  std::string savedDir_;
  int savedStep_ = 0;
};

TEST_F(GhostStore, SavedInTheSaveFolderAndReadBackForItsTrackOnly) {
  EXPECT_FALSE(LoadGhost("Narp")) << "none yet";
  ASSERT_TRUE(SaveGhost(SmallGhost()));
  // Ghosts are stored as Ghosts/<track>.ghost under the save folder.
  EXPECT_EQ(GhostPath("Narp"), dir_.Path() + "Ghosts/Narp.ghost");
  const auto back = LoadGhost("Narp");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->laptime, 61234);

  // A file copied over another track's, one flown at another update rate,
  // and a damaged one are each ignored with a line saying why.
  const struct {
    std::function<void()> make;
    const char* why;
  } ignored[] = {
      {[&] { plat::CopyFile(GhostPath("Narp"), GhostPath("Lazcon")); }, "belongs to the track Narp"},
      {[&] {
         TGhostLapFile g = SmallGhost();
         g.track = "Lazcon";
         g.updatestep = 20;
         SaveGhost(g);
       },
       "another update rate"},
      {[&] { plat::WriteBinaryFile(GhostPath("Lazcon"), {1, 2, 3}); }, "not a ghost"},
  };
  // Each maker leaves a file at Lazcon's path that LoadGhost must refuse. stderr is captured
  // around the load to find the expected reason.
  for (const auto& c : ignored) {
    c.make();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadGhost("Lazcon")) << c.why;
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(c.why), std::string::npos) << log;
  }
  EXPECT_EQ(GhostPath("../Narp"), "") << "names that leave the folder are refused";
  // SaveGhost must also fail for a track name containing a slash.
  EXPECT_FALSE(SaveGhost([] {
    TGhostLapFile g = SmallGhost();
    g.track = "a/b";
    return g;
  }()));
}

}  // namespace
