#pragma once

#include "engine/gfx/Font.h"
#include "engine/gfx/Texture.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    std::string font; ///< See Fonts::get.
    float size = 24;
    Color color = kWhite;
    Color outlineColor = kBlack;
    float outline = 0;
    Size box; ///< Lines wrap at its width and end with its height; 0 takes what the text needs.
    HAlign align = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;
    float maxWidth = 0; ///< Without a box: a longer line is cut and ends in "…". 0 is no limit.
};

/// A text, laid out.
class TextTexture final : public Texture {
public:
    /// Null when there is nothing to draw.
    static std::shared_ptr<const TextTexture> create(std::string_view text, const TextStyle& style,
                                                     std::shared_ptr<Font> font);

    TextTexture(Size size, std::vector<std::u32string> lines, TextStyle style, std::shared_ptr<Font> font);

    Image rasterize(Vec2 pixelScale) const override;

private:
    std::vector<std::u32string> m_lines;
    TextStyle m_style;
    std::shared_ptr<Font> m_font;
};

} // namespace engine
