#pragma once
// Small OGG Vorbis files made on the fly for audio tests.
#include <cstdint>
#include <vector>

namespace testsupport {

// A sine tone at frequency hz, amplitude 0..1; stereo puts it on both sides.
std::vector<int16_t> SineSamples(int rate, int channels, double seconds, double hz, double amplitude = 0.5);

// Encodes interleaved samples as an OGG Vorbis file.
std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate);

// A tone of the given length as an OGG Vorbis file.
std::vector<uint8_t> ToneOgg(double seconds, int channels = 1, int rate = 22050, double hz = 441.0);

}  // namespace testsupport
