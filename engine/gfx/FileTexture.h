#pragma once

#include "engine/gfx/Pictures.h"

#include <functional>

namespace engine {

/// The texture of a PNG file. Its pixels are far more than its bytes, and even those are held only while it
/// is rasterised: each time, they are read again from their source.
class FileTexture final : public Texture {
public:
    /// Gives the file's bytes, on any thread; none when it can no longer be read.
    using Source = std::function<Bytes()>;

    /// Null when `png`, the source's bytes now, is no PNG file. `density` is its pixels to the unit.
    static std::shared_ptr<const FileTexture> create(ByteView png, Source source, float density);

    /// A source that holds `png` itself, for a file that may change or go.
    static Source holding(Bytes png);

    /// The PNG file inside an archive; rubbish under a wrong key, and empty when it is no archive.
    static Bytes unpack(ByteView archive, const Pictures::ArchiveKey& key);

    FileTexture(Size size, Source source, float density)
        : Texture(size), m_source(std::move(source)), m_density(density) {}

    Vec2 resolutionFor(Vec2 pixelScale) const override;
    Image rasterize(Vec2 resolution) const override;
    Job rasterizeLater(Vec2 resolution) const override;

private:
    Source m_source;
    float m_density;
};

} // namespace engine
