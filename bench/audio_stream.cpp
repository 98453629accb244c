// What music costs while it plays, and what loading it costs in memory.
//   decode   - decoding one second of a carried tune (the streaming work);
//   mix      - our "FreeAudio" mixer: 8 voices into one callback's block;
//   load_all - memory taken by loading all nine tunes (streamed, so only
//              their encoded bytes, which are carried anyway) next to what
//              decoding them whole would take.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/carried.h"
#include "platform/files.h"
#include "platform/mixer_voice.h"
#include "platform/sound.h"

namespace {

std::vector<std::string> Tunes() {
  std::vector<std::string> tunes;
  for (const std::string& name : plat::CarriedNames()) {
    if (name.starts_with("Inc/Music/") && name.ends_with(".ogg")) tunes.push_back(std::string(plat::kCarriedPrefix) + name);
  }
  return tunes;
}

void BM_DecodeOneSecond(benchmark::State& state) {
  const auto tunes = Tunes();
  if (tunes.empty()) return state.SkipWithError("no carried music");
  const auto bytes = plat::CarriedFile(tunes.front());
  plat::OggDecoder decoder(*bytes);
  std::vector<int16_t> pcm(static_cast<size_t>(decoder.Rate() * decoder.Channels()));
  for (auto _ : state) {
    if (decoder.Read(pcm.data(), decoder.Rate()) < decoder.Rate()) decoder.Rewind();
    benchmark::DoNotOptimize(pcm.data());
  }
  state.counters["rate"] = decoder.Rate();
}
BENCHMARK(BM_DecodeOneSecond)->Unit(benchmark::kMillisecond);

void BM_MixEightVoices(benchmark::State& state) {
  const auto tunes = Tunes();
  if (tunes.empty()) return state.SkipWithError("no carried music");
  const plat::SoundPtr music = plat::LoadSound(tunes.front(), true);
  std::vector<plat::MixerVoice> voices(8);
  for (size_t i = 0; i < voices.size(); ++i) {
    voices[i].SetRate(0.9f + 0.05f * static_cast<float>(i));
    voices[i].Start(music, false);
  }
  std::vector<float> block(2 * 1024);
  for (auto _ : state) {
    std::fill(block.begin(), block.end(), 0.0f);
    for (auto& v : voices) v.MixInto(block.data(), 1024, 44100);
    benchmark::DoNotOptimize(block.data());
  }
  // One block is 23 ms of sound at 44.1 kHz.
  state.counters["blocks_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixEightVoices)->Unit(benchmark::kMicrosecond);

void BM_LoadAllTunes(benchmark::State& state) {
  const auto tunes = Tunes();
  if (tunes.empty()) return state.SkipWithError("no carried music");
  int64_t grown = 0, decodedBytes = 0, encodedBytes = 0;
  for (auto _ : state) {
    const int64_t before = plat::MemoryInUse();
    std::vector<plat::SoundPtr> sounds;
    for (const std::string& t : tunes) sounds.push_back(plat::LoadSound(t, true));
    grown = plat::MemoryInUse() - before;
    decodedBytes = encodedBytes = 0;
    for (size_t i = 0; i < sounds.size(); ++i) {
      if (!sounds[i]) continue;
      decodedBytes += sounds[i]->Frames() * sounds[i]->Channels() * 2;
      encodedBytes += static_cast<int64_t>(plat::CarriedFile(tunes[i])->size());
    }
    benchmark::DoNotOptimize(sounds.data());
  }
  state.counters["rss_growth_MB"] = static_cast<double>(grown) / 1e6;
  state.counters["encoded_MB"] = static_cast<double>(encodedBytes) / 1e6;
  state.counters["decoded_would_be_MB"] = static_cast<double>(decodedBytes) / 1e6;
}
BENCHMARK(BM_LoadAllTunes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
