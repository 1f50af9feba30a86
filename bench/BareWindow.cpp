// The yardstick of a real window: an SDL window of the given size that is cleared and presented whole at the
// game's rate, until it is closed or ended. With "picture" after the size it also draws the least picture.
// It prints when it first presented, on the clock of the client's "first present" line.

#include "bench/LeastPicture.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>
#include <utility>

int main(int argc, char** argv) {
    constexpr auto kFrame = std::chrono::microseconds(16'667);
    if (argc < 3 || argc > 4 || SDL_Init(SDL_INIT_VIDEO) != 0) {
        return EXIT_FAILURE;
    }
    for (const SDL_GLattr channel :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* const window = SDL_CreateWindow(
        "bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::atoi(argv[1]), std::atoi(argv[2]),
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* const renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        return EXIT_FAILURE;
    }
    const auto picture = argc == 4 && std::string_view(argv[3]) == "picture"
                             ? std::make_unique<bench::LeastPicture>(renderer)
                             : nullptr;
    bool hasPresented = false;
    for (auto frameStart = std::chrono::steady_clock::now();; frameStart += kFrame) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) {
                return EXIT_SUCCESS;
            }
        }
        SDL_RenderClear(renderer);
        if (picture) {
            picture->draw();
        }
        SDL_RenderPresent(renderer);
        if (!std::exchange(hasPresented, true)) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("first present at %.4f s\n", std::chrono::duration<double>(now).count());
            std::fflush(stdout);
        }
        std::this_thread::sleep_until(frameStart + kFrame);
    }
}
