#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/track/track_fixture.h"
#include "track/track_file.h"

namespace {

std::vector<uint8_t> Ints(std::initializer_list<int32_t> values) {
  std::vector<uint8_t> out;
  for (int32_t v : values) {
    const auto u = static_cast<uint32_t>(v);
    for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(u >> s));
  }
  return out;
}

// A file of an empty grid (colour 2) followed by the given record words.
std::vector<uint8_t> FileWithRecords(std::initializer_list<int32_t> records) {
  TTrack empty;
  empty.i_Colour = 2;
  std::vector<uint8_t> bytes = WriteTrackFile(empty);
  bytes.resize(kTrackRecordsOffset);  // drop the ten empty racing lines
  const auto tail = Ints(records);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

size_t Points(const TTrack& t) {
  size_t n = t.l_pitwaypoints.size() + t.l_wallpoints.size();
  for (const auto& line : t.l_waypoints) n += line.size();
  return n;
}

TEST(TrackFile, WritesTheLayoutAndReadsItBackUnchanged) {
  const auto track = trackfixture::FullTrack();
  const std::vector<uint8_t> bytes = WriteTrackFile(*track);

  // Layout: colour, cell (1, 5, 1) at its offset, ten tag-6 records in all.
  ASSERT_GE(bytes.size(), kTrackRecordsOffset);
  EXPECT_EQ(bytes[0], 3);
  const size_t cell = 4 + ((1 * 30 + 5) * 24 + 1) * 16;
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + cell, bytes.begin() + cell + 16), Ints({9, 0, -1, -1}));
  const size_t records = 3 * 5 + 5 * 6 + 9 * 20 * 4 + 10 + 6 * 4 + 62 * 4;
  EXPECT_EQ(bytes.size(), kTrackRecordsOffset + records * 4);

  TTrack read;
  const auto colour = ReadTrackFile(bytes, read);
  ASSERT_TRUE(colour.has_value());
  EXPECT_EQ(*colour, 3);
  EXPECT_EQ(read.tile_level, track->tile_level);
  EXPECT_TRUE(read.l_waypoints[4].empty());
  ASSERT_EQ(read.l_waypoints[5].size(), 20u);  // the points after the fifth tag 6
  EXPECT_EQ(read.l_waypoints[5][0]->y, 385);
  EXPECT_EQ(read.l_waylines.back()->x2, -1);
  read.i_Colour = *colour;
  EXPECT_EQ(WriteTrackFile(read), bytes);
}

TEST(TrackFile, MalformedFilesFollowTheReadingRules) {
  // Too short for the grid: refused, and the track keeps what it had.
  const auto full = trackfixture::FullTrack();
  for (size_t size : {size_t{0}, size_t{3}, kTrackRecordsOffset - 1}) {
    TTrack kept = *full;
    std::vector<uint8_t> bytes = WriteTrackFile(*full);
    bytes.resize(size);
    EXPECT_FALSE(ReadTrackFile(bytes, kept).has_value()) << size;
    EXPECT_EQ(kept.l_wallpoints.size(), full->l_wallpoints.size());
    EXPECT_EQ(kept.tile_level, full->tile_level);
  }

  {  // A record cut short keeps the ones before it.
    std::vector<uint8_t> bytes = FileWithRecords({4, 1, 10, 20, 4, 2, 30});
    TTrack t;
    ASSERT_TRUE(ReadTrackFile(bytes, t).has_value());
    ASSERT_EQ(t.l_pitwaypoints.size(), 1u);
    EXPECT_EQ(t.l_pitwaypoints[0]->y, 20);
    bytes.push_back(5);  // a tag cut short
    EXPECT_TRUE(ReadTrackFile(bytes, t).has_value());
    EXPECT_EQ(t.l_pitwaypoints.size(), 1u);
  }
  {  // Twelve line ends: points past the tenth are dropped, later records still read.
    TTrack t;
    ASSERT_TRUE(ReadTrackFile(FileWithRecords({3, 1, 1, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 3, 2, 2, 2, 6, 6, 6, 3, 3, 3, 3,
                                               5, 0, 7, 7}),
                              t)
                    .has_value());
    EXPECT_EQ(t.l_waypoints[0].size(), 1u);
    EXPECT_EQ(t.l_waypoints[9].size(), 1u);
    EXPECT_EQ(Points(t), 3u);
    EXPECT_EQ(t.l_wallpoints.size(), 1u);
  }
  {  // Unknown tags are skipped alone; an object with id -1 is dropped;
     // indices beyond the palette are kept.
    TTrack t;
    ASSERT_TRUE(ReadTrackFile(FileWithRecords({99, -7, 1, -1, 0, 5, 5, 1, 5000, 45, 10, 20, 0, 2, 1, 2, 3, 4, 5}), t)
                    .has_value());
    ASSERT_EQ(t.l_objects.size(), 1u);
    EXPECT_EQ(t.l_objects[0]->id, 5000);
    EXPECT_EQ(t.l_objects[0]->parentx, 10);
    ASSERT_EQ(t.l_waylines.size(), 1u);
    EXPECT_EQ(t.l_waylines[0]->y2, 5);
  }
  {  // Parents outside the grid become uncovered; tile indices stay as read.
    TTrack source;
    source.tile_level[1][2][3] = TTileData{-1, 0, 30, 0, 0};
    source.tile_level[1][2][4] = TTileData{-1, 0, 5, -2, 0};
    source.tile_level[0][29][23] = TTileData{-1, 0, 29, 24, 0};
    source.tile_level[1][4][4] = TTileData{-1, 0, 29, 23, 0};
    source.tile_level[1][6][6] = TTileData{7777, 90, -1, -1, 0};
    TTrack t;
    ASSERT_TRUE(ReadTrackFile(WriteTrackFile(source), t).has_value());
    EXPECT_EQ(t.tile_level[1][2][3], (TTileData{-1, 0, -1, -1, 0}));
    EXPECT_EQ(t.tile_level[1][2][4], (TTileData{-1, 0, -1, -1, 0}));
    EXPECT_EQ(t.tile_level[0][29][23], (TTileData{-1, 0, -1, -1, 0}));
    EXPECT_EQ(t.tile_level[1][4][4], (TTileData{-1, 0, 29, 23, 0}));
    EXPECT_EQ(t.tile_level[1][6][6].id, 7777);
  }
}

