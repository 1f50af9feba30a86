/*
 * Shows text in two ways: one node rasterises its string into a texture, the other cuts cells out
 * of a strip picture. Both settle their size when the text or its look changes, so that drawing
 * only has to place what is ready.
 */
#include "engine/scene/Label.h"

#include "engine/Engine.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Pictures.h"

namespace engine {

Label::Label(std::string_view text, TextStyle style) : m_text(text), m_style(std::move(style)) {
    setAnchor(anchor::kCenter);
    layOut();
}

// A text that comes back, as a blinking one does, is not rasterised again.
void Label::setText(std::string_view text) {
    if (text == m_text) {
        return;
    }
    // Text and texture swap together, so going from "A" to "B" and back leaves "B" as the kept
    // pair. Only one is kept: a third text pushes the older out.
    if (text == m_previousText) {
        std::swap(m_text, m_previousText);
        std::swap(m_texture, m_previousTexture);
        setSize(m_texture ? m_texture->size() : m_style.box);
        return;
    }
    m_previousText = std::exchange(m_text, std::string(text));
    m_previousTexture = m_texture;
    layOut();
}

void Label::setStyle(TextStyle style) {
    m_style = std::move(style);
    // The kept texture was made in the old style, and going back to its text would show that style
    // again.
    forgetPrevious();
    layOut();
}

void Label::setTextColor(Color color) {
    if (std::exchange(m_style.color, color) != color) {
        forgetPrevious();
        layOut();
    }
}

void Label::forgetPrevious() {
    m_previousText.clear();
    m_previousTexture.reset();
}

void Label::layOut() {
    m_texture = TextTexture::create(m_text, m_style, fonts().get(m_style.font));
    setSize(m_texture ? m_texture->size() : m_style.box);
}

void Label::draw(const Painter& painter) const {
    if (m_texture) {
        painter.crisp(*m_texture, {});
    }
}

DigitLabel::DigitLabel(std::string_view strip, std::string_view characters) : m_characters(characters) {
    setAnchor(anchor::kCenter);
    setStrip(strip);
}

void DigitLabel::setText(std::string_view text) {
    m_text = text;
    layOut();
}

void DigitLabel::setStrip(std::string_view strip) {
    m_strip = pictures().get(strip);
    layOut();
}

void DigitLabel::setSpacing(float spacing) {
    m_spacing = spacing;
    layOut();
}

float DigitLabel::cellWidth() const {
    // A strip 120 wide with 12 characters has cells of 10. The lower bound of 1 avoids a division
    // by zero when no characters are named.
    return m_strip.size.width / static_cast<float>(std::max<std::size_t>(m_characters.size(), 1));
}

void DigitLabel::layOut() {
    // There is one gap fewer than there are cells: three cells of 10 with a spacing of -2 make (10
    // - 2) * 3 + 2 = 26.
    const float width = (cellWidth() + m_spacing) * static_cast<float>(m_text.size()) - m_spacing;
    setSize({m_text.empty() ? 0 : width, m_strip.size.height});
}

void DigitLabel::draw(const Painter& painter) const {
    Rect place{0, 0, cellWidth(), m_strip.size.height};
    for (const char character : m_text) {
        if (const std::size_t cell = m_characters.find(character); cell != std::string::npos && m_strip) {
            painter.picture(
                m_strip.part({place.width * static_cast<float>(cell), 0, place.width, place.height}), place);
        }
        // A character without a cell still takes up its width, as layOut has counted it.
        place.x += place.width + m_spacing;
    }
}

} // namespace engine
