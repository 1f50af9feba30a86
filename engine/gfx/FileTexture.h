#pragma once

#include "engine/gfx/Pictures.h"

namespace engine {

/// The texture of a PNG file. It keeps the file's bytes, which are far fewer than its pixels.
class FileTexture final : public Texture {
public:
    /// Null when `png` is no PNG file. `density` is its pixels to the unit.
    static std::shared_ptr<const FileTexture> create(Bytes png, float density);

    /// The PNG file inside an archive; rubbish under a wrong key, and empty when it is no archive.
    static Bytes unpack(ByteView archive, const Pictures::ArchiveKey& key);

    FileTexture(Size size, Bytes png, float density)
        : Texture(size), m_png(std::move(png)), m_density(density) {}

    Vec2 resolutionFor(Vec2 pixelScale) const override;
    Image rasterize(Vec2 resolution) const override;

private:
    Bytes m_png;
    float m_density;
};

} // namespace engine
