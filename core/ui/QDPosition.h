/*
 * Derives nine anchor points from one stored rectangle at each call, so `setVisibleRect` moves
 * them all at once and no point can disagree with the others.
 */
#pragma once

#include "QDCore/QDSingleton.h"
#include "engine/Engine.h"
#include "engine/scene/Stage.h"

/// The corners, the middles of the edges and the centre of the visible area, as it was on first use.
class QDPosition : public QDSingleton<QDPosition> {
public:
    engine::Vec2 center() const { return m_visible.center(); }
    engine::Vec2 left() const { return m_visible.at(engine::anchor::kLeft); }
    engine::Vec2 right() const { return m_visible.at(engine::anchor::kRight); }
    engine::Vec2 top() const { return m_visible.at(engine::anchor::kTop); }
    engine::Vec2 bottom() const { return m_visible.at(engine::anchor::kBottom); }
    engine::Vec2 leftTop() const { return m_visible.at(engine::anchor::kTopLeft); }
    engine::Vec2 rightTop() const { return m_visible.at(engine::anchor::kTopRight); }
    engine::Vec2 leftBottom() const { return m_visible.at(engine::anchor::kBottomLeft); }
    engine::Vec2 rightBottom() const { return m_visible.at(engine::anchor::kBottomRight); }

    engine::Rect getVisibleRect() const { return m_visible; }
    void setVisibleRect(engine::Rect visible) { m_visible = visible; }

private:
    // Read once, when the singleton is built: the stage must have its design size by then, and a
    // later change of that size arrives only through `setVisibleRect`.
    engine::Rect m_visible = engine::Rect::of(engine::stage().designSize());
};
