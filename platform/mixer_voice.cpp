/*
 * Plays one sound by keeping two source frames a_ and b_ and the fraction frac_ between them.
 * MixInto adds the interpolated frame times the volume to the output, advances frac_ by one step
 * and pulls a new frame each time frac_ passes 1. Frames come from a decoded sound's samples or
 * from a stream read 4096 frames at a time, mono copied to both sides. Start primes both frames,
 * so it must precede mixing.
 */
#include "platform/mixer_voice.h"

namespace plat {
namespace {

// Maps -32768 to exactly -1.
constexpr float kSampleScale = 1.0f / 32768.0f;
constexpr long kChunkFrames = 4096;

void Read(const int16_t* samples, int channels, float frame[2]) {
  frame[0] = samples[0] * kSampleScale;
  frame[1] = (channels == 2 ? samples[1] : samples[0]) * kSampleScale;
}

}  // namespace

void MixerVoice::Start(const SoundPtr& sound, bool paused) {
  Stop();
  sound_ = sound;
  paused_ = paused;
  if (sound->Streamed()) {
    stream_ = sound->OpenStream();
    if (!stream_) {
      finished_ = true;
      return;
    }
    // Room for 4096 frames of interleaved samples: 8192 values for stereo.
    chunk_.resize(static_cast<size_t>(kChunkFrames * sound->Channels()));
  } else {
    samples_ = sound->Pcm().data();
  }
  // A sound with no frames finishes at once; one with a single frame plays it fading to silence.
  if (!NextFrame(a_)) {
    finished_ = true;
    return;
  }
  if (!NextFrame(b_)) {
    b_[0] = b_[1] = 0;
    sourceDone_ = true;
  }
}

void MixerVoice::Stop() {
  // Volume and rate are kept across Stop and the next Start.
  sound_.reset();
  samples_ = nullptr;
  stream_.reset();
  chunk_.clear();
  chunkFrames_ = chunkPos_ = 0;
  pos_ = 0;
  frac_ = 0;
  a_[0] = a_[1] = b_[0] = b_[1] = 0;
  sourceDone_ = finished_ = paused_ = false;
}

bool MixerVoice::NextDecodedFrame(float frame[2]) {
  if (pos_ >= sound_->Frames()) {
    // A looping sound wraps back to its first frame.
    if (!sound_->Looping()) return false;
    pos_ = 0;
  }
  Read(samples_ + pos_ * sound_->Channels(), sound_->Channels(), frame);
  ++pos_;
  return true;
}

bool MixerVoice::NextStreamedFrame(float frame[2]) {
  if (chunkPos_ >= chunkFrames_) {
    long n = stream_->Read(chunk_.data(), kChunkFrames);
    // A looping stream that runs dry is rewound and read again; a failed rewind ends the voice.
    if (n == 0 && sound_->Looping() && stream_->Rewind()) n = stream_->Read(chunk_.data(), kChunkFrames);
    if (n <= 0) return false;
    chunkFrames_ = static_cast<size_t>(n);
    chunkPos_ = 0;
  }
  Read(chunk_.data() + chunkPos_ * sound_->Channels(), sound_->Channels(), frame);
  ++chunkPos_;
  return true;
}

bool MixerVoice::NextFrame(float frame[2]) { return stream_ ? NextStreamedFrame(frame) : NextDecodedFrame(frame); }

void MixerVoice::MixInto(float* out, int frames, int deviceRate) {
  if (!Playing()) return;
  // Source frames per output frame: a 22050 Hz sound on a 44100 Hz device at rate 1 steps 0.5, so
  // each source frame spans two output frames.
  const double step = static_cast<double>(sound_->Rate()) / deviceRate * rate_;
  for (int i = 0; i < frames; ++i) {
    const float f = static_cast<float>(frac_);
    out[2 * i] += (a_[0] + (b_[0] - a_[0]) * f) * volume_;
    out[2 * i + 1] += (a_[1] + (b_[1] - a_[1]) * f) * volume_;
    frac_ += step;
    // A loop rather than an if, so steps above 1 skip source frames.
    while (frac_ >= 1.0) {
      frac_ -= 1.0;
      if (sourceDone_) {
        // The last frame has been heard (fading into silence over one frame).
        finished_ = true;
        return;
      }
      a_[0] = b_[0];
      a_[1] = b_[1];
      if (!NextFrame(b_)) {
        b_[0] = b_[1] = 0;
        sourceDone_ = true;
      }
    }
  }
}

}  // namespace plat
