#pragma once

#include "engine/gfx/Image.h"

namespace engine {

/// The image with each side multiplied by `factor`. Below one half it would skip pixels.
Image scaled(const Image& image, float factor);

/// Into `half`, the row that two rows of an image make when it is halved: each pixel the mean of the two by
/// two that it stands for, a last odd column counted twice. A last odd row is given as both.
void halvedRow(std::span<const Color> upper, std::span<const Color> lower, std::span<Color> half);

} // namespace engine
