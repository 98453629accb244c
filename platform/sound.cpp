#include "platform/sound.h"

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
  if (sound->streamed_) {
    // Prove the start decodes, so that a damaged stream fails here and not when played.
    int16_t probe[4096 * 2];
    if (decoder.Read(probe, 4096) < 0) return nullptr;
    sound->encoded_ = bytes;
    sound->owner_ = std::move(owner);
    return sound;
  }
  sound->pcm_.resize(static_cast<size_t>(sound->frames_ * sound->channels_));
  long done = 0;
  while (done < sound->frames_) {
    const long n = decoder.Read(sound->pcm_.data() + done * sound->channels_, static_cast<long>(sound->frames_ - done));
    if (n < 0) return nullptr;
    if (n == 0) break;
    done += n;
  }
  sound->frames_ = done;
  sound->pcm_.resize(static_cast<size_t>(done * sound->channels_));
  if (done == 0) return nullptr;
  return sound;
}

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
