#include "engine/ui/ScrollView.h"

#include "engine/Engine.h"
#include "engine/base/Clock.h"

namespace engine {
namespace {

constexpr float kDragThreshold = 10;
constexpr float kWheelStep = 80;
constexpr float kStretch = 0.4f; ///< The share of a drag that the content follows beyond its ends.

/// A finger that has rested this long flicks nothing.
constexpr Seconds kRestTime = 0.1;
constexpr float kMaxSpeed = 4000;
constexpr float kMinSpeed = 20;

// Rates of exponential decay, per second.
constexpr float kFriction = 4;
constexpr float kFrictionBeyondEnd = 30;
constexpr float kSpring = 14;

constexpr float kBarWidth = 5;
constexpr float kBarMinHeight = 30;
constexpr Color kBarColor{90, 50, 16, 90};

float decay(float rate, Seconds elapsed) {
    return std::exp(-rate * static_cast<float>(elapsed));
}

} // namespace

ScrollView::ScrollView(Size size) : Panel(size), m_content(add<Node>()), m_bar(add<Panel>()) {
    setTouchable(true);
    setClipping(true);
    m_bar->setColor(kBarColor);
    m_bar->setAnchor(anchor::kBottomRight);
    moveTo(0);
}

void ScrollView::scrollTo(float offset) {
    stop(std::exchange(m_glide, 0));
    m_velocity = 0;
    moveTo(std::clamp(offset, 0.0f, maxScrollOffset()));
}

void ScrollView::setContentHeight(float height) {
    m_contentHeight = height;
    const bool moving = m_dragging || m_glide != 0;
    moveTo(moving ? m_offset : m_offset - overshoot());
}

void ScrollView::onSizeChanged() {
    setContentHeight(m_contentHeight);
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (!Panel::onTouchBegan(touch)) {
        return false;
    }
    grab();
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    if (!m_dragging && startsDrag(touch)) {
        m_dragging = true;
        Panel::onTouchCancelled(touch);
    }
    if (m_dragging) {
        dragBy(fromScreen(touch.location).y - fromScreen(touch.previous).y);
    }
}

void ScrollView::onTouchEnded(const Touch& touch) {
    letGo();
    Panel::onTouchEnded(touch);
}

void ScrollView::onTouchCancelled(const Touch& touch) {
    letGo();
    Panel::onTouchCancelled(touch);
}

bool ScrollView::onDescendantTouch(TouchPhase phase, const Touch& touch) {
    if (phase == TouchPhase::Moved) {
        return startsDrag(touch);
    }
    phase == TouchPhase::Began ? grab() : letGo();
    return false;
}

bool ScrollView::onWheel(Vec2 location, float steps) {
    if (!isEnabled() || !containsScreenPoint(location)) {
        return false;
    }
    scrollTo(m_offset - steps * kWheelStep);
    if (steps < 0) {
        m_endReported = false;
        reportEnd();
    }
    return true;
}

void ScrollView::grab() {
    stop(std::exchange(m_glide, 0));
    m_velocity = 0;
    m_unsampled = 0;
    m_sampledAt = clock().now();
    m_dragging = false;
    m_endReported = false;
}

bool ScrollView::startsDrag(const Touch& touch) const {
    return isTouchable() && isEnabled() && std::abs(touch.location.y - touch.start.y) > kDragThreshold;
}

void ScrollView::dragBy(float distance) {
    // The mouse may move several times in a frame, while the clock stands still.
    m_unsampled += distance;
    if (const Seconds elapsed = clock().now() - m_sampledAt; elapsed > 0) {
        const float speed = std::exchange(m_unsampled, 0.0f) / static_cast<float>(elapsed);
        m_velocity = std::clamp((m_velocity + speed) / 2, -kMaxSpeed, kMaxSpeed);
        m_sampledAt = clock().now();
    }
    moveTo(m_offset + (overshoot() == 0 ? distance : distance * kStretch));
    if (distance > 0) {
        reportEnd();
    }
}

void ScrollView::letGo() {
    m_dragging = false;
    if (clock().now() - m_sampledAt > kRestTime) {
        m_velocity = 0;
    }
    stop(m_glide);
    m_glide = run(Action([this](Node&, Seconds elapsed) -> std::optional<Seconds> {
        if (glide(elapsed)) {
            return std::nullopt;
        }
        m_glide = 0;
        return 0;
    }));
}

/// Returns whether the content still moves.
bool ScrollView::glide(Seconds elapsed) {
    const float beyond = overshoot();
    if (std::abs(m_velocity) < kMinSpeed && std::abs(beyond) < 1) {
        moveTo(m_offset - beyond);
        return false;
    }
    const float rate = beyond == 0 ? kFriction : kFrictionBeyondEnd;
    const float before = std::exchange(m_velocity, m_velocity * decay(rate, elapsed));
    moveTo(m_offset + (before - m_velocity) / rate - beyond * (1 - decay(kSpring, elapsed)));
    if (m_velocity > 0) {
        reportEnd();
    }
    return true;
}

void ScrollView::moveTo(float offset) {
    const auto [width, height] = size();
    m_offset = offset;
    m_content->setPosition({0, height + offset});

    m_bar->setVisible(maxScrollOffset() > 0);
    if (m_bar->isVisible()) {
        const float length = std::max(height * height / m_contentHeight, kBarMinHeight);
        m_bar->setSize({kBarWidth, length});
        m_bar->setPosition({width, (height - length) * (1 - (offset - overshoot()) / maxScrollOffset())});
    }
}

void ScrollView::reportEnd() {
    if (m_offset >= maxScrollOffset() && !std::exchange(m_endReported, true)) {
        notify(m_onScrolledToEnd);
    }
}

/// Negative before the start, positive past the end.
float ScrollView::overshoot() const {
    return m_offset - std::clamp(m_offset, 0.0f, maxScrollOffset());
}

} // namespace engine
