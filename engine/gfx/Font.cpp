/*
 * Measures and draws a line of text, one character after another, and keeps the fonts opened by
 * name.
 */
#include "engine/gfx/Font.h"

#include "QDCore/QDLog.h"
#include "engine/storage/Files.h"

namespace engine {

float Font::width(std::u32string_view text, float fontSize) {
    float total = 0;
    for (const char32_t character : text) {
        total += advance(character, fontSize);
    }
    return total;
}

void Font::draw(Image& target, std::u32string_view text, Vec2 pen, float fontSize, Vec2 pixelScale,
                Color color, int outline) {
    // Rounded once, so that all glyphs of the line stand on the same pixel row.
    const auto baseline = static_cast<int>(std::lround(pen.y + ascent(fontSize) * pixelScale.y));
    for (const char32_t character : text) {
        const Glyph glyph = render(character, fontSize, pixelScale, outline);
        target.draw(glyph.image, static_cast<int>(std::lround(pen.x)) + glyph.x, baseline + glyph.y, color);
        // The pen itself is not rounded, so errors do not add up: advances of 10.4 put glyphs at
        // 0, 10 and 21.
        pen.x += advance(character, fontSize) * pixelScale.x;
    }
}

std::shared_ptr<Font> Fonts::get(std::string_view name) {
    if (const auto known = m_fonts.find(name); known != m_fonts.end()) {
        return known->second;
    }
    const std::string path = m_files.resolve(name);
    std::shared_ptr<Font> font = path.empty() ? nullptr : Font::open(path);
    if (!font && name == kDefault) {
        QDLog::missing("font", name);
    } else if (!font) {
        font = get(kDefault);
    }
    // A null result is kept too, so a missing font is looked for and logged only once.
    m_fonts.emplace(name, font);
    return font;
}

} // namespace engine
