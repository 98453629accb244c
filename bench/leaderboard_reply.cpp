// The leaderboard client's work on the game thread: reading a list reply
// (a top-20 list, and the largest reply the client accepts, which a hostile
// service could send) and making a run upload's address.
// Target: the largest reply read in well under one frame (16 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "progress/http_get.h"
#include "progress/leaderboard_client.h"

namespace {

std::string Reply(size_t bytes) {
  std::string reply;
  for (int i = 0; reply.size() + 32 < bytes; ++i) reply += "Driver" + std::to_string(i) + "," + std::to_string(60000 + i) + ",";
  return reply;
}

void BM_ParseTop20(benchmark::State& state) {
  std::string reply;
  for (int i = 0; i < 20; ++i) reply += "Driver" + std::to_string(i) + "," + std::to_string(60000 + i) + ",";
  for (auto _ : state) benchmark::DoNotOptimize(ParseLeaderboard(reply));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_ParseTop20);

void BM_ParseLargestReply(benchmark::State& state) {
  const std::string reply = Reply(kHttpReplyMax);
  for (auto _ : state) benchmark::DoNotOptimize(ParseLeaderboard(reply));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_ParseLargestReply)->Unit(benchmark::kMillisecond);

void BM_RunUploadAddress(benchmark::State& state) {
  const LeaderboardSettings settings{"http://127.0.0.1:8080"};
  for (auto _ : state) benchmark::DoNotOptimize(RunUploadAddress(settings, "A&B #1 Zoë", "Big Loop", 61234));
}
BENCHMARK(BM_RunUploadAddress);

}  // namespace
