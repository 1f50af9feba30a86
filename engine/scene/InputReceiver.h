#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string_view>

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// The finger, in screen coordinates. There is only one.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

enum class Key {
    Back,
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Space,
    Paste, ///< What the clipboard holds goes in where the caret is.
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9
};

/// 0 to 9 for a number key, of the main block or the keypad; nothing for another key.
constexpr std::optional<int> digitOf(Key key) {
    return key >= Key::Digit0 && key <= Key::Digit9
               ? std::optional(static_cast<int>(key) - static_cast<int>(Key::Digit0))
               : std::nullopt;
}

enum class TouchMode {
    Ignore,
    Observe, ///< A touch that the node takes also goes on to the nodes behind it.
    Swallow
};

/// The hooks through which a node hears of input. Only nodes that are shown, with all their ancestors, are
/// asked: those with the lowest touch priority first, and among equals the one in front.
class InputReceiver {
public:
    TouchMode touchMode() const { return m_touchMode; }
    void setTouchMode(TouchMode mode) { m_touchMode = mode; }

    /// 0 unless set. A negative priority is asked before everything else on the screen.
    int touchPriority() const { return m_touchPriority; }
    void setTouchPriority(int priority) { m_touchPriority = priority; }

    /// Asked wherever on the screen the touch is, unless an ancestor clips that point. True takes the touch,
    /// and only a node that took it hears the rest of it.
    virtual bool onTouchBegan(const Touch&) { return false; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}

    /// Shows a node every phase of a touch that one of its descendants took. True, for a move, takes the
    /// touch over: the descendant's is cancelled and the later phases come to this node's own hooks.
    virtual bool onDescendantTouch(TouchPhase, const Touch&) { return false; }

    /// Asked of the nodes that take touches, in the same order. Positive steps roll away from the player.
    /// True ends the search; a node that covers the screen returns true, so that nothing behind it scrolls.
    virtual bool onWheel(Vec2 /*location*/, float /*steps*/) { return false; }

    /// Asked of the node with the text focus and then of every node from the front, until one returns true.
    virtual bool onKeyEvent(Key, bool /*pressed*/) { return false; }

    /// For the node with the text focus: finished text, and the text that the input method is still
    /// composing.
    virtual void onTextEntered(std::string_view) {}
    virtual void onTextComposed(std::string_view) {}
    virtual void onFocusLost() {}

protected:
    ~InputReceiver() = default;

private:
    TouchMode m_touchMode = TouchMode::Ignore;
    int m_touchPriority = 0;
};

} // namespace engine
