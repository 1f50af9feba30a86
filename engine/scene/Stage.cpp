/*
 * Runs one scene at a time beneath an overlay and carries a change of scene through a fade to
 * black. A requested scene waits in m_next until finishFrame, where the current one moves to
 * m_leaving and the new one to m_scene; m_leaving stays set while the fade lasts. Nodes taken out
 * are parked in m_retired and let go at the end of the frame or of a fade, so one that is replaced
 * during its own call is not destroyed under it.
 */
#include "engine/scene/Stage.h"

#include "engine/Engine.h"
#include "engine/base/Clock.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Pictures.h"

#include <malloc.h>

namespace engine {

void Stage::replaceScene(Ref<Scene> scene) {
    if (scene) {
        // If a scene is already waiting, the later call wins and the earlier scene is retired.
        retire(std::exchange(m_next, std::move(scene)));
    }
}

void Stage::setOverlay(Ref<Node> overlay) {
    if (m_overlay) {
        m_overlay->startExiting();
        m_overlay->exit();
    }
    retire(std::exchange(m_overlay, std::move(overlay)));
    if (m_overlay) {
        m_overlay->enter();
        m_overlay->finishEntering();
    }
}

void Stage::animate(Node& node) {
    if (!std::exchange(node.m_animated, true)) {
        m_animated.push_back(node.weak_from_this());
    }
}

void Stage::advanceActions(Seconds elapsed) {
    const Node::ActionId newest = Node::newestActionId();
    // By index, because an action may animate further nodes.
    for (std::size_t index = 0; index < m_animated.size(); ++index) {
        if (const auto node = m_animated[index].lock(); node && node->isRunning()) {
            node->advanceActions(elapsed, newest);
        }
    }
    std::erase_if(m_animated, [](const std::weak_ptr<Node>& entry) {
        // The flag follows membership of the list: clearing it as the entry goes lets animate add
        // the node again.
        const auto node = entry.lock();
        return !node || !(node->m_animated = node->isRunning() && node->hasActions());
    });
}

void Stage::finishFrame(Seconds elapsed) {
    m_faded += elapsed;
    // A waiting scene cuts the fade short, since startNextScene is about to overwrite m_leaving.
    if (m_leaving && (m_next || m_faded + kTimeTolerance >= m_scene->fadeTime())) {
        finishFade();
    }
    if (m_next) {
        startNextScene();
    }
    freeRetired();
}

void Stage::startNextScene() {
    m_leaving = std::exchange(m_scene, std::move(m_next));
    m_faded = 0;
    if (m_leaving) {
        m_leaving->startExiting();
    }
    if (m_leaving && m_scene->fadeTime() > 0) {
        m_scene->enter();
    } else {
        finishFade();
    }
}

void Stage::finishFade() {
    if (const Ref<Scene> leaving = std::move(m_leaving)) {
        leaving->exit();
        leaving->stopActionsOfTree();
    }
    // The old scene is released first, so that what it alone holds is gone before the pictures are
    // trimmed.
    freeRetired();
    pictures().forgetUnusedTextures();
    // What the old scene held goes back to the system, not only to the allocator.
    malloc_trim(0);
    m_scene->enter();
    // A scene that is replaced before its fade is over never settles.
    if (!m_next) {
        m_scene->finishEntering();
    }
}

void Stage::retire(Ref<Node> node) {
    if (node) {
        m_retired.push_back(std::move(node));
    }
}

void Stage::freeRetired() {
    // One at a time, because a destructor may retire more.
    while (!m_retired.empty()) {
        // Moved out and popped first, so the vector is whole again when the node is released at
        // the end of the body.
        const Ref<Node> node = std::move(m_retired.back());
        m_retired.pop_back();
    }
}

void Stage::paint(DrawList& list) const {
    const auto paintRoot = [&list](const Node* root) {
        if (root && root->isVisible()) {
            root->paint(list, list.screenTransform() * root->toParent(), kWhite);
        }
    };
    if (m_leaving) {
        // The divisor is above zero, because startNextScene keeps m_leaving only for a scene with
        // a fade. A quarter of the way, darkness is 255 * 0.5, cut to 127; halfway it is 255,
        // which hides the switch of scenes.
        const Seconds progress = m_faded / m_scene->fadeTime();
        paintRoot(progress < 0.5 ? m_leaving.get() : m_scene.get());
        const auto darkness = static_cast<u8>(255 * (1 - std::abs(2 * progress - 1)));
        Painter(list, list.screenTransform(), kWhite)
            .fill(Rect::of(m_designSize), kBlack.withAlpha(darkness));
    } else {
        paintRoot(m_scene.get());
    }
    paintRoot(m_overlay.get());
}

void Stage::paintAlone(const Node& node, DrawList& list) {
    node.paint(list, list.screenTransform(), kWhite);
}

std::array<Node*, 2> Stage::inputRoots() const {
    return {m_overlay.get(), isChangingScene() ? nullptr : m_scene.get()};
}

void Stage::clear() {
    for (Ref<Scene>* scene : {&m_leaving, &m_scene, &m_next}) {
        if (*scene) {
            (*scene)->startExiting();
            (*scene)->exit();
        }
        retire(std::move(*scene));
    }
    setOverlay(nullptr);
    freeRetired();
}

} // namespace engine
