#include "engine/backend/Renderer.h"

#include "QDCore/QDLog.h"

namespace engine::sdl {

Renderer::Renderer(SDL_Window& window) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m_renderer.reset(SDL_CreateRenderer(&window, -1, 0));
    if (!m_renderer) {
        return;
    }
    // The software renderer knows no premultiplied alpha; it gets straight alpha instead.
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (SDL_SetRenderDrawBlendMode(m_renderer.get(), premultiplied) == 0) {
        m_blendMode = premultiplied;
    }
    SDL_SetRenderDrawBlendMode(m_renderer.get(), m_blendMode);
}

Size Renderer::pixels() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Renderer::present(const DrawList& list) {
    draw(list, kBlack);
    SDL_RenderPresent(m_renderer.get());
    dropIdleUploads();
}

void Renderer::dropIdleUploads() {
    constexpr Uint64 kIdleMilliseconds = 3000;
    constexpr int kManyPixels = 250'000;
    std::erase_if(m_uploads, [now = SDL_GetTicks64()](const auto& entry) {
        const Upload& upload = entry.second;
        int width = 0;
        int height = 0;
        return now - upload.lastDrawn > kIdleMilliseconds &&
               SDL_QueryTexture(upload.native.get(), nullptr, nullptr, &width, &height) == 0 &&
               width * height > kManyPixels;
    });
}

Image Renderer::capture(const DrawList& list, Color ground) {
    Image image(static_cast<int>(list.pixels().width), static_cast<int>(list.pixels().height));
    const NativeTexture target(SDL_CreateTexture(m_renderer.get(), kPixelFormat, SDL_TEXTUREACCESS_TARGET,
                                                 image.width(), image.height()));
    if (!target || SDL_SetRenderTarget(m_renderer.get(), target.get()) != 0) {
        QDLog::error("cannot take a picture: {}", SDL_GetError());
        return {};
    }
    draw(list, ground);
    SDL_RenderReadPixels(m_renderer.get(), nullptr, kPixelFormat, image.pixels().data(),
                         image.width() * sizeof(Color));
    SDL_SetRenderTarget(m_renderer.get(), nullptr);
    return image;
}

void Renderer::draw(const DrawList& list, Color ground) {
    SDL_Renderer* const renderer = m_renderer.get();
    std::erase_if(m_uploads, [](const auto& entry) { return entry.second.source.expired(); });
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, ground.r, ground.g, ground.b, ground.a);
    SDL_RenderClear(renderer);

    const auto vertices =
        m_blendMode == SDL_BLENDMODE_BLEND ? withStraightAlpha(list.vertices()) : list.vertices();
    constexpr int kStride = sizeof(DrawList::Vertex);
    for (const DrawList::Batch& batch : list.batches()) {
        const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
        const SDL_Rect clip{whole(batch.clip.x), whole(batch.clip.y), whole(batch.clip.width),
                            whole(batch.clip.height)};
        SDL_Texture* const texture = batch.texture ? uploaded(*batch.texture, list.pixelScale()) : nullptr;
        if (SDL_RectEmpty(&clip) || (batch.texture && !texture)) {
            continue;
        }
        SDL_RenderSetClipRect(renderer, &clip);
        const DrawList::Vertex& first = vertices[batch.firstVertex];
        SDL_RenderGeometryRaw(renderer, texture, &first.position.x, kStride,
                              reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.uv.x, kStride,
                              batch.vertexCount, &list.indices()[batch.firstIndex], batch.indexCount,
                              sizeof(int));
    }
}

SDL_Texture* Renderer::uploaded(const Texture& texture, Vec2 pixelScale) {
    Upload& entry = m_uploads[texture.id()];
    if (const Vec2 resolution = texture.resolutionFor(pixelScale); entry.resolution != resolution) {
        entry = {texture.weak_from_this(), resolution, upload(texture.rasterize(resolution))};
    }
    entry.lastDrawn = SDL_GetTicks64();
    return entry.native.get();
}

Renderer::NativeTexture Renderer::upload(Image image) {
    if (m_blendMode == SDL_BLENDMODE_BLEND) {
        image = image.unpremultiplied();
    }
    NativeTexture native(SDL_CreateTexture(m_renderer.get(), kPixelFormat, SDL_TEXTUREACCESS_STATIC,
                                           image.width(), image.height()));
    if (!native) {
        QDLog::error("cannot make a texture of {} x {}: {}", image.width(), image.height(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(native.get(), nullptr, image.pixels().data(), image.width() * sizeof(Color));
    SDL_SetTextureBlendMode(native.get(), m_blendMode);
    return native;
}

std::span<const DrawList::Vertex> Renderer::withStraightAlpha(std::span<const DrawList::Vertex> vertices) {
    m_straightVertices.assign(vertices.begin(), vertices.end());
    for (DrawList::Vertex& vertex : m_straightVertices) {
        vertex.color = vertex.color.unpremultiplied();
    }
    return m_straightVertices;
}

} // namespace engine::sdl
