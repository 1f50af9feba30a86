#include "engine/backend/Renderer.h"

#include "QDCore/QDLog.h"

namespace engine::sdl {

Renderer::Renderer(SDL_Window& window, RasterWorkers* workers) : m_workers(workers) {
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

namespace {

SDL_Rect toSdl(Rect whole) {
    const auto rounded = [](float value) { return static_cast<int>(std::lround(value)); };
    return {rounded(whole.x), rounded(whole.y), rounded(whole.width), rounded(whole.height)};
}

Rect toRect(const SDL_Rect& pixels) {
    return {static_cast<float>(pixels.x), static_cast<float>(pixels.y), static_cast<float>(pixels.w),
            static_cast<float>(pixels.h)};
}

/// The whole pixels that `area` touches.
SDL_Rect outerPixels(Rect area) {
    const int left = static_cast<int>(std::floor(area.x));
    const int bottom = static_cast<int>(std::floor(area.y));
    return {left, bottom, static_cast<int>(std::ceil(area.right())) - left,
            static_cast<int>(std::ceil(area.top())) - bottom};
}

/// `area` without the part that `cover` takes from its top, bottom, left or right. A cover in its middle
/// takes nothing.
Rect without(Rect area, Rect cover) {
    const bool acrossWidth = cover.x <= area.x && cover.right() >= area.right();
    const bool acrossHeight = cover.y <= area.y && cover.top() >= area.top();
    if (acrossWidth && acrossHeight) {
        return {};
    }
    if (acrossWidth && cover.y <= area.y && cover.top() > area.y) {
        return {area.x, cover.top(), area.width, area.top() - cover.top()};
    }
    if (acrossWidth && cover.top() >= area.top() && cover.y < area.top()) {
        return {area.x, area.y, area.width, cover.y - area.y};
    }
    if (acrossHeight && cover.x <= area.x && cover.right() > area.x) {
        return {cover.right(), area.y, area.right() - cover.right(), area.height};
    }
    if (acrossHeight && cover.right() >= area.right() && cover.x < area.right()) {
        return {area.x, area.y, cover.x - area.x, area.height};
    }
    return area;
}

/// The whole pixels whose centres an upright rectangle of four corners covers; empty for another shape.
Rect coveredPixels(std::span<const DrawList::Vertex> corners) {
    if (corners.size() != 4 || corners[0].position.x != corners[1].position.x ||
        corners[2].position.x != corners[3].position.x || corners[0].position.y != corners[3].position.y ||
        corners[1].position.y != corners[2].position.y) {
        return {};
    }
    const float left = std::ceil(std::min(corners[0].position.x, corners[2].position.x));
    const float right = std::floor(std::max(corners[0].position.x, corners[2].position.x));
    const float top = std::ceil(std::min(corners[0].position.y, corners[1].position.y));
    const float bottom = std::floor(std::max(corners[0].position.y, corners[1].position.y));
    return right > left && bottom > top ? Rect{left, top, right - left, bottom - top} : Rect();
}

/// The share of the window above which drawing a part again costs about what the whole window does.
constexpr float kLargestPart = 0.5f;

/// Uploads of more pixels are let go while they are not drawn.
constexpr int kManyPixels = 250'000;
constexpr Uint64 kIdleMilliseconds = 3000;

/// Uploading a large picture costs a few milliseconds of the main thread: so many are uploaded in a frame,
/// and past that pixels, no more. Before the first frame is shown there is nothing to keep moving, and all
/// are uploaded at once.
constexpr int kUploadsPerFrame = 4;
constexpr i64 kUploadedPixelsPerFrame = 600'000;

} // namespace

FrameCost Renderer::present(const DrawList& list, const DrawList::Change& change) {
    const Rect whole = Rect::of(list.pixels());
    m_rasterized = 0;
    makeRoom(list);
    if (m_workers && !prepare(list)) {
        return {.isWaiting = true, .rasterized = m_rasterized, .heldPixels = heldPixels()};
    }
    checkKeeping();
    Rect area = change.area.intersection(whole);
    if (m_keeping != Keeping::Kept || area.area() > kLargestPart * whole.area()) {
        m_underlay = {};
        clear(kBlack, nullptr);
        draw(list, nullptr, {0, static_cast<int>(list.shapes().size())});
        area = whole;
    } else {
        area = uncovered(list, area, change.sameLast);
        const SDL_Rect part = toSdl(area);
        const int underlaid = underlayFor(list, change, part);
        if (area.isEmpty()) {
            return {.heldPixels = heldPixels()};
        }
        if (underlaid > 0) {
            const SDL_Rect& held = m_underlay.area;
            const SDL_Rect source{part.x - held.x, part.y - held.y, part.w, part.h};
            SDL_RenderSetClipRect(m_renderer.get(), nullptr);
            SDL_RenderCopy(m_renderer.get(), m_underlay.target.get(), &source, &part);
        } else {
            clear(kBlack, &part);
        }
        draw(list, &part, {underlaid, static_cast<int>(list.shapes().size())});
    }

    if (m_keeping == Keeping::Unknown) {
        m_keptRow = middleRow();
    }
    SDL_RenderPresent(m_renderer.get());
    m_hasPresented = true;
    dropIdleUploads();
    return {.rasterized = m_rasterized, .redrawn = area, .heldPixels = heldPixels()};
}

Rect Renderer::uncovered(const DrawList& list, Rect area, int unchanged) {
    const auto shapes = list.shapes();
    for (const DrawList::Shape& shape : shapes.subspan(shapes.size() - unchanged)) {
        const auto corners = list.vertices().subspan(shape.firstVertex, shape.vertexCount);
        const auto upload = m_uploads.find(shape.textureId);
        const bool isOpaque =
            std::ranges::all_of(corners, [](const auto& corner) { return corner.color.a == 255; }) &&
            (shape.textureId == 0 || (upload != m_uploads.end() && upload->second.isOpaque));
        if (isOpaque) {
            area = without(area, coveredPixels(corners).intersection(toRect(toSdl(shape.clip))));
        }
    }
    return area;
}

// Building it costs what a whole frame does, so it is built only for a change that goes on from frame to
// frame in the same place. It holds only what the shapes that changed can reach, which is little of the
// window for a line of news or a clock.
int Renderer::underlayFor(const DrawList& list, const DrawList::Change& change, const SDL_Rect& part) {
    constexpr int kSteadyFrames = 3;
    const int unchanged = change.sameFirst;
    Underlay& underlay = m_underlay;
    SDL_Rect held{};
    if (underlay.shapes > 0 && underlay.shapes <= unchanged &&
        (SDL_RectEmpty(&part) ||
         (SDL_IntersectRect(&part, &underlay.area, &held) && SDL_RectEquals(&held, &part)))) {
        return underlay.shapes;
    }
    // What it held stands for nothing now, and may be as large as the window.
    underlay.shapes = 0;
    underlay.target.reset();
    underlay.steadyFrames = unchanged == underlay.steadyShapes ? underlay.steadyFrames + 1 : 1;
    underlay.steadyShapes = unchanged;
    if (underlay.steadyFrames < kSteadyFrames || unchanged == 0) {
        return 0;
    }

    // A part that moves within a clip may go anywhere in it; one that is not clipped, as a clock, stays where
    // it is, or grows what was held before.
    const Rect window = Rect::of(list.pixels());
    Rect reach = toRect(part).united(toRect(underlay.area));
    const auto shapes = list.shapes();
    for (const DrawList::Shape& shape :
         shapes.subspan(unchanged, shapes.size() - unchanged - change.sameLast)) {
        reach = reach.united(shape.clip == window ? shape.bounds : shape.clip);
    }
    const SDL_Rect whole = toSdl(window);
    const SDL_Rect outer = outerPixels(reach);
    if (!SDL_IntersectRect(&outer, &whole, &held) ||
        static_cast<float>(held.w) * static_cast<float>(held.h) > kLargestPart * window.area()) {
        return 0;
    }
    SDL_Renderer* const renderer = m_renderer.get();
    underlay.target.reset(
        SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET, held.w, held.h));
    SDL_SetTextureBlendMode(underlay.target.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(underlay.target.get(), SDL_ScaleModeNearest);
    if (!underlay.target || SDL_SetRenderTarget(renderer, underlay.target.get()) != 0) {
        return 0;
    }
    // The list is drawn where it would be in the window, which the target shows from `held` on.
    const SDL_Rect shifted{-held.x, -held.y, whole.w, whole.h};
    SDL_RenderSetViewport(renderer, &shifted);
    clear(kBlack, nullptr);
    draw(list, nullptr, {0, unchanged});
    SDL_SetRenderTarget(renderer, nullptr);
    underlay.area = held;
    underlay.shapes = unchanged;
    return unchanged;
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
    m_underlay = {};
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

// Only a frame that brings in a large picture lets the others go at once, so that a scene's pictures never
// join those of the scene before it, and a picture that is hidden for a moment is not rasterised again.
void Renderer::makeRoom(const DrawList& list) {
    const auto batches = list.batches();
    const auto bringsLarge = [&](const DrawList::Batch& batch) {
        if (!batch.texture) {
            return false;
        }
        const auto upload = m_uploads.find(batch.textureId);
        const Vec2 resolution = batch.texture->resolutionFor(list.pixelScale());
        const Size size = batch.texture->size();
        return (upload == m_uploads.end() || upload->second.resolution != resolution) &&
               size.width * resolution.x * size.height * resolution.y > kManyPixels;
    };
    if (std::ranges::none_of(batches, bringsLarge)) {
        return;
    }
    std::erase_if(m_uploads, [&](const auto& entry) {
        return entry.second.pixels > kManyPixels && std::ranges::none_of(batches, [&](const auto& batch) {
                   return batch.textureId == entry.first;
               });
    });
}

void Renderer::dropIdleUploads() {
    std::erase_if(m_uploads, [now = SDL_GetTicks64()](const auto& entry) {
        return now - entry.second.lastDrawn > kIdleMilliseconds && entry.second.pixels > kManyPixels;
    });
}

i64 Renderer::heldPixels() const {
    i64 pixels = m_underlay.target ? i64{m_underlay.area.w} * m_underlay.area.h : 0;
    for (const auto& [id, upload] : m_uploads) {
        pixels += upload.pixels;
    }
    for (const auto& [id, slices] : m_slices) {
        pixels += i64{slices.image.width()} * slices.image.height();
    }
    return pixels;
}

Image Renderer::capture(const DrawList& list, Color ground) {
    Image image(static_cast<int>(list.pixels().width), static_cast<int>(list.pixels().height));
    const NativeTexture target(SDL_CreateTexture(m_renderer.get(), kPixelFormat, SDL_TEXTUREACCESS_TARGET,
                                                 image.width(), image.height()));
    if (!target || SDL_SetRenderTarget(m_renderer.get(), target.get()) != 0) {
        QDLog::error("cannot take a picture: {}", SDL_GetError());
        return {};
    }
    clear(ground, nullptr);
    draw(list, nullptr, {0, static_cast<int>(list.shapes().size())});
    SDL_RenderReadPixels(m_renderer.get(), nullptr, kPixelFormat, image.pixels().data(),
                         image.width() * sizeof(Color));
    SDL_SetRenderTarget(m_renderer.get(), nullptr);
    return image;
}

void Renderer::clear(Color ground, const SDL_Rect* area) {
    SDL_Renderer* const renderer = m_renderer.get();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, ground.r, ground.g, ground.b, ground.a);
    if (area) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, area);
        SDL_SetRenderDrawBlendMode(renderer, m_blendMode);
    } else {
        SDL_RenderClear(renderer);
    }
}

