#pragma once

// The least that a screen showing any picture draws: a small picture, and a half-clear rectangle over the
// window's ground, blended as the engine blends. Drawing them at all makes the software GL driver compile
// its drawing code, which a window that is only cleared never does.

#include <SDL.h>

#include <array>
#include <vector>

namespace bench {

class LeastPicture {
public:
    explicit LeastPicture(SDL_Renderer* renderer)
        : m_renderer(renderer),
          m_blend(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)),
          m_picture(
              SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide)) {
        const std::vector<Uint32> pixels(kSide * kSide, 0x80204080);
        SDL_UpdateTexture(m_picture, nullptr, pixels.data(), kSide * sizeof(Uint32));
        SDL_SetTextureBlendMode(m_picture, m_blend);
    }
    ~LeastPicture() { SDL_DestroyTexture(m_picture); }
    LeastPicture(const LeastPicture&) = delete;
    LeastPicture& operator=(const LeastPicture&) = delete;

    void draw() {
        constexpr SDL_Color kWhite{255, 255, 255, 255};
        constexpr std::array<SDL_Vertex, 4> kCorners{{{{10, 10}, kWhite, {0, 0}},
                                                      {{10 + kSide, 10}, kWhite, {1, 0}},
                                                      {{10 + kSide, 10 + kSide}, kWhite, {1, 1}},
                                                      {{10, 10 + kSide}, kWhite, {0, 1}}}};
        constexpr std::array<int, 6> kTriangles{0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(m_renderer, m_picture, kCorners.data(), kCorners.size(), kTriangles.data(),
                           kTriangles.size());
        constexpr SDL_Rect kArea{20 + kSide, 10, kSide, kSide};
        SDL_SetRenderDrawBlendMode(m_renderer, m_blend);
        SDL_SetRenderDrawColor(m_renderer, 40, 30, 20, 128);
        SDL_RenderFillRect(m_renderer, &kArea);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    }

private:
    static constexpr int kSide = 64;

    SDL_Renderer* m_renderer;
    SDL_BlendMode m_blend;
    SDL_Texture* m_picture;
};

} // namespace bench
