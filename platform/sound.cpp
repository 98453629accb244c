#include "platform/sound.h"

#include <algorithm>

#include "platform/carried.h"
#include "platform/files.h"

namespace plat {

SoundPtr Sound::FromBytes(std::span<const uint8_t> bytes, std::shared_ptr<const void> owner, bool looping) {
  if (!OggPagesIntact(bytes)) return nullptr;
  OggDecoder decoder(bytes);
  if (!decoder.Ok()) return nullptr;
  auto sound = std::make_shared<Sound>();
  sound->looping_ = looping;
  sound->channels_ = decoder.Channels();
  sound->rate_ = decoder.Rate();
  sound->frames_ = decoder.Frames();
  sound->streamed_ = sound->frames_ * 1000 > int64_t{kStreamAboveMs} * sound->rate_;
  sound->encoded_ = bytes;
  sound->owner_ = std::move(owner);
  constexpr long kChunk = 4096;
  std::vector<int16_t> scratch(static_cast<size_t>(kChunk * sound->channels_));
  if (sound->streamed_) {
    // Prove the start decodes, so that a damaged stream fails here and not when played.
    if (decoder.Read(scratch.data(), kChunk) < 0) return nullptr;
    return sound;
  }
  // Decoded through once so that a damaged sound fails here and not when
  // played; the samples are made again when it is first played.
  int64_t done = 0;
  while (done < sound->frames_) {
    const long n = decoder.Read(scratch.data(), static_cast<long>(std::min<int64_t>(sound->frames_ - done, kChunk)));
    if (n < 0) return nullptr;
    if (n == 0) break;
    done += n;
  }
  sound->frames_ = done;
  if (done == 0) return nullptr;
  return sound;
}

const std::vector<int16_t>& Sound::Pcm() const {
  if (!streamed_) std::call_once(pcmOnce_, [this] { pcm_ = DecodePcm(); });
  return pcm_;
}

std::vector<int16_t> Sound::DecodePcm() const {
  if (streamed_) return {};
  // Always Frames() long: the bytes decoded once already, and a reader may
  // index every frame.
  std::vector<int16_t> pcm(static_cast<size_t>(frames_ * channels_));
  OggDecoder decoder(encoded_);
  int64_t done = 0;
  while (decoder.Ok() && done < frames_) {
    const long n = decoder.Read(pcm.data() + done * channels_, static_cast<long>(frames_ - done));
    if (n <= 0) break;
    done += n;
  }
  return pcm;
}

Sound::~Sound() { ReleaseCarriedPages(encoded_); }

std::unique_ptr<OggDecoder> Sound::OpenStream() const {
  if (!streamed_) return nullptr;
  auto decoder = std::make_unique<OggDecoder>(encoded_);
  if (!decoder->Ok()) return nullptr;
  return decoder;
}

SoundPtr LoadSound(std::string_view path, bool looping) {
  if (IsCarriedPath(path)) {
    const auto bytes = CarriedFile(NormalizePath(path));
    return bytes ? Sound::FromBytes(*bytes, nullptr, looping) : nullptr;
  }
  auto bytes = ReadBinaryFile(path);
  if (!bytes) return nullptr;
  auto owned = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
  const std::span<const uint8_t> view(*owned);
  return Sound::FromBytes(view, std::move(owned), looping);
}

int SoundLength(const Sound& sound) { return static_cast<int>(sound.Frames() * 1000 / sound.Rate()); }

}  // namespace plat
