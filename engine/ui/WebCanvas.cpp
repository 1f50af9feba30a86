/*
 * Converts litehtml's boxes from page units into pixels of the target image and draws there.
 * Boxes, borders and underlines all end in `fill`, which with `picture` relies on `toPixels` for
 * rounding; text scales its own starting point. The canvas holds only a reference to the image and
 * a scale, so the image must outlive it.
 */
#include "engine/ui/WebCanvas.h"

#include "QDCore/QDText.h"

namespace engine {
namespace {

/// Where `offset` falls in a picture of `source` pixels that is drawn `drawn` pixels long; empty beside it.
std::optional<int> sample(int offset, int drawn, int source, bool repeats) {
    // The remainder of a negative number is negative in C++, so the length is added once more:
    // offset -3 in a tile of 10 gives 7.
    const int within = repeats ? (offset % drawn + drawn) % drawn : offset;
    if (within < 0 || within >= drawn) {
        return std::nullopt;
    }
    // Samples at the pixel's middle: pixel 1 of 4 drawn from 8 reads 1.5 * 8 / 4 = 3. The result
    // stays below `source`.
    return static_cast<int>((within + 0.5) * source / drawn);
}

} // namespace

void WebCanvas::fill(const litehtml::position& box, litehtml::web_color color) {
    // Empty boxes must stop here, because `toPixels` would widen them to one pixel. This also
    // keeps borders of zero width from showing.
    if (box.width > 0 && box.height > 0 && color.alpha > 0) {
        m_target.fill(toPixels(box), colorOf(color));
    }
}

void WebCanvas::borders(const litehtml::position& box, const litehtml::borders& borders) {
    const auto side = [this](const litehtml::border& border, const litehtml::position& area) {
        if (border.style != litehtml::border_style_none && border.style != litehtml::border_style_hidden) {
            fill(area, border.color);
        }
    };
    // The sides overlap at the corners, where left and right, drawn last, win.
    side(borders.top, {box.x, box.y, box.width, borders.top.width});
    side(borders.bottom, {box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width});
    side(borders.left, {box.x, box.y, borders.left.width, box.height});
    side(borders.right, {box.right() - borders.right.width, box.y, borders.right.width, box.height});
}

void WebCanvas::text(Font& typeface, const WebFont& font, std::string_view text,
                     const litehtml::position& box, litehtml::web_color color) {
    const std::u32string characters = QDText::decode(text);
    const Vec2 pen{static_cast<float>(box.x) * m_scale.x, static_cast<float>(box.y) * m_scale.y};
    typeface.draw(m_target, characters, pen, font.size, m_scale, colorOf(color));
    if (font.bold) {
        typeface.draw(m_target, characters, pen + Vec2{1, 0}, font.size, m_scale, colorOf(color));
    }
    if (font.underlined) {
        fill({box.x, box.bottom() - 1, box.width, 1}, color);
    }
}

void WebCanvas::picture(const Image& picture, const litehtml::background_paint& paint) {
    const PixelRect place =
        toPixels({paint.position_x, paint.position_y, paint.image_size.width, paint.image_size.height});
    // Sampling takes single source pixels, so a much larger picture is halved first. For a place
    // of 150 by 150, 800 by 600 becomes 400 by 300, then 200 by 150, and stops.
    if (picture.width() >= 2 * place.width && picture.height() >= 2 * place.height) {
        return this->picture(picture.halved(), paint);
    }
    const bool both = paint.repeat == litehtml::background_repeat_repeat;
    const bool across = both || paint.repeat == litehtml::background_repeat_repeat_x;
    const bool down = both || paint.repeat == litehtml::background_repeat_repeat_y;
    const PixelRect area = toPixels(paint.clip_box).intersection(m_target.bounds());
    Image part(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        const std::optional<int> row = sample(area.y + y - place.y, place.height, picture.height(), down);
        for (int x = 0; row && x < area.width; ++x) {
            if (const auto column = sample(area.x + x - place.x, place.width, picture.width(), across)) {
                part.at(x, y) = picture.at(*column, *row);
            }
        }
    }
    m_target.draw(part, area.x, area.y);
}

/// At least one pixel each way, so that a hairline shows in a small window.
PixelRect WebCanvas::toPixels(const litehtml::position& box) const {
    // The clamp keeps the conversion to int, and the subtraction of two edges, within range.
    static constexpr double kFar = 1 << 24; // a page may ask for any size
    const auto pixel = [](double units, float scale) {
        return static_cast<int>(std::lround(std::clamp(units * scale, -kFar, kFar)));
    };
    const int left = pixel(box.x, m_scale.x);
    const int top = pixel(box.y, m_scale.y);
    // Subtracts rounded edges instead of rounding the width, so that adjoining boxes meet. At
    // scale 1.5, a box from 1 to 2 covers pixel 2 and its neighbour starts at pixel 3.
    return {left, top, std::max(pixel(static_cast<double>(box.x) + box.width, m_scale.x) - left, 1),
            std::max(pixel(static_cast<double>(box.y) + box.height, m_scale.y) - top, 1)};
}

} // namespace engine
