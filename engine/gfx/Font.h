#pragma once

#include "engine/base/Geometry.h"
#include "engine/gfx/Image.h"

#include <map>
#include <memory>
#include <string_view>

namespace engine {

class Files;

/// A typeface. Its measures are in proportion to the font size and know nothing of the screen, so a text is
/// laid out alike in every window.
class Font {
public:
    struct Glyph {
        Image image; ///< White.
        int x = 0;   ///< From the pen on the baseline to the image's top left corner.
        int y = 0;
    };

    /// Null when the file is no font.
    static std::shared_ptr<Font> open(const std::string& path);
    virtual ~Font() = default;

    virtual float advance(char32_t character, float fontSize) = 0;
    virtual float lineHeight(float fontSize) const = 0;
    virtual float ascent(float fontSize) const = 0;
    float width(std::u32string_view text, float fontSize);

    /// Draws one line with its top left corner at `pen`, in pixels. With an `outline`, draws the glyphs grown
    /// by that many pixels.
    void draw(Image& target, std::u32string_view text, Vec2 pen, float fontSize, Vec2 pixelScale, Color color,
              int outline = 0);

private:
    virtual Glyph render(char32_t character, float fontSize, Vec2 pixelScale, int outline) = 0;
};

/// The open fonts.
class Fonts {
public:
    static constexpr std::string_view kDefault = "Fonts/default.ttf";

    explicit Fonts(const Files& files) : m_files(files) {}

    /// The font file of that name; the default font for any other name, such as "Arial". Null when even the
    /// default font is missing.
    std::shared_ptr<Font> get(std::string_view name);

private:
    const Files& m_files;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> m_fonts;
};

} // namespace engine
