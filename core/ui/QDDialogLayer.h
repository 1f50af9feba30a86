#pragma once

#include "core/ui/QDBasicLayer.h"

/// A modal dialog: it covers the window with one colour, transparent at first, and no touch, wheel or key
/// gets past it.
class QDDialogLayer : public QDBasicLayer {
public:
    using ExitCallback = std::function<void(QDDialogLayer*, void* data)>;

    static constexpr engine::Color kVeil{60, 65, 68, 80};

    QDDialogLayer();

    /// The alpha does not pass on to the children.
    void setLayerColor(engine::Color color);
    engine::Color layerColor() const { return m_color; }
    engine::Blend getBlendFunc() const { return m_blend; }
    void setBlendFunc(engine::Blend blend) { m_blend = blend; }

    /// Called as the dialog leaves the scene, with a copy of the data given below, or null.
    void setExitCallback(ExitCallback callback) { m_exitCallback = std::move(callback); }
    void setNotifyParentOnExit(ByteView data) { m_exitData.assign(data.begin(), data.end()); }

    /// The back key was let go while this was the front-most dialog.
    virtual void onKeyBackClicked() {}

    bool onTouchBegan(const engine::Touch&) override { return true; }
    bool onWheel(engine::Vec2, float) override { return true; }
    bool onKeyEvent(engine::Key key, bool pressed) override;

protected:
    /// The dialog lives on to the end of the frame.
    void close() { removeFromParent(); }

    /// Lays the usual light veil over the screen behind.
    void dim() { setLayerColor(kVeil); }

    /// Loads a layout, adds it in the middle of the dialog and returns its root.
    engine::Node* addCenteredLayout(std::string_view name);

    /// For `onTouchEnded`: whether the touch is outside `panel`, wherever in the tree that is.
    static bool isOutside(const engine::Node& panel, const engine::Touch& touch) {
        return !panel.containsScreenPoint(touch.location);
    }

    void onExit() override;
    void draw(const engine::Painter& painter) const override;

private:
    engine::Color m_color = engine::kTransparent;
    engine::Blend m_blend = engine::Blend::Alpha;
    Bytes m_exitData;
    ExitCallback m_exitCallback;
};
