#pragma once
// Writes OGG Vorbis files. The stream serial number is fixed, so the same
// samples always give the same bytes.
#include <string>

#include "buffer.h"

namespace synth {

// Throws std::runtime_error when the encoder or the file fails.
void WriteOgg(const std::string& path, const Mono& samples, float quality, int rate = kRate);
void WriteOgg(const std::string& path, const Stereo& samples, float quality, int rate = kRate);

}  // namespace synth
