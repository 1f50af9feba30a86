#pragma once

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
    void present(const DrawList& list);
    Image capture(const DrawList& list, Color ground);

    /// The uploaded pixels were lost with the graphics device.
    void forgetUploads() { m_uploads.clear(); }

private:
    using NativeTexture = Owned<SDL_Texture, SDL_DestroyTexture>;

    struct Upload {
        std::weak_ptr<const Texture> source;
        Vec2 resolution;
        NativeTexture native;
        Uint64 lastDrawn = 0; ///< In SDL's milliseconds.
    };

    void draw(const DrawList& list, Color ground);
    void dropIdleUploads();
    SDL_Texture* uploaded(const Texture& texture, Vec2 pixelScale);
    NativeTexture upload(Image image);
    std::span<const DrawList::Vertex> withStraightAlpha(std::span<const DrawList::Vertex> vertices);

    Owned<SDL_Renderer, SDL_DestroyRenderer> m_renderer;
    SDL_BlendMode m_blendMode = SDL_BLENDMODE_BLEND;
    std::unordered_map<u64, Upload> m_uploads;
    std::vector<DrawList::Vertex> m_straightVertices;
};

} // namespace engine::sdl
