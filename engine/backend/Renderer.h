#pragma once

#include "engine/Engine.h"
#include "engine/backend/Sdl.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/RasterWorkers.h"

#include <unordered_map>

namespace engine::sdl {

/// Draws lists through SDL, and keeps the uploaded pixels of each texture for as long as the texture lives;
/// those of a large one only while it is in use. With decoding workers, a list is drawn only once they have
/// rasterised all its textures that they can, and those are uploaded a few a frame.
class Renderer {
public:
    /// The workers, when there are any, outlive it.
    Renderer(SDL_Window& window, RasterWorkers* workers);

    bool isOpen() const { return m_renderer != nullptr; }
    Size pixels() const;

    /// Once it is known that the window keeps its pixels from one frame to the next, draws again only the
    /// part of the change that is not hidden, over what the window shows; else all of it. While the workers
    /// still decode its pictures, draws nothing and says that it waits.
    FrameCost present(const DrawList& list, const DrawList::Change& change);
    Image capture(const DrawList& list, Color ground);
    Image shownPixels();

    /// The uploaded pixels were lost with the graphics device, and what the window showed with them.
    void forgetUploads();

private:
    using NativeTexture = Owned<SDL_Texture, SDL_DestroyTexture>;

    struct Upload {
        std::weak_ptr<const Texture> source;
        Vec2 resolution;
        NativeTexture native;
        Uint64 lastDrawn = 0; ///< In SDL's milliseconds.
        bool isOpaque = false;
        i64 pixels = 0;
    };

    /// What the first shapes of the lists drawn lately make, kept while they stay the same, so that a part
    /// that changes above them is drawn again over it rather than over all of them.
    struct Underlay {
        NativeTexture target;
        SDL_Rect area{}; ///< The window's pixels that it holds: where the shapes above it may change.
        int shapes = 0;  ///< None while it holds nothing.
        int steadyFrames = 0;
        int steadyShapes = -1; ///< The shapes that those frames began with alike.
    };

    /// A picture too large to upload in one frame, which goes up a slice of rows a frame.
    struct Slices {
        Vec2 resolution;
        Image image;
        bool isOpaque = false;
        NativeTexture native;
        int rowsDone = 0;
    };

    /// The shapes of a list that are drawn, from the first up to the end.
    struct Shapes {
        int first = 0;
        int end = 0;
    };

    /// Whether the window still shows what it was given, which a swap of buffers need not keep.
    enum class Keeping { Unknown, Kept, Lost };

    void clear(Color ground, const SDL_Rect* area);
    void draw(const DrawList& list, const SDL_Rect* area, Shapes shapes);
    /// Those of the batch's shapes that reach into `area`.
    std::span<const int> indicesWithin(const DrawList& list, const DrawList::Batch& batch,
                                       const SDL_Rect& area, Shapes shapes);
    /// The part of `area` that no opaque rectangle among the last `unchanged` shapes hides.
    Rect uncovered(const DrawList& list, Rect area, int unchanged);
    /// The shapes of the list that the underlay holds now, for `part` at least; none when it cannot stand for
    /// them.
    int underlayFor(const DrawList& list, const DrawList::Change& change, const SDL_Rect& part);
    void checkKeeping();
    std::vector<Color> middleRow();
    /// Lets the large uploads that the list does not draw go, when it needs another large one.
    void makeRoom(const DrawList& list);
    void dropIdleUploads();
    i64 heldPixels() const;
    /// Uploads a few of the list's textures that the workers have rasterised, and starts them on those that
    /// are missing; false while any of them is missing.
    bool prepare(const DrawList& list);
    SDL_Texture* uploaded(const Texture& texture, Vec2 pixelScale);
    void keep(const Texture& texture, Vec2 resolution, Image image, bool isOpaque);
    /// Uploads rows of `slices` up to `pixels`; true once all are up, and kept among the uploads.
    bool uploadSlice(const Texture& texture, Slices& slices, i64 pixels);
    NativeTexture create(const Image& image);
    NativeTexture upload(Image image);
    std::span<const DrawList::Vertex> withStraightAlpha(std::span<const DrawList::Vertex> vertices);

    Owned<SDL_Renderer, SDL_DestroyRenderer> m_renderer;
    SDL_BlendMode m_blendMode = SDL_BLENDMODE_BLEND;
    std::unordered_map<u64, Upload> m_uploads;
    std::vector<DrawList::Vertex> m_straightVertices;
    std::vector<int> m_indices;
    Underlay m_underlay;
    Keeping m_keeping = Keeping::Unknown;
    std::vector<Color> m_keptRow; ///< A row of the last whole frame, read before it was presented.
    int m_rasterized = 0;
    RasterWorkers* m_workers = nullptr;
    std::vector<u64> m_drawnIds; ///< Of the list that is prepared.
    std::unordered_map<u64, Slices> m_slices;
    bool m_hasPresented = false;
};

} // namespace engine::sdl
