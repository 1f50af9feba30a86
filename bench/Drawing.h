#pragma once

#include "engine/backend/Sdl.h"

namespace bench {

/// The renderer of the engine's window.
inline SDL_Renderer* renderer() {
    return SDL_GetRenderer(SDL_GL_GetCurrentWindow());
}

/// The driver draws in its own time; reading a pixel back waits until it has finished.
inline void awaitDrawing() {
    constexpr SDL_Rect kCorner{0, 0, 1, 1};
    engine::Color pixel;
    SDL_RenderReadPixels(renderer(), &kCorner, engine::sdl::kPixelFormat, &pixel, sizeof(pixel));
}

} // namespace bench
