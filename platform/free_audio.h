#pragma once
// Inside the platform layer only: the second back end, "FreeAudio": our own
// mixer feeding SDL's audio device.
#include <memory>

#include "platform/audio_backend.h"

namespace plat {

// Null when SDL cannot open an audio device.
std::shared_ptr<AudioBackend> OpenFreeAudio();

}  // namespace plat
