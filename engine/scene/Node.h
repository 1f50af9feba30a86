#pragma once

#include "QDCore/QDLog.h"
#include "engine/base/Tracked.h"
#include "engine/gfx/Color.h"
#include "engine/scene/Action.h"
#include "engine/scene/InputReceiver.h"

#include <memory>
#include <string>

namespace engine {

class DrawList;
class Painter;

template <typename T>
using Ref = std::shared_ptr<T>;

/// Constructs a node and runs its `init`; null when that fails. Every node is made this way.
template <typename T, typename... Arguments>
Ref<T> create(Arguments&&... arguments) {
    auto node = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    return node->init() ? node : nullptr;
}

/// An element of the scene graph. A parent owns its children, so a screen keeps plain pointers to the nodes
/// it is made of. A node that is removed from a running scene lives to the end of the frame.
class Node : public InputReceiver, public Tracked, public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();

    /// The creation step: builds whatever can fail or needs virtual calls.
    virtual bool init() { return true; }

    // The tree. Children are drawn by rising z-order, equals in the order of adding; those below 0 behind
    // their parent.

    /// Returns the child, for keeping; null, and nothing is added, for a null child.
    template <typename T>
    T* addChild(Ref<T> child, std::optional<int> zOrder = std::nullopt) {
        T* const added = child.get();
        adopt(std::move(child), zOrder);
        return added;
    }

    /// Creates a child and adds it: `m_title = add<Label>("...", style)`.
    template <typename T, typename... Arguments>
    T* add(Arguments&&... arguments) {
        return addChild(create<T>(std::forward<Arguments>(arguments)...));
    }

    /// Also stops the actions of this node and of its descendants.
    void removeFromParent();
    void removeAllChildren();

    Node* parent() const { return m_parent; }
    const std::vector<Ref<Node>>& children() const { return m_children; }

    /// The nearest descendant of that name, or null. "Panel/Button" is the "Button" below the "Panel".
    Node* findNode(std::string_view path) const;
    Node* childWithTag(int tag) const;

    /// As `findNode`, for a descendant that has to exist with that type: a missing one is logged.
    template <typename T = Node>
    T* find(std::string_view path) const {
        T* const node = dynamic_cast<T*>(findNode(path));
        if (!node) {
            QDLog::missing("widget", path);
        }
        return node;
    }

    /// Finds a descendant for a member: `return bind(m_close, "Btn_Close") && bind(m_name, "Text_Name");`
    template <typename T>
    [[nodiscard]] bool bind(T*& node, std::string_view path) const {
        node = find<T>(path);
        return node != nullptr;
    }

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int zOrder() const { return m_zOrder; }
    void setZOrder(int zOrder);

    // Placement. A node's own coordinates run from (0, 0) to its size; it is scaled and turned about its
    // anchor, and the anchor lies at its position in the parent.

    Vec2 position() const { return m_position; }
    void setPosition(Vec2 position) { m_position = position; }
    Size size() const { return m_size; }
    void setSize(Size size);
    Vec2 anchor() const { return m_anchor; }
    void setAnchor(Vec2 anchor) { m_anchor = anchor; }

    /// When set, the position is that of the unscaled node's bottom left corner, whatever the anchor.
    void setPlacedByCorner(bool byCorner) { m_placedByCorner = byCorner; }

    float scale() const { return m_scale.x; }
    Vec2 scaleByAxis() const { return m_scale; }
    void setScale(float scale) { m_scale = {scale, scale}; }
    void setScale(Vec2 scale) { m_scale = scale; }

    /// In degrees, clockwise.
    float rotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; }

    Transform toParent() const;
    Transform toScreen() const;
    Vec2 toScreen(Vec2 local) const { return toScreen()(local); }
    Vec2 fromScreen(Vec2 point) const { return toScreen().inverse()(point); }
    Rect boundingBox() const { return toParent()(Rect::of(m_size)); }
    Rect screenBox() const { return toScreen()(Rect::of(m_size)); }
    bool containsScreenPoint(Vec2 point) const { return Rect::of(m_size).contains(fromScreen(point)); }

    // Looks. Visibility, tint and opacity pass on to the descendants.

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    /// Whether the node is in a running scene and visible with all its ancestors.
    bool isShown() const;

    Color tint() const { return m_tint.withAlpha(255); }
    void setTint(Color tint) { m_tint = tint.withAlpha(m_tint.a); }
    u8 opacity() const { return m_tint.a; }
    void setOpacity(u8 opacity) { m_tint.a = opacity; }

    /// When set, the node and its descendants are drawn and touched only within its box.
    bool isClipping() const { return m_clipping; }
    void setClipping(bool clipping) { m_clipping = clipping; }

    // Actions. They advance only while the node is in a running scene.

    using ActionId = u64;
    ActionId run(Action action);
    ActionId after(Seconds delay, std::function<void()> callback);
    void stop(ActionId id);
    void stopAllActions();
    bool hasActions() const;

    /// For actions made of others: whether the action that is advancing has just been stopped from within.
    bool isActionInterrupted() const;

    /// Whether the node is between `onEnter` and `onExit`.
    bool isRunning() const { return m_running; }

    static int liveCount();

protected:
    /// The node has joined a running scene, or its scene starts to run. Parents hear of it before their
    /// children.
    virtual void onEnter() {}
    /// The scene's fade-in is over; without a fade, straight after `onEnter`.
    virtual void onEnterFinished() {}
    /// The scene starts to fade out; without a fade, straight before `onExit`.
    virtual void onExitStarted() {}
    /// The node has left its running scene, or the scene has stopped. Children hear of it before their
    /// parents.
    virtual void onExit() {}

    virtual void onSizeChanged() {}
    virtual void draw(const Painter&) const {}

private:
    friend class Stage;
    struct RunningAction;

    void adopt(Ref<Node> child, std::optional<int> zOrder);
    void insertInOrder(Ref<Node> child);
    void enter();
    void finishEntering();
    void startExiting();
    void exit();
    void stopActionsOfTree();
    /// Actions started after `newest` was taken wait for the next frame.
    void advanceActions(Seconds elapsed, ActionId newest);
    static ActionId newestActionId();
    void paint(DrawList& list, const Transform& toPixels, Color parentTint) const;

    Node* m_parent = nullptr;
    std::vector<Ref<Node>> m_children;
    std::vector<std::shared_ptr<RunningAction>> m_actions;
    const RunningAction* m_advancing = nullptr;
    std::string m_name;
    int m_tag = 0;
    int m_zOrder = 0;
    u64 m_arrival = 0;
    Vec2 m_position;
    Vec2 m_anchor;
    Vec2 m_scale{1, 1};
    Size m_size;
    float m_rotation = 0;
    Color m_tint = kWhite;
    bool m_placedByCorner = false;
    bool m_visible = true;
    bool m_clipping = false;
    bool m_running = false;
    bool m_settled = false;  ///< Between `onEnterFinished` and `onExitStarted`.
    bool m_exiting = false;  ///< From `onExitStarted` on.
    bool m_animated = false; ///< On the stage's list of nodes with actions.
};

} // namespace engine
