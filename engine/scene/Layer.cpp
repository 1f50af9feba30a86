/*
 * Gives layers the stage's design size once, when they are constructed, and wraps a layer in a
 * scene.
 */
#include "engine/scene/Layer.h"

#include "engine/Engine.h"
#include "engine/gfx/DrawList.h"
#include "engine/scene/Stage.h"

namespace engine {

Layer::Layer() {
    setSize(stage().designSize());
    setAnchor(anchor::kCenter);
    // Position (0, 0) thus fills the design area, though the anchor is the centre.
    setPlacedByCorner(true);
}

void ColorLayer::draw(const Painter& painter) const {
    painter.fill(Rect::of(size()), m_color);
}

Ref<Scene> Scene::of(Ref<Node> layer, Seconds fadeTime) {
    auto scene = create<Scene>();
    scene->addChild(std::move(layer));
    scene->setFadeTime(fadeTime);
    return scene;
}

} // namespace engine
