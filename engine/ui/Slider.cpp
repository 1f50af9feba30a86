/*
 * Turns the horizontal place of a touch into a whole percentage, and paints the track, the fill
 * and a thumb centred on the fill's end.
 */
#include "engine/ui/Slider.h"

#include "engine/Engine.h"
#include "engine/gfx/Pictures.h"

namespace engine {
namespace {

constexpr int kFull = 100;

} // namespace

Slider::Slider(std::string_view track, std::string_view fill, std::string_view thumb)
    : Widget(track),
      m_fill(pictures().get(fill)),
      m_thumb(thumb.empty() ? Picture() : pictures().get(thumb)) {
    setTouchable(true);
    Slider::onSizeChanged();
}

void Slider::setPercent(int percent) {
    m_percent = std::clamp(percent, 0, kFull);
}

void Slider::handleTouch(TouchPhase phase, const Touch& touch) {
    if (phase == TouchPhase::Cancelled || size().isEmpty()) {
        return;
    }
    const int before = m_percent;
    // A touch past either end is clamped: on a track 200 wide, x = 250 gives 125 and is kept as
    // 100. Dragging on out there changes nothing, so the handler stays quiet.
    setPercent(static_cast<int>(std::lround(fromScreen(touch.location).x / size().width * kFull)));
    if (m_percent != before) {
        notify(m_onChanged, m_percent);
    }
}

void Slider::onSizeChanged() {
    const float sideways = m_thumb.size.width / 2;
    const float upwards = std::max(m_thumb.size.height - size().height, 0.0f) / 2;
    setReach({sideways, upwards, sideways, upwards});
}

void Slider::draw(const Painter& painter) const {
    Widget::draw(painter);
    if (m_percent > 0) {
        // A fill narrower than its two fixed side borders could not be sliced, so small
        // percentages all show at that least width.
        const float width = std::max(filledWidth(), borders().left + borders().right);
        painter.slicedPicture(m_fill, {0, 0, width, size().height}, borders());
    }
    const Vec2 corner = Vec2{filledWidth(), size().height / 2} - m_thumb.size.center();
    painter.picture(m_thumb, {corner.x, corner.y, m_thumb.size.width, m_thumb.size.height});
}

float Slider::filledWidth() const {
    return size().width * static_cast<float>(m_percent) / kFull;
}

} // namespace engine
