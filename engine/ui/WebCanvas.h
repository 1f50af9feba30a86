#pragma once

#include "engine/gfx/Font.h"

#include <litehtml/litehtml.h>

namespace engine {

/// One of a page's fonts. All share the default typeface.
struct WebFont {
    float size = 0;
    bool bold = false;
    bool underlined = false;
};

/// Paints a page's boxes, given in units from the top left, into an image.
class WebCanvas {
public:
    WebCanvas(Image& target, Vec2 pixelScale) : m_target(target), m_scale(pixelScale) {}

    static Color colorOf(litehtml::web_color color) {
        return {color.red, color.green, color.blue, color.alpha};
    }

    void fill(const litehtml::position& box, litehtml::web_color color);
    void borders(const litehtml::position& box, const litehtml::borders& borders);
    void text(Font& typeface, const WebFont& font, std::string_view text, const litehtml::position& box,
              litehtml::web_color color);
    void picture(const Image& picture, const litehtml::background_paint& paint);

private:
    PixelRect toPixels(const litehtml::position& box) const;

    Image& m_target;
    Vec2 m_scale;
};

} // namespace engine