void Renderer::draw(const DrawList& list, const SDL_Rect* area, Shapes shapes) {
    SDL_Renderer* const renderer = m_renderer.get();
    std::erase_if(m_uploads, [](const auto& entry) { return entry.second.source.expired(); });
    const bool isWhole = !area && shapes.first == 0 && shapes.end == static_cast<int>(list.shapes().size());
    const auto vertices =
        m_blendMode == SDL_BLENDMODE_BLEND ? withStraightAlpha(list.vertices()) : list.vertices();
    constexpr int kStride = sizeof(DrawList::Vertex);
    for (const DrawList::Batch& batch : list.batches()) {
        SDL_Rect clip = toSdl(batch.clip);
        // Each texture is looked up, or a large one that is drawn only outside the area would be dropped.
        SDL_Texture* const texture = batch.texture ? uploaded(*batch.texture, list.pixelScale()) : nullptr;
        const SDL_Rect bounds = toSdl(batch.bounds);
        if ((area && !(SDL_IntersectRect(&clip, area, &clip) && SDL_HasIntersection(&bounds, area))) ||
            batch.firstShape + batch.shapeCount <= shapes.first || batch.firstShape >= shapes.end) {
            continue;
        }
        if (SDL_RectEmpty(&clip) || (batch.texture && !texture)) {
            continue;
        }
        SDL_RenderSetClipRect(renderer, &clip);
        const DrawList::Vertex& first = vertices[batch.firstVertex];
        const std::span<const int> indices = isWhole
                                                 ? list.indices().subspan(batch.firstIndex, batch.indexCount)
                                                 : indicesWithin(list, batch, clip, shapes);
        if (indices.empty()) {
            continue;
        }
        SDL_RenderGeometryRaw(renderer, texture, &first.position.x, kStride,
                              reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.uv.x, kStride,
                              batch.vertexCount, indices.data(), static_cast<int>(indices.size()),
                              sizeof(int));
    }
}

