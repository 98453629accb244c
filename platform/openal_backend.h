#pragma once
// Inside the platform layer only: the OpenAL Soft back end.
#include <memory>

#include "platform/audio_backend.h"

namespace plat {

// Null when no OpenAL device can be opened.
std::shared_ptr<AudioBackend> OpenOpenAl();

}  // namespace plat
