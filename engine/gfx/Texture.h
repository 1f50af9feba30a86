#pragma once

#include "engine/base/Geometry.h"
#include "engine/gfx/Image.h"

#include <functional>
#include <memory>

namespace engine {

/// Something to draw that has no fixed resolution. It never changes; the renderer asks for its pixels when it
/// is first drawn and again after the window was resized, so nothing is decoded or rasterised off screen.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    explicit Texture(Size size);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Never given to another texture.
    u64 id() const { return m_id; }
    Size size() const { return m_size; }

    /// The pixels to the unit that it wants on a screen with `pixelScale` of them. Only when this changes is
    /// it rasterised again.
    virtual Vec2 resolutionFor(Vec2 pixelScale) const;

    /// The pixels, at a result of `resolutionFor`.
    virtual Image rasterize(Vec2 resolution) const = 0;

    /// What `rasterize` gives, made by a function that any thread may call, from what the texture reads now.
    using Job = std::function<Image()>;

    /// Empty for a texture that can be rasterised only on the main thread.
    virtual Job rasterizeLater(Vec2 resolution) const;

    static int liveCount();

private:
    u64 m_id;
    Size m_size;
};

/// The pixels that `length` units take. A texture that rasterises to this size can be drawn pixel for pixel.
inline int pixelLength(float length, float pixelScale) {
    return std::max(1, static_cast<int>(std::ceil(length * pixelScale)));
}

/// A part of a texture: a frame of a sprite sheet, or a whole file.
struct Picture {
    std::shared_ptr<const Texture> texture;
    Rect area{0, 0, 1, 1}; ///< In fractions of the texture, from its bottom left.
    Size size;

    explicit operator bool() const { return texture != nullptr; }

    /// The part that `rect` covers, in units from this picture's bottom left.
    Picture part(Rect rect) const;
};

} // namespace engine