std::span<const int> Renderer::indicesWithin(const DrawList& list, const DrawList::Batch& batch,
                                             const SDL_Rect& area, Shapes shapes) {
    m_indices.clear();
    const std::span<const int> indices = list.indices().subspan(batch.firstIndex, batch.indexCount);
    const int first = std::max(batch.firstShape, shapes.first);
    const int end = std::min(batch.firstShape + batch.shapeCount, shapes.end);
    for (const DrawList::Shape& shape : list.shapes().subspan(first, end - first)) {
        const SDL_Rect bounds = toSdl(shape.bounds);
        if (SDL_HasIntersection(&bounds, &area)) {
            const auto own = indices.subspan(shape.firstIndex, shape.indexCount);
            m_indices.insert(m_indices.end(), own.begin(), own.end());
        }
    }
    return m_indices;
}

// The window goes on showing the frame before meanwhile, so that no picture is ever shown late or blank in a
// frame, and the main thread goes on stepping the scenes and the network.
bool Renderer::prepare(const DrawList& list) {
    // What another list wanted, and this one does not, would be held for nothing.
    m_drawnIds.clear();
    for (const DrawList::Batch& batch : list.batches()) {
        m_drawnIds.push_back(batch.textureId);
    }
    std::ranges::sort(m_drawnIds);
    m_workers->keepOnly(m_drawnIds);
    std::erase_if(m_slices,
                  [&](const auto& entry) { return !std::ranges::binary_search(m_drawnIds, entry.first); });
    int uploads = 0;
    i64 pixels = 0;
    bool isComplete = true;
    for (const DrawList::Batch& batch : list.batches()) {
        if (!batch.texture) {
            continue;
        }
        const Texture& texture = *batch.texture;
        const Vec2 resolution = texture.resolutionFor(list.pixelScale());
        if (const auto known = m_uploads.find(texture.id());
            known != m_uploads.end() && known->second.resolution == resolution) {
            continue;
        }
        const bool mayUpload =
            !m_hasPresented || (uploads < kUploadsPerFrame && pixels < kUploadedPixelsPerFrame);
        const auto sliced = m_slices.find(texture.id());
        if (sliced != m_slices.end() && sliced->second.resolution == resolution) {
            if (mayUpload) {
                ++uploads;
                pixels += kUploadedPixelsPerFrame;
                isComplete = uploadSlice(texture, sliced->second, kUploadedPixelsPerFrame) && isComplete;
            } else {
                isComplete = false;
            }
        } else if (auto done = mayUpload ? m_workers->take(texture, resolution) : std::nullopt) {
            ++uploads;
            const i64 size = i64{done->image.width()} * done->image.height();
            if (m_hasPresented && size > kUploadedPixelsPerFrame) {
                // Making the texture costs about what filling a slice does.
                pixels += kUploadedPixelsPerFrame;
                if (m_blendMode == SDL_BLENDMODE_BLEND) {
                    done->image = done->image.unpremultiplied();
                }
                NativeTexture native = create(done->image);
                m_slices.insert_or_assign(texture.id(), Slices{resolution, std::move(done->image),
                                                               done->isOpaque, std::move(native)});
                isComplete = false;
            } else {
                pixels += size;
                keep(texture, resolution, std::move(done->image), done->isOpaque);
            }
        } else if (m_workers->start(texture, resolution)) {
            isComplete = false;
        } else if (!m_hasPresented) {
            // While the window waits for its first frame's pictures, the main thread has nothing else to do.
            uploaded(texture, list.pixelScale());
        }
        // Another is rasterised here, as it is drawn.
    }
    return isComplete;
}