// Seeded mutations of a small real file, mostly in its records, where the
// reader makes its decisions. For long runs by hand (under the sanitizers)
// QUORBIT_TRACK_FUZZ sets the number of inputs and QUORBIT_TRACK_FUZZ_SEED
// the seed; the defaults keep the test short and repeatable.
TEST(TrackFile, SurvivesMutatedFiles) {
  const char* env = std::getenv("QUORBIT_TRACK_FUZZ");
  const char* seedEnv = std::getenv("QUORBIT_TRACK_FUZZ_SEED");
  const long runs = env ? std::atol(env) : 20000;
  auto small = trackfixture::FullTrack();
  for (auto& line : small->l_waypoints) line.resize(std::min<size_t>(line.size(), 3));
  small->l_wallpoints.resize(8);
  const std::vector<uint8_t> seed = WriteTrackFile(*small);
  std::mt19937 rng(seedEnv ? static_cast<unsigned>(std::atol(seedEnv)) : 20261213u);
  TTrack t;
  for (long run = 0; run < runs; ++run) {
    std::vector<uint8_t> bytes = seed;
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
      if (bytes.empty()) break;
      const bool inRecords = rng() % 4 != 0 && bytes.size() > kTrackRecordsOffset;
      const size_t at = inRecords ? kTrackRecordsOffset + rng() % (bytes.size() - kTrackRecordsOffset)
                                  : rng() % bytes.size();
      switch (rng() % 5) {
        case 0: bytes[at] = static_cast<uint8_t>(rng()); break;
        case 1: bytes.resize(at + rng() % (bytes.size() - at + 1)); break;
        case 2: bytes[at & ~size_t{3}] = static_cast<uint8_t>(rng() % 8); break;  // a tag-like word
        case 3: bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8_t>(rng())); break;
        default: bytes.erase(bytes.begin() + static_cast<long>(at)); break;
      }
    }
    if (!ReadTrackFile(bytes, t)) {
      ASSERT_LT(bytes.size(), kTrackRecordsOffset);
      continue;
    }
    for (const auto& level : t.tile_level) {
      for (const auto& column : level) {
        for (const TTileData& c : column) {
          ASSERT_TRUE((c.parentx == -1 && c.parenty == -1) ||
                      (c.parentx >= 0 && c.parentx < kTrackW && c.parenty >= 0 && c.parenty < kTrackH));
        }
      }
    }
    for (const auto& ob : t.l_objects) ASSERT_GE(ob->id, 0);
    ASSERT_LE(Points(t) * 16, bytes.size() - kTrackRecordsOffset);
    // What was read writes back to a file that reads the same.
    if (run % 8 == 0) {
      const std::vector<uint8_t> written = WriteTrackFile(t);
      TTrack again;
      ASSERT_TRUE(ReadTrackFile(written, again).has_value());
      ASSERT_EQ(WriteTrackFile(again), written);
    }
  }
  if (env) std::printf("track reader: %ld mutated inputs read\n", runs);
}

}  // namespace
