/*
 * Carries one touch at a time from began, through moved, to ended or cancelled. m_held marks a
 * touch in progress; m_pressed says whether it is on the widget now. Both endings go through
 * release, which restores the scale and the state before the handlers run. A touch that began
 * while the widget was disabled never sets m_held, so its later phases are dropped.
 */
#include "engine/ui/Widget.h"

namespace engine {

void Widget::setEnabled(bool enabled) {
    if (std::exchange(m_enabled, enabled) != enabled) {
        // m_held stays set, so the end of a running touch still restores the scale and reports
        // Cancelled.
        m_pressed = false;
        onStateChanged();
    }
}

bool Widget::onTouchBegan(const Touch& touch) {
    if (!reaches(touch.location)) {
        return false;
    }
    if (m_enabled) {
        // A further touch while one is held must not record the already shrunken scale as the
        // resting one.
        if (!std::exchange(m_held, true)) {
            m_restingScale = scaleByAxis();
        }
        if (m_pressScale != 1) {
            setScale(m_restingScale * m_pressScale);
        }
        setPressed(true);
        report(TouchPhase::Began, touch);
    }
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    if (m_held && m_enabled) {
        setPressed(reaches(touch.location));
        report(TouchPhase::Moved, touch);
    }
}

void Widget::onTouchEnded(const Touch& touch) {
    const bool clicked = m_enabled && isTouchable() && reaches(touch.location);
    release(clicked ? TouchPhase::Ended : TouchPhase::Cancelled, touch);
}

void Widget::onTouchCancelled(const Touch& touch) {
    release(TouchPhase::Cancelled, touch);
}

bool Widget::reaches(Vec2 screenPoint) const {
    Vec2 point = fromScreen(screenPoint);
    if (m_held) { // the widget must not shrink away from under the finger
        const Vec2 pivot = size().at(anchor());
        // Undoes the press scale about the anchor. With a pivot of 50 and a scale of 0.8, a finger
        // on the resting edge at 100 maps to 112.5 locally, and this brings it back to 100.
        point = pivot + (point - pivot) * m_pressScale;
    }
    const Rect box{-m_reach.left, -m_reach.bottom, size().width + m_reach.left + m_reach.right,
                   size().height + m_reach.bottom + m_reach.top};
    return box.contains(point);
}

void Widget::setPressed(bool pressed) {
    if (std::exchange(m_pressed, pressed) != pressed) {
        onStateChanged();
    }
}

void Widget::report(TouchPhase phase, const Touch& touch) {
    handleTouch(phase, touch);
    notify(m_onTouch, phase, touch);
}

void Widget::release(TouchPhase phase, const Touch& touch) {
    if (!std::exchange(m_held, false)) {
        return;
    }
    if (m_pressScale != 1) {
        setScale(m_restingScale);
    }
    setPressed(false);
    report(phase, touch);
    if (phase == TouchPhase::Ended) {
        notify(m_onClick);
    }
}

Panel::Panel(Size size) {
    setAnchor(anchor::kBottomLeft);
    setFixedSize(size);
}

void Panel::draw(const Painter& painter) const {
    painter.fill(Rect::of(size()), m_color);
    Widget::draw(painter);
}

} // namespace engine
