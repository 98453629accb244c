// Encodes an announcer line: reads mono 32-bit float samples at 44.1 kHz
// (as sox writes them), sets its level like the other effects and writes OGG.
#include <cstdio>
#include <exception>
#include <fstream>
#include <filesystem>

#include "synth/level.h"
#include "synth/ogg_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <samples.f32> <out.ogg>\n", argv[0]);
    return 2;
  }
  std::error_code error;
  const auto bytes = std::filesystem::file_size(argv[1], error);
  std::ifstream in(argv[1], std::ios::binary);
  synth::Mono samples(error ? 0 : bytes / sizeof(float));
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
  if (!in || samples.empty() || bytes % sizeof(float) != 0) {
    std::fprintf(stderr, "%s: not a float sample file\n", argv[1]);
    return 1;
  }
  try {
    synth::FadeEdges(samples, 0.002f, 0.02f);
    synth::Normalise(samples, -12.0f, -2.5f);
    synth::WriteOgg(argv[2], samples, 0.4f);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
