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

FrameCost Renderer::present(const DrawList& list, Rect changed) {
    // A larger part costs about what the whole window does.
    constexpr float kLargestPart = 0.5f;
    const Rect whole = Rect::of(list.pixels());
    checkKeeping();
    m_rasterized = 0;
    changed = changed.intersection(whole);
    if (m_keeping != Keeping::Kept || changed.area() > kLargestPart * whole.area()) {
        changed = whole;
    }
    const auto rounded = [](float value) { return static_cast<int>(value); };
    const SDL_Rect area{rounded(changed.x), rounded(changed.y), rounded(changed.width),
                        rounded(changed.height)};
    draw(list, kBlack, changed == whole ? nullptr : &area);

    if (m_keeping == Keeping::Unknown) {
        m_keptRow = middleRow();
    }
    SDL_RenderPresent(m_renderer.get());
    dropIdleUploads();
    return {m_rasterized, changed};
}

// A row of one colour would tell nothing, and one of another size is gone with the old size: they are read
// again from a later whole frame.
void Renderer::checkKeeping() {
    if (m_keeping != Keeping::Unknown ||
        std::ranges::adjacent_find(m_keptRow, std::not_equal_to()) == m_keptRow.end()) {
        return;
    }
    const std::vector<Color> row = middleRow();
    if (row.size() == m_keptRow.size()) {
        m_keeping = row == m_keptRow ? Keeping::Kept : Keeping::Lost;
    }
}

std::vector<Color> Renderer::middleRow() {
    const Size size = pixels();
    std::vector<Color> row(static_cast<std::size_t>(size.width));
    const SDL_Rect area{0, static_cast<int>(size.height) / 2, static_cast<int>(size.width), 1};
    SDL_RenderReadPixels(m_renderer.get(), &area, kPixelFormat, row.data(), area.w * sizeof(Color));
    return row;
}

void Renderer::forgetUploads() {
    m_uploads.clear();
    m_keeping = Keeping::Unknown;
    m_keptRow.clear();
}

Image Renderer::shownPixels() {
    const Size size = pixels();
    Image image(static_cast<int>(size.width), static_cast<int>(size.height));
    SDL_RenderReadPixels(m_renderer.get(), nullptr, kPixelFormat, image.pixels().data(),
                         image.width() * sizeof(Color));
    return image;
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

void Renderer::draw(const DrawList& list, Color ground, const SDL_Rect* area) {
    SDL_Renderer* const renderer = m_renderer.get();
    std::erase_if(m_uploads, [](const auto& entry) { return entry.second.source.expired(); });
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, ground.r, ground.g, ground.b, ground.a);
    if (area) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, area);
        SDL_SetRenderDrawBlendMode(renderer, m_blendMode);
    } else {
        SDL_RenderClear(renderer);
    }

    const auto vertices =
        m_blendMode == SDL_BLENDMODE_BLEND ? withStraightAlpha(list.vertices()) : list.vertices();
    constexpr int kStride = sizeof(DrawList::Vertex);
    for (const DrawList::Batch& batch : list.batches()) {
        const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
        SDL_Rect clip{whole(batch.clip.x), whole(batch.clip.y), whole(batch.clip.width),
                      whole(batch.clip.height)};
        // Each texture is looked up, or a large one that is drawn only outside the area would be dropped.
        SDL_Texture* const texture = batch.texture ? uploaded(*batch.texture, list.pixelScale()) : nullptr;
        const SDL_Rect bounds{whole(batch.bounds.x), whole(batch.bounds.y), whole(batch.bounds.width),
                              whole(batch.bounds.height)};
        if (area && !(SDL_IntersectRect(&clip, area, &clip) && SDL_HasIntersection(&bounds, area))) {
            continue;
        }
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
        ++m_rasterized;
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
