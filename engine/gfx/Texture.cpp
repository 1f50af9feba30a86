#include "engine/gfx/Texture.h"

namespace engine {
namespace {

u64 lastId = 0;
int liveTextures = 0;

} // namespace

Texture::Texture(Size size) : m_id(++lastId), m_size(size) {
    ++liveTextures;
}

Texture::~Texture() {
    --liveTextures;
}

int Texture::liveCount() {
    return liveTextures;
}

Picture Picture::part(Rect rect) const {
    const float perUnitX = area.width / size.width;
    const float perUnitY = area.height / size.height;
    return {texture,
            {area.x + rect.x * perUnitX, area.y + rect.y * perUnitY, rect.width * perUnitX,
             rect.height * perUnitY},
            rect.size()};
}

} // namespace engine
