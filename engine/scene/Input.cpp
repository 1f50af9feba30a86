/*
 * Decides which nodes receive touches, wheel steps, keys and text, and delivers them. For a touch,
 * receivers lists the candidates front first, touchDown stores those that accept it in m_holders,
 * and later moves and the end go to these holders and their ancestors without a new search. Keys
 * try the focused node before the others, and text goes to it alone. Holders and focus are weak
 * pointers, so a node may vanish between events.
 */
#include "engine/scene/Input.h"

#include "engine/scene/Stage.h"

namespace engine {
namespace {

// Relies on children sorted by rising zOrder: it walks them from the back, adds the node itself
// before the first negative one, then goes on. Orders -1, 0 and 2 give 2, 0, the node, -1. A
// hidden node, or a clipping one that misses the point, drops its whole subtree, whereas one that
// ignores touches is left out but its children are still searched.
void collectFrontFirst(Node& node, std::optional<Vec2> location, std::vector<Ref<Node>>& found) {
    if (!node.isVisible() || (location && node.isClipping() && !node.containsScreenPoint(*location))) {
        return;
    }
    auto child = node.children().rbegin();
    for (; child != node.children().rend() && (*child)->zOrder() >= 0; ++child) {
        collectFrontFirst(**child, location, found);
    }
    if (!location || node.touchMode() != TouchMode::Ignore) {
        found.push_back(node.shared_from_this());
    }
    for (; child != node.children().rend(); ++child) {
        collectFrontFirst(**child, location, found);
    }
}

} // namespace

std::vector<Ref<Node>> Input::receivers(std::optional<Vec2> location) const {
    std::vector<Ref<Node>> found;
    for (Node* const root : m_stage.inputRoots()) {
        if (root) {
            collectFrontFirst(*root, location, found);
        }
    }
    // A lower priority number comes first, and the stable sort keeps the front-first order among
    // equals. Without a location the plain order stands.
    if (location) {
        std::ranges::stable_sort(found, {}, &Node::touchPriority);
    }
    return found;
}

// A node that was taken out of the tree becomes its own topmost node and so fails the test, unless
// it is itself an input root.
bool Input::takesInput(const Node& node) const {
    const Node* root = &node;
    while (root->parent()) {
        root = root->parent();
    }
    return node.isShown() && std::ranges::count(m_stage.inputRoots(), root) > 0;
}

/// Returns the ancestor that wants to take the touch over, if any.
Node* Input::showAncestors(Node& holder, TouchPhase phase) const {
    // Only in the Moved phase does a true answer end the walk; in the others every ancestor is
    // told and the answers are ignored.
    for (Node* ancestor = holder.parent(); ancestor; ancestor = ancestor->parent()) {
        if (ancestor->onDescendantTouch(phase, m_touch) && phase == TouchPhase::Moved) {
            return ancestor;
        }
    }
    return nullptr;
}

void Input::touchDown(Vec2 location) {
    // The holders of an unfinished touch must hear of its end before m_touch is overwritten.
    cancelTouch();
    m_touch = {location, location, location};
    for (const Ref<Node>& node : receivers(location)) {
        // Checked again for each node, because the callback of an earlier one may have hidden or
        // removed it since the list was made.
        if (takesInput(*node) && node->onTouchBegan(m_touch)) {
            m_holders.push_back(node);
            showAncestors(*node, TouchPhase::Began);
            if (node->touchMode() == TouchMode::Swallow) {
                break;
            }
        }
    }
}

void Input::touchMove(Vec2 location) {
    m_touch.previous = std::exchange(m_touch.location, location);
    for (std::size_t index = 0; index < m_holders.size(); ++index) {
        Ref<Node> holder = m_holders[index].lock();
        if (!holder || !holder->isRunning()) {
            continue;
        }
        // The taker replaces the holder in its slot and gets this move and the later ones, without
        // an onTouchBegan. The old holder is cancelled first, and the exchange keeps it alive
        // during that call.
        if (Node* const taker = showAncestors(*holder, TouchPhase::Moved)) {
            m_holders[index] = taker->weak_from_this();
            std::exchange(holder, taker->shared_from_this())->onTouchCancelled(m_touch);
        }
        holder->onTouchMoved(m_touch);
    }
}

void Input::touchUp(Vec2 location) {
    m_touch.previous = std::exchange(m_touch.location, location);
    finishTouch(TouchPhase::Ended);
}

void Input::cancelTouch() {
    finishTouch(TouchPhase::Cancelled);
}

void Input::finishTouch(TouchPhase phase) {
    // The list is emptied before any callback runs, so one that starts or cancels a touch does not
    // meet these holders again.
    for (const auto& entry : std::exchange(m_holders, {})) {
        const Ref<Node> holder = entry.lock();
        if (!holder || !holder->isRunning()) {
            continue;
        }
        // A button that was hidden under the finger, or whose scene is leaving, must not be clicked.
        const bool ends = phase == TouchPhase::Ended && takesInput(*holder);
        showAncestors(*holder, ends ? TouchPhase::Ended : TouchPhase::Cancelled);
        ends ? holder->onTouchEnded(m_touch) : holder->onTouchCancelled(m_touch);
    }
}

void Input::wheel(Vec2 location, float steps) {
    for (const Ref<Node>& node : receivers(location)) {
        if (node->onWheel(location, steps)) {
            return;
        }
    }
}

void Input::key(Key key, bool pressed) {
    if (Node* const focused = focus(); focused && focused->onKeyEvent(key, pressed)) {
        return;
    }
    // The focused node has already declined the key and is skipped; the others are asked front
    // first until one takes it.
    for (const Ref<Node>& node : receivers(std::nullopt)) {
        if (node.get() != focus() && node->isRunning() && node->onKeyEvent(key, pressed)) {
            return;
        }
    }
}

void Input::enterText(std::string_view text) {
    if (Node* const focused = focus()) {
        focused->onTextEntered(text);
    }
}

void Input::composeText(std::string_view text) {
    if (Node* const focused = focus()) {
        focused->onTextComposed(text);
    }
}

// A focused node that cannot take input for now yields null but is not forgotten, so it has the
// focus again once it is shown.
Node* Input::focus() const {
    const Ref<Node> node = m_focus.lock();
    return node && takesInput(*node) ? node.get() : nullptr;
}

// The new focus is stored before the old node is told, so its handler already sees the change.
// Setting the same node again tells nobody.
void Input::setFocus(Node* node) {
    const Ref<Node> before = m_focus.lock();
    m_focus = node ? node->weak_from_this() : std::weak_ptr<Node>();
    if (before && before.get() != node) {
        before->onFocusLost();
    }
}

} // namespace engine
