/*
 * Draws pictures as nodes, stretched in nine slices or revealed as a sector. The size follows the
 * picture until it is fixed.
 */
#include "engine/scene/Sprite.h"

#include "engine/Engine.h"
#include "engine/gfx/Pictures.h"

namespace engine {

Sprite::Sprite() {
    setAnchor(anchor::kCenter);
}

Sprite::Sprite(std::string_view name) : Sprite() {
    setPicture(name);
}

void Sprite::setPicture(std::string_view name) {
    std::string kept(name); // `name` may be a view of the old name
    setPicture(pictures().get(kept));
    // Comes last, since the overload called above clears the name.
    m_pictureName = std::move(kept);
}

void Sprite::setPicture(Picture picture) {
    m_picture = std::move(picture);
    m_pictureName.clear();
    if (!m_sizeIsFixed) {
        setSize(m_picture.size);
    }
}

void Sprite::setFixedSize(Size size) {
    m_sizeIsFixed = true;
    setSize(size);
}

void Sprite::setCapInsets(Rect middle) {
    // Uses the size of the present picture, so the picture has to be set first. Borders are not
    // worked out again for a later one, and a middle that reaches past the picture gives a border
    // of 0.
    setBorders({.left = middle.x,
                .bottom = std::max(m_picture.size.height - middle.top(), 0.0f),
                .right = std::max(m_picture.size.width - middle.right(), 0.0f),
                .top = middle.y});
}

void Sprite::draw(const Painter& painter) const {
    painter.slicedPicture(m_picture, Rect::of(size()), m_borders);
}

Action RadialProgress::sweep(Seconds duration, float from, float to) {
    return act::tween(duration,
                      [this, from, to](float progress) { setPercent(std::lerp(from, to, progress)); });
}

void RadialProgress::draw(const Painter& painter) const {
    // The sign carries the direction: 25 percent becomes 0.25 clockwise and -0.25 the other way.
    painter.sector(picture(), Rect::of(size()), (m_clockwise ? m_percent : -m_percent) / 100);
}

} // namespace engine
