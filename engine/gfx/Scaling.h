#pragma once

#include "engine/gfx/Image.h"

namespace engine {

/// The image with each side multiplied by `factor`. Below one half it would skip pixels.
Image scaled(const Image& image, float factor);

} // namespace engine
