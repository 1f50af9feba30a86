#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>

namespace engine {

/// The machine's sound card, or the silent device when it has none.
std::unique_ptr<AudioDevice> openSoundCard();

} // namespace engine
