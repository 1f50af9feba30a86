#pragma once

#include "engine/Engine.h"
#include "engine/backend/Sdl.h"
#include "engine/gfx/DrawList.h"

#include <unordered_map>

namespace engine::sdl {

/// Draws lists through SDL, and keeps the uploaded pixels of each texture for as long as the texture lives;
/// those of a large one only while it is in use.
class Renderer {
public:
    explicit Renderer(SDL_Window& window);

    bool isOpen() const { return m_renderer != nullptr; }
    Size pixels() const;

    /// Draws only `changed` again, over what the window shows, once it is known that the window keeps its
    /// pixels from one frame to the next; else all of it.
    FrameCost present(const DrawList& list, Rect changed);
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
    };

    /// Whether the window still shows what it was given, which a swap of buffers need not keep.
    enum class Keeping { Unknown, Kept, Lost };

    void draw(const DrawList& list, Color ground, const SDL_Rect* area = nullptr);
    void checkKeeping();
    std::vector<Color> middleRow();
    void dropIdleUploads();
    SDL_Texture* uploaded(const Texture& texture, Vec2 pixelScale);
    NativeTexture upload(Image image);
    std::span<const DrawList::Vertex> withStraightAlpha(std::span<const DrawList::Vertex> vertices);

    Owned<SDL_Renderer, SDL_DestroyRenderer> m_renderer;
    SDL_BlendMode m_blendMode = SDL_BLENDMODE_BLEND;
    std::unordered_map<u64, Upload> m_uploads;
    std::vector<DrawList::Vertex> m_straightVertices;
    Keeping m_keeping = Keeping::Unknown;
    std::vector<Color> m_keptRow; ///< A row of the last whole frame, read before it was presented.
    int m_rasterized = 0;
};

} // namespace engine::sdl
