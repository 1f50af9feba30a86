#pragma once

#include "engine/gfx/TextTexture.h"
#include "engine/scene/Node.h"

namespace engine {

/// A text, anchored at its centre and drawn at the window's own resolution. Its size follows its text.
class Label : public Node {
public:
    explicit Label(std::string_view text = "", TextStyle style = {});

    const std::string& text() const { return m_text; }
    void setText(std::string_view text);

    const TextStyle& style() const { return m_style; }
    void setStyle(TextStyle style);
    void setTextColor(Color color);

protected:
    void draw(const Painter& painter) const override;

private:
    void layOut();
    void forgetPrevious();

    std::string m_text;
    TextStyle m_style;
    std::shared_ptr<const TextTexture> m_texture;
    std::string m_previousText; ///< The text before the last change, with its texture.
    std::shared_ptr<const TextTexture> m_previousTexture;
};

/// A number drawn from a strip of equally wide cells, anchored at its centre.
class DigitLabel : public Node {
public:
    /// `characters` names the strip's cells from the left. Other characters are not drawn.
    explicit DigitLabel(std::string_view strip, std::string_view characters = "0123456789+-");

    const std::string& text() const { return m_text; }
    void setText(std::string_view text);
    void setStrip(std::string_view strip);

    /// Added between two cells; negative moves them closer.
    void setSpacing(float spacing);

protected:
    void draw(const Painter& painter) const override;

private:
    float cellWidth() const;
    void layOut();

    Picture m_strip;
    std::string m_characters;
    std::string m_text;
    float m_spacing = 0;
};

} // namespace engine
