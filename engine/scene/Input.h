#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Stage;

/// Hands touches, keys and text to the nodes; see InputReceiver for the order. The window and the tests both
/// come in through here.
class Input {
public:
    explicit Input(const Stage& stage) : m_stage(stage) {}

    void touchDown(Vec2 location);
    void touchMove(Vec2 location);
    void touchUp(Vec2 location);
    void cancelTouch();
    void wheel(Vec2 location, float steps);
    void key(Key key, bool pressed);
    void enterText(std::string_view text);
    void composeText(std::string_view text);

    /// The node that typed text goes to; while there is one, the system's input method is on. A node that is
    /// not shown, or whose scene is leaving, has no focus.
    Node* focus() const;
    void setFocus(Node* node);

private:
    /// The shown nodes, front first; with a `location`, only those that take touches there, by priority.
    std::vector<Ref<Node>> receivers(std::optional<Vec2> location) const;
    bool takesInput(const Node& node) const;
    Node* showAncestors(Node& holder, TouchPhase phase) const;
    void finishTouch(TouchPhase phase);

    const Stage& m_stage;
    Touch m_touch;
    std::vector<std::weak_ptr<Node>> m_holders;
    std::weak_ptr<Node> m_focus;
};

} // namespace engine
