#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/carried.h"
#include "platform/ogg_decoder.h"

namespace {

constexpr const char* kTune = "Inc/Music/Searching_For_M.ogg";

// How many bytes of the pages under these bytes are mapped into the process
// now (the present bit of /proc/self/pagemap), so other allocations do not count.
int64_t ResidentBytes(std::span<const uint8_t> bytes) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t first = reinterpret_cast<uintptr_t>(bytes.data()) / page;
  const uintptr_t last = (reinterpret_cast<uintptr_t>(bytes.data()) + bytes.size() - 1) / page;
  std::vector<uint64_t> entries(last - first + 1);
  const int map = open("/proc/self/pagemap", O_RDONLY);
  if (map < 0) return -1;
  const ssize_t got = pread(map, entries.data(), entries.size() * 8, static_cast<off_t>(first * 8));
  close(map);
  if (got != static_cast<ssize_t>(entries.size() * 8)) return -1;
  return static_cast<int64_t>(std::count_if(entries.begin(), entries.end(), [](uint64_t e) { return e >> 63; }) * page);
}

uint64_t Fnv(std::span<const uint8_t> bytes) {
  uint64_t h = 1469598103934665603ull;
  for (const uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// Decodes the whole stream; the hash of every sample.
uint64_t DecodeAll(std::span<const uint8_t> bytes) {
  plat::OggDecoder decoder(bytes);
  EXPECT_TRUE(decoder.Ok());
  std::vector<int16_t> chunk(4096 * 2);
  uint64_t h = 1469598103934665603ull;
  for (long n; (n = decoder.Read(chunk.data(), 4096)) > 0;) {
    const auto* raw = reinterpret_cast<const uint8_t*>(chunk.data());
    for (size_t i = 0; i < static_cast<size_t>(n * decoder.Channels()) * 2; ++i) h = (h ^ raw[i]) * 1099511628211ull;
  }
  return h;
}

}  // namespace

// A tune's pages leave memory and come back unchanged when read again.
TEST(CarriedPages, GivenBackAndReadAgainUnchanged) {
  const auto tune = plat::CarriedFile(kTune);
  ASSERT_TRUE(tune.has_value());
  const uint64_t first = Fnv(*tune);
  EXPECT_GE(ResidentBytes(*tune), static_cast<int64_t>(tune->size()));
  plat::ReleaseCarriedPages(*tune);
  // At most the two pages it shares with its neighbours stay.
  EXPECT_LE(ResidentBytes(*tune), 2 * sysconf(_SC_PAGESIZE));
  EXPECT_EQ(Fnv(*tune), first);
}

// Bytes that are not a carried file's (the heap, or a range running past a
// carried file) are never dropped: that would zero them.
TEST(CarriedPages, OtherMemoryIsLeftAlone) {
  std::vector<uint8_t> heap(1 << 20, 0x5A);
  plat::ReleaseCarriedPages(heap);
  EXPECT_EQ(std::count(heap.begin(), heap.end(), 0x5A), static_cast<ptrdiff_t>(heap.size()));

  const auto tune = plat::CarriedFile(kTune);
  ASSERT_TRUE(tune.has_value());
  const uint64_t whole = Fnv(*tune);
  plat::ReleaseCarriedPages(std::span<const uint8_t>(tune->data(), tune->size() + 1 + 8192));
  EXPECT_GE(ResidentBytes(*tune), static_cast<int64_t>(tune->size()));
  EXPECT_EQ(Fnv(*tune), whole);
}

// Checking and then playing a tune through leaves little of it resident, and
// it decodes the same each time.
TEST(CarriedPages, ATunePlayedThroughDoesNotStayResident) {
  const auto tune = plat::CarriedFile(kTune);
  ASSERT_TRUE(tune.has_value());
  ASSERT_TRUE(plat::OggPagesIntact(*tune));
  EXPECT_LT(ResidentBytes(*tune), static_cast<int64_t>(tune->size() / 8));
  const uint64_t once = DecodeAll(*tune);
  EXPECT_LT(ResidentBytes(*tune), static_cast<int64_t>(tune->size() / 2));
  EXPECT_EQ(DecodeAll(*tune), once);
}
