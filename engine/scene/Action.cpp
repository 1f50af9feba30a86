/*
 * Builds actions as closures that are advanced by slices of time and return nothing while they go
 * on, or the unused time once they finish. Timed actions rest on over, with instantly and change
 * as thin layers above it, while sequence, together and forever drive other actions and pass the
 * unused time along, so that a chain does not drift at frame borders. Progress lives in the
 * captured values and is copied with the action.
 */
#include "engine/scene/Action.h"

#include "QDCore/QDAssert.h"
#include "engine/base/Clock.h"
#include "engine/gfx/Pictures.h"
#include "engine/scene/Sprite.h"

namespace engine::act {
namespace {

using Leftover = std::optional<Seconds>;

/// Calls `apply(node, progress)` until `duration` has passed; the last progress is exactly 1.
Action over(Seconds duration, auto apply) {
    // With a duration of 0.5 and two slices of 0.3, the first call applies 0.6 and the second
    // applies 1 and returns 0.1. The tolerance finishes an action that rounding left just short of
    // its end, in which case the leftover is held at 0. A duration of zero finishes on the first
    // call, before the division is reached.
    return Action([duration, apply, elapsed = Seconds()](Node& node, Seconds time) mutable -> Leftover {
        elapsed += time;
        const bool finished = elapsed + kTimeTolerance >= duration;
        apply(node, finished ? 1.0f : static_cast<float>(elapsed / duration));
        return finished ? Leftover(std::max(elapsed - duration, 0.0)) : std::nullopt;
    });
}

// Having no duration, it applies once and hands back the whole slice, so the next action of a
// sequence runs in the same frame.
Action instantly(auto apply) {
    return over(0, [apply](Node& node, float) { apply(node); });
}

/// Takes a property from the value it has when the action starts to `goal(that value)`.
template <typename Value>
Action change(Seconds duration, auto read, auto write, auto goal) {
    // The start is read on the first step, not when the action is built, because earlier actions
    // may still change the property. Moving from 10 to 30, a progress of 0.5 writes 10 * 0.5 + 30
    // * 0.5 = 20.
    return over(duration, [=, start = std::optional<Value>()](Node& node, float progress) mutable {
        if (!start) {
            start = std::invoke(read, node);
        }
        std::invoke(write, node, *start * (1 - progress) + goal(*start) * progress);
    });
}

} // namespace

Action delay(Seconds duration) {
    return over(duration, [](Node&, float) {});
}

Action call(std::function<void()> callback) {
    return instantly([callback = std::move(callback)](Node&) { callback(); });
}

Action show() {
    return instantly([](Node& node) { node.setVisible(true); });
}

Action hide() {
    return instantly([](Node& node) { node.setVisible(false); });
}

Action removeSelf() {
    return instantly([](Node& node) { node.removeFromParent(); });
}

Action tween(Seconds duration, std::function<void(float)> apply) {
    return over(duration, [apply = std::move(apply)](Node&, float progress) { apply(progress); });
}

Action moveTo(Seconds duration, Vec2 position) {
    return change<Vec2>(duration, &Node::position, &Node::setPosition, [position](Vec2) { return position; });
}

Action moveBy(Seconds duration, Vec2 offset) {
    return change<Vec2>(duration, &Node::position, &Node::setPosition,
                        [offset](Vec2 start) { return start + offset; });
}

Action scaleTo(Seconds duration, float scale) {
    return change<float>(
        duration, &Node::scale, [](Node& node, float value) { node.setScale(value); },
        [scale](float) { return scale; });
}

Action rotateTo(Seconds duration, float degrees) {
    return change<float>(duration, &Node::rotation, &Node::setRotation, [degrees](float) { return degrees; });
}

Action rotateBy(Seconds duration, float degrees) {
    return change<float>(duration, &Node::rotation, &Node::setRotation,
                         [degrees](float start) { return start + degrees; });
}

// The blend is done in float and rounded only when written: halfway from 255 to 0 is 127.5, which
// becomes 128.
Action fadeTo(Seconds duration, u8 opacity) {
    return change<float>(
        duration, &Node::opacity,
        [](Node& node, float value) { node.setOpacity(static_cast<u8>(std::lround(value))); },
        [opacity](float) { return static_cast<float>(opacity); });
}

Action fadeIn(Seconds duration) {
    return fadeTo(duration, 255);
}

Action fadeOut(Seconds duration) {
    return fadeTo(duration, 0);
}

Action animate(const Animation& animation) {
    const std::size_t steps = animation.frames.size() * animation.loops;
    return over(animation.frameTime * static_cast<Seconds>(steps),
                [animation, steps, before = std::optional<Picture>()](Node& node, float progress) mutable {
                    auto* const sprite = dynamic_cast<Sprite*>(&node);
                    QD_CHECK(sprite);
                    // Kept from the first step, so that the picture restored is the one shown just
                    // before the animation.
                    if (!before) {
                        before = sprite->picture();
                    }
                    // No frames or no loops must leave here, since the code below subtracts 1 from
                    // the steps and divides by the number of frames.
                    if (steps == 0 || (progress == 1 && animation.restoresPicture)) {
                        sprite->setPicture(*before);
                        return;
                    }
                    // Three frames played twice make 6 steps: a progress of 0.5 gives step 3,
                    // which is frame 0 again. A progress of 1 would give step 6, so it is held at
                    // 5, and the last frame stays.
                    const auto step =
                        std::min(static_cast<std::size_t>(progress * static_cast<float>(steps)), steps - 1);
                    sprite->setPicture(animation.frames[step % animation.frames.size()]);
                });
}

Action sequence(std::vector<Action> actions) {
    return Action([actions = std::move(actions), next = std::size_t()](Node& node, Seconds time) mutable {
        Leftover left = time;
        while (next < actions.size()) {
            // What one action leaves over is the slice of the next. An interrupted node stops the
            // chain before its next action, and since next is kept, a later call goes on from
            // there.
            if (node.isActionInterrupted() || !(left = actions[next].advance(node, *left))) {
                return Leftover();
            }
            ++next;
        }
        return left;
    });
}

Action together(std::vector<Action> actions) {
    return Action([actions = std::move(actions)](Node& node, Seconds time) mutable {
        Seconds least = time;
        // Each action gets the full slice and is dropped once finished. The smallest leftover
        // belongs to the one that ended last: 0.2 and 0.1 give 0.1. An unfinished action counts as
        // 0 but also stays in the list, so nothing is returned yet.
        std::erase_if(actions, [&](Action& action) {
            const Leftover left = action.advance(node, time);
            least = std::min(least, left.value_or(0));
            return left.has_value();
        });
        return actions.empty() ? Leftover(least) : std::nullopt;
    });
}

// Each round is its own copy of the action; a count of zero or less gives an empty sequence, which
// finishes at once.
Action repeat(int times, Action action) {
    return sequence(std::vector(static_cast<std::size_t>(std::max(times, 0)), action));
}

Action forever(Action action) {
    // The copy in fresh is never advanced, so it can restart each round. With rounds of 0.25, a
    // slice of 0.6 completes two and starts a third with the remaining 0.1.
    return Action([fresh = action, action](Node& node, Seconds time) mutable {
        // A round that takes no time runs once a frame.
        for (Leftover left; (left = action.advance(node, time)); time = *left) {
            action = fresh;
            if (*left >= time || node.isActionInterrupted()) {
                break;
            }
        }
        // It never reports an end, so an action placed after it in a sequence does not run.
        return Leftover();
    });
}

} // namespace engine::act
