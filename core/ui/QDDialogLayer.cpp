/*
 * Paints a dialog's colour over its whole area, stops keys from going further and reports its exit
 * with optional data.
 */
#include "core/ui/QDDialogLayer.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

using namespace engine;

QDDialogLayer::QDDialogLayer() {
    setAnchor(anchor::kBottomLeft);
    setTouchMode(TouchMode::Swallow);
}

void QDDialogLayer::setLayerColor(Color color) {
    m_color = color;
    m_blend = Blend::Alpha;
}

bool QDDialogLayer::onKeyEvent(Key key, bool pressed) {
    if (key == Key::Back && !pressed) {
        onKeyBackClicked();
    }
    // The base class still passes the key to onKeyPressed or onKeyReleased, but its false is
    // replaced by true.
    QDBasicLayer::onKeyEvent(key, pressed);
    return true;
}

Node* QDDialogLayer::addCenteredLayout(std::string_view name) {
    Node* const layout = addChild(loadLayout(name));
    // Shifts by the gap between the two centres, so the layout's own anchor does not matter.
    layout->setPosition(layout->position() + size().center() - layout->boundingBox().center());
    return layout;
}

void QDDialogLayer::onExit() {
    notify(m_exitCallback, this, m_exitData.empty() ? nullptr : m_exitData.data());
}

void QDDialogLayer::draw(const Painter& painter) const {
    painter.fill(Rect::of(size()), m_color, m_blend);
}
