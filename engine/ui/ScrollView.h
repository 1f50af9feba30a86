#pragma once

#include "engine/ui/Widget.h"

namespace engine {

/// A window on something taller, which follows the finger and the wheel, glides on after a flick and springs
/// back from beyond its ends. A drag cancels the touch of the widget on which it began.
class ScrollView : public Panel {
public:
    /// How far the top of the content lies above the top of the view.
    float scrollOffset() const { return m_offset; }
    float maxScrollOffset() const { return std::max(m_contentHeight - size().height, 0.0f); }

    /// Jumps, and ends any gliding.
    void scrollTo(float offset);
    void scrollToEnd() { scrollTo(maxScrollOffset()); }

    /// Hears that the player has scrolled against the end: once for a drag and its glide, and for each turn
    /// of the wheel.
    void onScrolledToEnd(std::function<void()> handler) { m_onScrolledToEnd = std::move(handler); }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    bool onDescendantTouch(TouchPhase phase, const Touch& touch) override;
    bool onWheel(Vec2 location, float steps) override;

protected:
    explicit ScrollView(Size size);

    /// The node that scrolls. Its origin is the content's top left corner, so the content lies below it.
    Node& content() const { return *m_content; }
    void setContentHeight(float height);

    void onSizeChanged() override;

private:
    void grab();
    bool startsDrag(const Touch& touch) const;
    void dragBy(float distance);
    void letGo();
    bool glide(Seconds elapsed);
    void moveTo(float offset);
    void reportEnd();
    float overshoot() const;

    Node* m_content = nullptr;
    Panel* m_bar = nullptr;
    std::function<void()> m_onScrolledToEnd;
    float m_contentHeight = 0;
    float m_offset = 0;
    float m_velocity = 0;  ///< Of the offset, in units a second.
    float m_unsampled = 0; ///< The drag since the velocity was last measured.
    Seconds m_sampledAt = 0;
    ActionId m_glide = 0;
    bool m_dragging = false;
    bool m_endReported = false;
};

} // namespace engine
