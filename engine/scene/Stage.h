#pragma once

#include "engine/scene/Layer.h"

#include <array>

namespace engine {

/// The running scene, the overlay above it, and the changes from one scene to the next.
class Stage {
public:
    Stage() = default;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    /// The area that scenes are laid out in. It is stretched to fill the window.
    Size designSize() const { return m_designSize; }
    void setDesignSize(Size size) { m_designSize = size; }

    /// Shows `scene` from the end of this frame on; null changes nothing. During its fade both scenes run and
    /// neither takes input.
    void replaceScene(Ref<Scene> scene);

    /// During a fade, the scene that is coming.
    Scene* runningScene() const { return m_scene.get(); }
    bool isChangingScene() const { return m_next || m_leaving; }

    /// The node that stays above every scene.
    Node* overlay() const { return m_overlay.get(); }
    void setOverlay(Ref<Node> overlay);

    // For the frame loop.

    void advanceActions(Seconds elapsed);
    /// Moves the fade on, changes the scene when one is waiting, and frees the nodes removed during the
    /// frame.
    void finishFrame(Seconds elapsed);
    void paint(DrawList& list) const;
    /// Paints one node, with its bottom left corner at the origin.
    static void paintAlone(const Node& node, DrawList& list);
    /// The roots of the nodes that take input, front first; either may be null.
    std::array<Node*, 2> inputRoots() const;
    /// Stops and frees everything.
    void clear();

private:
    friend class Node;

    void startNextScene();
    void finishFade();
    void animate(Node& node);
    void retire(Ref<Node> node);
    void freeRetired();

    Size m_designSize{1280, 720};
    Ref<Scene> m_scene;
    Ref<Scene> m_next;
    Ref<Scene> m_leaving;
    Seconds m_faded = 0;
    Ref<Node> m_overlay;
    std::vector<std::weak_ptr<Node>> m_animated;
    std::vector<Ref<Node>> m_retired;
};

} // namespace engine
