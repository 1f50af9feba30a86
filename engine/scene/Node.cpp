/*
 * Keeps the scene graph: a sorted tree of children, the hooks for entering and leaving, the
 * actions of a node and the walk that paints it. Each lifecycle step flips its flag before it
 * calls a hook, so hooks may add or remove nodes and a repeated step does nothing. A child added
 * to a running parent goes through enter, and through finishEntering if the parent has settled;
 * removal from a running scene goes through startExiting and exit before the link to the parent is
 * cut.
 */
#include "engine/scene/Node.h"

#include "QDCore/QDAssert.h"
#include "engine/Engine.h"
#include "engine/gfx/DrawList.h"
#include "engine/scene/Stage.h"

#include <numbers>

namespace engine {
namespace {

int liveNodes = 0;

/// Numbers the actions, and the children in the order of their adding.
u64 nextSerial() {
    static u64 last = 0;
    return ++last;
}

/// A hook may add and remove children, so the walk is over a copy and skips those that have left.
void forEachChild(Node& parent, void (Node::*step)()) {
    for (const Ref<Node>& child : std::vector(parent.children())) {
        if (child->parent() == &parent) {
            (*child.*step)();
        }
    }
}

} // namespace

// Held by pointer, so that it stays in place when an action that is advancing starts another and
// the vector grows.
struct Node::RunningAction {
    ActionId id;
    Action action;
    bool over = false;
};

Node::Node() {
    ++liveNodes;
}

Node::~Node() {
    // Others may still hold a child, which must not keep a pointer to a parent that is gone.
    for (const Ref<Node>& child : m_children) {
        child->m_parent = nullptr;
    }
    --liveNodes;
}

int Node::liveCount() {
    return liveNodes;
}

void Node::adopt(Ref<Node> child, std::optional<int> zOrder) {
    if (!child) {
        return;
    }
    QD_CHECK(!child->m_parent);
    child->m_parent = this;
    child->m_zOrder = zOrder.value_or(child->m_zOrder);
    // A child that is added again gets a new number and so comes last among those of equal
    // z-order.
    child->m_arrival = nextSerial();
    insertInOrder(child);
    if (m_running) {
        child->enter();
    }
    if (m_settled) {
        child->finishEntering();
    }
}

void Node::insertInOrder(Ref<Node> child) {
    // The list stays sorted by z-order, then arrival, and paint relies on that. With (0, 1), (0,
    // 4) and (2, 3) present, (0, 7) goes before (2, 3).
    const auto rank = [](const Ref<Node>& node) { return std::pair(node->m_zOrder, node->m_arrival); };
    const auto place = std::ranges::upper_bound(m_children, rank(child), {}, rank);
    m_children.insert(place, std::move(child));
}

void Node::setZOrder(int zOrder) {
    if (std::exchange(m_zOrder, zOrder) != zOrder && m_parent) {
        // The parent's list may hold the last reference, so this one keeps the node alive between
        // erasing and inserting. The arrival number stays the same.
        Ref<Node> self = shared_from_this();
        std::erase(m_parent->m_children, self);
        m_parent->insertInOrder(std::move(self));
    }
}

void Node::removeFromParent() {
    if (!m_parent) {
        return;
    }
    const Ref<Node> self = shared_from_this();
    if (m_running) {
        stage().retire(self);
        // The exit hooks run while the parent is still set, so they can reach it.
        startExiting();
        exit();
    }
    stopActionsOfTree();
    // A hook may already have removed this node; the parent is then null and there is nothing left
    // to erase.
    if (Node* const parent = std::exchange(m_parent, nullptr)) {
        std::erase(parent->m_children, self);
    }
}

void Node::removeAllChildren() {
    forEachChild(*this, &Node::removeFromParent);
}

Node* Node::findNode(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // Goes breadth first, so the nearest match wins. For "Panel/Button" only the first "Panel"
    // found is searched; another one further on is not tried.
    std::vector<const Node*> queue{this};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (const Ref<Node>& child : queue[next]->m_children) {
            if (child->m_name == name) {
                return slash == path.npos ? child.get() : child->findNode(path.substr(slash + 1));
            }
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

Node* Node::childWithTag(int tag) const {
    const auto child = std::ranges::find(m_children, tag, &Node::tag);
    return child != m_children.end() ? child->get() : nullptr;
}

void Node::setSize(Size size) {
    if (std::exchange(m_size, size) != size) {
        onSizeChanged();
    }
}

Transform Node::toParent() const {
    Transform transform{{m_scale.x, 0}, {0, m_scale.y}};
    if (m_rotation != 0) {
        const float angle = m_rotation * std::numbers::pi_v<float> / 180;
        transform =
            Transform{{std::cos(angle), -std::sin(angle)}, {std::sin(angle), std::cos(angle)}} * transform;
    }
    // The origin is chosen so that the pivot stays put under scale and rotation. Size 100 by 50,
    // pivot (50, 25), position (200, 100) and scale 2 give the origin (100, 50), or (150, 75) when
    // placed by corner.
    const Vec2 pivot = m_size.at(m_anchor);
    transform.origin = (m_placedByCorner ? m_position + pivot : m_position) - transform(pivot);
    return transform;
}

Transform Node::toScreen() const {
    return m_parent ? m_parent->toScreen() * toParent() : toParent();
}

bool Node::isShown() const {
    return m_running && m_visible && (!m_parent || m_parent->isShown());
}

Node::ActionId Node::run(Action action) {
    const ActionId id = nextSerial();
    m_actions.push_back(std::make_shared<RunningAction>(RunningAction{id, std::move(action)}));
    // On a node that is not running the action just waits in the list; enter puts the node on the
    // stage's list later.
    if (m_running) {
        stage().animate(*this);
    }
    return id;
}

Node::ActionId Node::after(Seconds delay, std::function<void()> callback) {
    return run(act::sequence({act::delay(delay), act::call(std::move(callback))}));
}

void Node::stop(ActionId id) {
    for (const auto& running : m_actions) {
        running->over = running->over || running->id == id;
    }
}

void Node::stopAllActions() {
    for (const auto& running : m_actions) {
        running->over = true;
    }
    // Clearing the list while an action advances would destroy the one whose code is still
    // running. It is only marked, and advanceActions erases it afterwards.
    if (!m_advancing) {
        m_actions.clear();
    }
}

void Node::stopActionsOfTree() {
    stopAllActions();
    for (const Ref<Node>& child : m_children) {
        child->stopActionsOfTree();
    }
}

bool Node::hasActions() const {
    return std::ranges::any_of(m_actions, [](const auto& running) { return !running->over; });
}

bool Node::isActionInterrupted() const {
    return m_advancing && m_advancing->over;
}

void Node::advanceActions(Seconds elapsed, ActionId newest) {
    // By index, because an action may start others.
    for (std::size_t index = 0; index < m_actions.size(); ++index) {
        RunningAction& running = *m_actions[index];
        m_advancing = &running;
        // With `newest` at 12, action 9 advances and action 13, started meanwhile, waits for a
        // later call.
        if (!running.over && running.id <= newest && running.action.advance(*this, elapsed)) {
            running.over = true;
        }
    }
    m_advancing = nullptr;
    std::erase_if(m_actions, [](const auto& running) { return running->over; });
}

Node::ActionId Node::newestActionId() {
    // Uses up a number, so that actions started earlier lie below it and later ones above.
    return nextSerial();
}

void Node::enter() {
    // A hook may have removed the parent by now.
    if (m_running || (m_parent && !m_parent->m_running)) {
        return;
    }
    // Set before onEnter, so a child added in that hook enters at once; the walk below then finds
    // it running and passes over it.
    m_running = true;
    m_exiting = false;
    if (!m_actions.empty()) {
        stage().animate(*this);
    }
    onEnter();
    forEachChild(*this, &Node::enter);
}

void Node::finishEntering() {
    if (m_running && !m_exiting && !std::exchange(m_settled, true)) {
        onEnterFinished();
        forEachChild(*this, &Node::finishEntering);
    }
}

void Node::startExiting() {
    if (m_running && !std::exchange(m_exiting, true)) {
        // From here on, a child that is added no longer gets onEnterFinished.
        m_settled = false;
        forEachChild(*this, &Node::startExiting);
        onExitStarted();
    }
}

void Node::exit() {
    if (std::exchange(m_running, false)) {
        forEachChild(*this, &Node::exit);
        onExit();
    }
}

void Node::paint(DrawList& list, const Transform& toPixels, Color parentTint) const {
    const Color tint = parentTint * m_tint;
    const Rect outerClip = list.clip();
    if (m_clipping) {
        // Intersecting means that a nested clip can only narrow the outer one, which is put back
        // at the end for the siblings.
        list.setClip(outerClip.intersection(toPixels(Rect::of(m_size))));
    }
    const auto paintChild = [&](const Ref<Node>& child) {
        if (child->m_visible && child->opacity() > 0) {
            child->paint(list, toPixels * child->toParent(), tint);
        }
    };
    // With children at -1, 0 and 3, the first is painted before the node's own drawing and the
    // other two after it.
    const auto firstInFront = std::ranges::lower_bound(m_children, 0, {}, &Node::m_zOrder);
    std::for_each(m_children.begin(), firstInFront, paintChild);
    draw(Painter(list, toPixels, tint));
    std::for_each(firstInFront, m_children.end(), paintChild);
    list.setClip(outerClip);
}

} // namespace engine
