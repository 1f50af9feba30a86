/*
 * Gives textures their identity and limits their resolution, and maps parts of pictures to texture
 * fractions.
 */
#include "engine/gfx/Texture.h"

namespace engine {
namespace {

// Plain counters without a lock, so textures are to be made and destroyed on one thread.
u64 lastId = 0;
int liveTextures = 0;

} // namespace

Texture::Texture(Size size) : m_id(++lastId), m_size(size) {
    ++liveTextures;
}

Texture::~Texture() {
    --liveTextures;
}

Vec2 Texture::resolutionFor(Vec2 pixelScale) const {
    // A server's text can be of any length. One that no graphics card would take gets coarser instead.
    constexpr float kLongestSide = 8190;
    constexpr float kMostPixels = 4096 * 4096;
    const Vec2 fitting{std::min(pixelScale.x, kLongestSide / m_size.width),
                       std::min(pixelScale.y, kLongestSide / m_size.height)};
    const Vec2 pixels = m_size.at(fitting);
    // The square root spreads the cut over both sides: 8000 by 8000 pixels shrink by 0.512 to 4096
    // by 4096.
    return fitting * std::min(1.0f, std::sqrt(kMostPixels / (pixels.x * pixels.y)));
}

Texture::Job Texture::rasterizeLater(Vec2 /*resolution*/) const {
    return {};
}

int Texture::liveCount() {
    return liveTextures;
}

Picture Picture::part(Rect rect) const {
    // If 200 units span half the texture, a rectangle 40 wide covers 40 * 0.5 / 200 = 0.1 of it.
    const float perUnitX = area.width / size.width;
    const float perUnitY = area.height / size.height;
    return {texture,
            {area.x + rect.x * perUnitX, area.y + rect.y * perUnitY, rect.width * perUnitX,
             rect.height * perUnitY},
            rect.size()};
}

} // namespace engine
