#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

/// A sprite, with or without a picture, that can be touched. A handler may remove its widget or replace
/// itself.
class Widget : public Sprite {
public:
    using TouchHandler = std::function<void(TouchPhase, const Touch&)>;

    using Sprite::Sprite;

    /// A touchable widget swallows the touches that begin on it; any other lets them through. Only buttons,
    /// boxes, sliders and scrolling views start touchable.
    bool isTouchable() const { return touchMode() != TouchMode::Ignore; }
    void setTouchable(bool touchable) { setTouchMode(touchable ? TouchMode::Swallow : TouchMode::Ignore); }

    /// A disabled widget still covers what lies behind it, but does not react.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    /// Lets touches count this far outside the widget's box, as on the caption of a check box.
    void setReach(Insets reach) { m_reach = reach; }

    /// Hears every phase of a touch that began on the widget. A touch that is let go outside, or after the
    /// widget was hidden or disabled, ends as `Cancelled`.
    void onTouch(TouchHandler handler) { m_onTouch = std::move(handler); }

    /// Hears of a touch that began and ended on the widget, after the touch handler.
    void onClick(std::function<void()> handler) { m_onClick = std::move(handler); }

    /// While a touch lasts, the widget has this share of its scale.
    void setPressScale(float share) { m_pressScale = share; }

    /// Whether a touch that began on the widget is on it now.
    bool isPressed() const { return m_pressed; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    /// Whether the widget is enabled or pressed has changed.
    virtual void onStateChanged() {}

    /// What a kind of widget does with a touch, before the handlers hear of it.
    virtual void handleTouch(TouchPhase, const Touch&) {}

private:
    bool reaches(Vec2 screenPoint) const;
    void setPressed(bool pressed);
    void report(TouchPhase phase, const Touch& touch);
    void release(TouchPhase phase, const Touch& touch);

    TouchHandler m_onTouch;
    std::function<void()> m_onClick;
    Insets m_reach;
    float m_pressScale = 1;
    Vec2 m_restingScale;
    bool m_enabled = true;
    bool m_held = false;
    bool m_pressed = false;
};

/// A picture that can be made touchable. Its name is a sheet's frame, a resource or an absolute path.
class ImageView : public Widget {
public:
    using Widget::Widget;
};

/// A box for other nodes, anchored at its bottom left corner. A background picture is stretched to its size.
class Panel : public Widget {
public:
    explicit Panel(Size size = {});

    /// Fills the box behind its picture. The alpha does not pass on to the children.
    void setColor(Color color) { m_color = color; }

protected:
    void draw(const Painter& painter) const override;

private:
    Color m_color = kTransparent;
};

/// Calls a copy of `handler`, if there is one, so that the handler may replace itself.
template <typename... Parameters, typename... Arguments>
void notify(std::function<void(Parameters...)> handler, Arguments&&... arguments) {
    if (handler) {
        handler(std::forward<Arguments>(arguments)...);
    }
}

} // namespace engine
