#include "bench/Drawing.h"
#include "bench/LateTable.h"
#include "engine/gfx/DrawList.h"
#include "engine/scene/Stage.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using bench::awaitDrawing;
using bench::renderer;
using engine::Color;
using engine::DrawList;
using engine::sdl::kPixelFormat;

engine::Image screenPixels() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer(), &width, &height);
    engine::Image image(width, height);
    SDL_RenderReadPixels(renderer(), nullptr, kPixelFormat, image.pixels().data(), width * sizeof(Color));
    return image;
}

/// The yardstick: the stage's quads and textures, all worked out beforehand, and nothing but SDL's calls.
class BareLoop {
public:
    explicit BareLoop(engine::Size pixels) {
        m_list.begin(engine::stage().designSize(), pixels);
        engine::stage().paint(m_list);
        std::map<const engine::Texture*, SDL_Texture*> uploads{{nullptr, nullptr}};
        for (const DrawList::Batch& batch : m_list.batches()) {
            if (!uploads.contains(batch.texture)) {
                uploads[batch.texture] = upload(*batch.texture);
            }
            m_textureOfBatch.push_back(uploads[batch.texture]);
        }
    }

    const DrawList& list() const { return m_list; }

    void draw() const {
        constexpr int kStride = sizeof(DrawList::Vertex);
        SDL_RenderClear(m_renderer);
        auto texture = m_textureOfBatch.begin();
        for (const DrawList::Batch& batch : m_list.batches()) {
            const DrawList::Vertex& first = m_list.vertices()[batch.firstVertex];
            SDL_RenderGeometryRaw(m_renderer, *texture++, &first.position.x, kStride,
                                  reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.uv.x,
                                  kStride, batch.vertexCount, &m_list.indices()[batch.firstIndex],
                                  batch.indexCount, sizeof(int));
        }
        SDL_RenderPresent(m_renderer);
    }

private:
    /// The renderer frees the texture when it closes.
    SDL_Texture* upload(const engine::Texture& texture) const {
        const engine::Image image = texture.rasterize(texture.resolutionFor(m_list.pixelScale()));
        SDL_Texture* const native = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC,
                                                      image.width(), image.height());
        SDL_UpdateTexture(native, nullptr, image.pixels().data(), image.width() * sizeof(Color));
        SDL_BlendMode blendMode{};
        SDL_GetRenderDrawBlendMode(m_renderer, &blendMode);
        SDL_SetTextureBlendMode(native, blendMode);
        return native;
    }

    SDL_Renderer* m_renderer = renderer();
    DrawList m_list;
    std::vector<SDL_Texture*> m_textureOfBatch;
};

/// A tile moves in every frame, so every frame is drawn.
void wholeFrame(benchmark::State& state) {
    bench::LateTable table;
    for (auto _ : state) {
        table.toggleTile();
        if (!table.frame()) {
            state.SkipWithError("a frame was not drawn");
            break;
        }
        awaitDrawing();
    }
}

void bareFrame(benchmark::State& state) {
    bench::LateTable table;
    if (!renderer()) {
        return state.SkipWithError("there is no OpenGL renderer");
    }
    const engine::Image wanted = screenPixels();
    const BareLoop loop({static_cast<float>(wanted.width()), static_cast<float>(wanted.height())});
    loop.draw();
    if (!std::ranges::equal(screenPixels().pixels(), wanted.pixels())) {
        return state.SkipWithError("the bare loop draws another picture");
    }
    for (auto _ : state) {
        loop.draw();
        awaitDrawing();
    }
    constexpr double kCorners = 4;
    state.counters["quads"] = static_cast<double>(loop.list().vertices().size()) / kCorners;
}

/// No time passes, or the turn's clock would tick and change the picture.
void stillFrame(benchmark::State& state) {
    bench::LateTable table;
    const test::AllocationCounter allocations;
    for (auto _ : state) {
        if (table.frame(0)) {
            state.SkipWithError("a frame was drawn");
            break;
        }
    }
    const std::size_t count = allocations.count();
    state.counters["allocations"] = static_cast<double>(count);
}

BENCHMARK(wholeFrame)->Name("Frame/Table")->Unit(benchmark::kMicrosecond);
BENCHMARK(bareFrame)->Name("Frame/Bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(stillFrame)->Name("Frame/Still")->Unit(benchmark::kMicrosecond);

} // namespace
