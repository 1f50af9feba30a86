#pragma once

#include "engine/gfx/Image.h"

#include <SDL.h>

#include <memory>

namespace engine::sdl {

template <auto destroy>
struct Deleter {
    void operator()(auto* object) const { destroy(object); }
};

/// Owns an object of SDL's.
template <typename T, auto destroy>
using Owned = std::unique_ptr<T, Deleter<destroy>>;

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;

/// The layout of Color in memory.
inline constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGBA32;

/// A copy of a surface of any format; empty for null.
Image toImage(SDL_Surface* surface);

} // namespace engine::sdl
