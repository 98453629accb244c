// The run file: what a race recording keeps, read back as written, and
// refused whole when it is damaged or lies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "race/ghost_file.h"
#include "race/run_file.h"
#include "tests/support/mutation.h"

namespace {

TRunFile SmallRun() {
  TRunFile run;
  run.start.seed = 0x0123456789abcdefull;
  run.start.racetype = 3;
  run.start.difficulty = 1;
  run.start.laps = 7;
  run.start.weapons = false;
  run.start.autopilot = true;
  run.start.playership = 4;
  run.start.track = "Narp";
  for (size_t i = 0; i < run.start.trackdigest.size(); ++i) run.start.trackdigest[i] = static_cast<uint8_t>(i * 7 + 1);
  run.start.rulesversion = 3;
  run.start.startclock = 123456;
  for (int id = 12; id >= 1; --id) run.start.roster.push_back({id, id % 11, id > 2 ? 60000 + id : 0, id * 1000.25});
  const uint8_t pattern[] = {4, 4, 4, 5, 6, 0, 0, 31, 4};
  for (int i = 0; i < 300; ++i) run.controls.push_back(TShipControls::FromBits(pattern[i % 9] | (i > 200 ? 8 : 0)));
  return run;
}

void Reseal(std::vector<uint8_t>& bytes) {
  if (bytes.size() < 4) return;
  const size_t body = bytes.size() - 4;
  const uint32_t crc = Crc32(std::span<const uint8_t>(bytes.data(), body));
  for (int i = 0; i < 4; ++i) bytes[body + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
}

TEST(RunFile, RoundTripKeepsEveryControlAndSmallWhenControlsRepeat) {
  const TRunFile run = SmallRun();
  std::string why;
  const auto back = DecodeRun(EncodeRun(run), why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, run);

  // Ten minutes of thrust with a few turns: a handful of runs.
  TRunFile long_run;
  long_run.start.track = "Lazcon";
  long_run.controls.assign(36000, TShipControls::FromBits(4));
  for (size_t i = 1000; i < 36000; i += 3000) long_run.controls[i].left = true;
  const std::vector<uint8_t> bytes = EncodeRun(long_run);
  EXPECT_LT(bytes.size(), 150u);
  EXPECT_EQ(DecodeRun(bytes, why), long_run) << why;
}

TEST(RunFile, RefusesDamagedAndImpossibleFiles) {
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* why;
  };
  // Offsets: magic 0, version 4, rates 6 and 8, seed 10, type 18, difficulty
  // 19, laps 20, flags 21, ship 22, name length 23, name 24, track digest 28,
  // rules version 60, start clock 62, ship count 66, ships of 14 bytes from
  // 67, then the update count and the runs.
  constexpr size_t kCount = 67 + 12 * 14, kFirstBits = kCount + 5;
  const Case cases[] = {
      {"another format", [](auto& b) { b[0] = 'P'; Reseal(b); }, "not a run"},
      {"one byte changed", [](auto& b) { b[30] ^= 1; }, "checksum"},
      {"truncated by one", [](auto& b) { b.pop_back(); }, "checksum"},
      {"a newer version", [](auto& b) { b[4] = 3; Reseal(b); }, "version"},
      {"no update rate", [](auto& b) { b[6] = b[7] = 0; Reseal(b); }, "update rate"},
      {"race type 9", [](auto& b) { b[18] = 9; Reseal(b); }, "settings"},
      {"no laps", [](auto& b) { b[20] = 0; Reseal(b); }, "settings"},
      {"an unknown flag", [](auto& b) { b[21] |= 4; Reseal(b); }, "settings"},
      {"ship 13", [](auto& b) { b[22] = 13; Reseal(b); }, "settings"},
      {"a path for a name", [](auto& b) { b[24] = '.'; b[25] = '.'; Reseal(b); }, "track name"},
      {"a name running into the grid", [](auto& b) { b[23] = 5; Reseal(b); }, "track name"},
      {"a clock near its end", [](auto& b) { b[65] = 0x7f; Reseal(b); }, "grid"},
      {"eleven ships", [](auto& b) { b[66] = 11; Reseal(b); }, "grid"},
      {"a ship twice", [](auto& b) { b[67 + 14] = b[67]; Reseal(b); }, "grid"},
      {"a crossing that is no number", [](auto& b) { b[67 + 13] = 0x7f; b[67 + 12] = 0xf8; Reseal(b); }, "grid"},
      {"more updates than the runs", [](auto& b) { b[kCount] += 1; Reseal(b); }, "cut short"},
      {"fewer updates than the runs", [](auto& b) { b[kCount] -= 1; Reseal(b); }, "bad controls"},
      {"a control bit that is none", [](auto& b) { b[kFirstBits] |= 0x80; Reseal(b); }, "bad controls"},
      {"bytes after the runs", [](auto& b) { b.insert(b.end() - 4, 7); Reseal(b); }, "after the controls"},
      {"cut inside the runs", [](auto& b) { b.resize(kFirstBits + 4); Reseal(b); }, "cut short"},
  };
  const std::vector<uint8_t> good = EncodeRun(SmallRun());
  ASSERT_EQ(good[kCount], 300 % 256);  // the update count, low byte
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    std::string why;
    EXPECT_FALSE(DecodeRun(bytes, why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST(RunFile, ReadsVersionOneFilesWithoutDigestOrRules) {
  // A version 1 file is a version 2 file without the digest and the rules version.
  TRunFile run = SmallRun();
  std::vector<uint8_t> bytes = EncodeRun(run);
  bytes[4] = 1;
  bytes.erase(bytes.begin() + 28, bytes.begin() + 62);
  Reseal(bytes);
  std::string why;
  const auto back = DecodeRun(bytes, why);
  ASSERT_TRUE(back) << why;
  run.start.trackdigest = {};
  run.start.rulesversion = 0;
  EXPECT_EQ(*back, run);
}

TEST(RunFile, SurvivesMutatedFiles) {
  testsupport::MutationRun run = testsupport::MutationRunFromEnv("QUORBIT_RUN_FUZZ", 20000);
  const std::vector<uint8_t> good = EncodeRun(SmallRun());
  for (long i = 0; i < run.runs; ++i) {
    std::vector<uint8_t> bytes = good;
    testsupport::Mutate(bytes, run.rng);
    // Half the time with a right checksum, or only the checksum is tried.
    if (i % 2 == 0) Reseal(bytes);
    std::string why;
    const auto decoded = DecodeRun(bytes, why);
    if (!decoded) continue;
    ASSERT_LE(decoded->controls.size(), kMaxRunUpdates);
    ASSERT_LE(decoded->start.playership, 12);
    // What was read writes back to the same bytes: nothing was half read.
    ASSERT_EQ(DecodeRun(EncodeRun(*decoded), why), decoded);
  }
  testsupport::ReportMutationRun(run, "run files");
}

}  // namespace