bool Renderer::uploadSlice(const Texture& texture, Slices& slices, i64 pixels) {
    Image& image = slices.image;
    const int rows =
        std::clamp(static_cast<int>(pixels / image.width()), 1, image.height() - slices.rowsDone);
    const SDL_Rect area{0, slices.rowsDone, image.width(), rows};
    if (slices.native) {
        SDL_UpdateTexture(slices.native.get(), &area, &image.at(0, slices.rowsDone),
                          image.width() * sizeof(Color));
    }
    slices.rowsDone += rows;
    if (slices.rowsDone < image.height()) {
        return false;
    }
    const i64 size = i64{image.width()} * image.height();
    m_uploads[texture.id()] = {texture.weak_from_this(), slices.resolution, std::move(slices.native),
                               SDL_GetTicks64(),         slices.isOpaque,   size};
    ++m_rasterized;
    m_slices.erase(texture.id());
    return true;
}

SDL_Texture* Renderer::uploaded(const Texture& texture, Vec2 pixelScale) {
    const Vec2 resolution = texture.resolutionFor(pixelScale);
    if (const auto known = m_uploads.find(texture.id());
        known == m_uploads.end() || known->second.resolution != resolution) {
        Image image = texture.rasterize(resolution);
        const bool isOpaque = std::ranges::all_of(image.pixels(), [](Color pixel) { return pixel.a == 255; });
        keep(texture, resolution, std::move(image), isOpaque);
    }
    Upload& entry = m_uploads[texture.id()];
    entry.lastDrawn = SDL_GetTicks64();
    return entry.native.get();
}

void Renderer::keep(const Texture& texture, Vec2 resolution, Image image, bool isOpaque) {
    const i64 pixels = i64{image.width()} * image.height();
    m_uploads[texture.id()] = {texture.weak_from_this(), resolution, upload(std::move(image)),
                               SDL_GetTicks64(),         isOpaque,   pixels};
    ++m_rasterized;
}

Renderer::NativeTexture Renderer::upload(Image image) {
    if (m_blendMode == SDL_BLENDMODE_BLEND) {
        image = image.unpremultiplied();
    }
    NativeTexture native = create(image);
    if (native) {
        SDL_UpdateTexture(native.get(), nullptr, image.pixels().data(), image.width() * sizeof(Color));
    }
    return native;
}

Renderer::NativeTexture Renderer::create(const Image& image) {
    NativeTexture native(SDL_CreateTexture(m_renderer.get(), kPixelFormat, SDL_TEXTUREACCESS_STATIC,
                                           image.width(), image.height()));
    if (!native) {
        QDLog::error("cannot make a texture of {} x {}: {}", image.width(), image.height(), SDL_GetError());
        return nullptr;
    }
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
