/*
 * Paints, halves and converts images in memory, whose pixels are premultiplied. fill and draw
 * first clip to the image, since at() checks nothing, and then blend each pixel with layOver.
 * halved builds its result from pairs of rows through halvedRow.
 */
#include "engine/gfx/Image.h"

#include "engine/gfx/Scaling.h"

#include <algorithm>

namespace engine {
namespace {

void layOver(Color& below, Color above) {
    // No channel of a premultiplied colour exceeds its alpha, so the sums stay within 255: alpha
    // 128 over opaque white lets 127 through and gives 255 again.
    const u8 through = 255 - above.a;
    const Color rest = below * Color{through, through, through, through};
    below = {static_cast<u8>(above.r + rest.r), static_cast<u8>(above.g + rest.g),
             static_cast<u8>(above.b + rest.b), static_cast<u8>(above.a + rest.a)};
}

} // namespace

PixelRect PixelRect::intersection(PixelRect other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    // Areas that do not meet get a width or height of 0 rather than a negative one.
    return {left, top, std::max(std::min(x + width, other.x + other.width) - left, 0),
            std::max(std::min(y + height, other.y + other.height) - top, 0)};
}

Image::Image(int width, int height, Color fill)
    : m_width(width),
      m_height(height),
      m_pixels(static_cast<std::size_t>(width) * height, fill.premultiplied()) {}

void Image::fill(PixelRect area, Color color) {
    area = area.intersection(bounds());
    color = color.premultiplied();
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            layOver(at(x, y), color);
        }
    }
}

void Image::draw(const Image& source, int left, int top, Color tint) {
    // The corner may lie outside the image, even at negative coordinates; the clipped area keeps
    // the reads from the source in range as well.
    const PixelRect area = bounds().intersection({left, top, source.width(), source.height()});
    tint = tint.premultiplied();
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (const Color pixel = source.at(x - left, y - top); pixel.a != 0) {
                layOver(at(x, y), pixel * tint);
            }
        }
    }
}

void halvedRow(std::span<const Color> upper, std::span<const Color> lower, std::span<Color> half) {
    const int width = static_cast<int>(upper.size());
    for (int x = 0; x < static_cast<int>(half.size()); ++x) {
        const int left = 2 * x;
        // An odd width repeats its last column: 5 pixels become 3, and the third is the mean of
        // column 4 with itself.
        const int right = std::min(left + 1, width - 1);
        const auto mean = [&](u8 Color::*channel) {
            // Adding 2 before dividing by 4 rounds to the nearest: 1, 2, 2, 2 gives 2, not 1.
            return static_cast<u8>((upper[left].*channel + upper[right].*channel + lower[left].*channel +
                                    lower[right].*channel + 2) /
                                   4);
        };
        half[x] = {mean(&Color::r), mean(&Color::g), mean(&Color::b), mean(&Color::a)};
    }
}

Image Image::halved() const {
    Image half((m_width + 1) / 2, (m_height + 1) / 2);
    const auto row = [this](int y) {
        return std::span(m_pixels).subspan(static_cast<std::size_t>(y) * m_width, m_width);
    };
    for (int y = 0; y < half.m_height; ++y) {
        // An odd height pairs the last row with itself.
        halvedRow(row(2 * y), row(std::min(2 * y + 1, m_height - 1)),
                  std::span(half.m_pixels).subspan(static_cast<std::size_t>(y) * half.m_width, half.m_width));
    }
    return half;
}

Image Image::unpremultiplied() const {
    Image plain = *this;
    for (Color& pixel : plain.m_pixels) {
        pixel = pixel.unpremultiplied();
    }
    return plain;
}

} // namespace engine
