#pragma once

#include "QDCore/QDTypes.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <optional>

namespace engine {

class Node;
struct Animation;

/// Something that a node does over time. An action is a value: a copy taken before it runs starts afresh.
///
///     tile->run(act::sequence({act::scaleTo(0.1, 1), act::delay(0.5), act::fadeOut(1), act::removeSelf()}));
class Action {
public:
    /// Spends up to `time` on the node. Once finished, returns the time that was left over.
    using Step = std::function<std::optional<Seconds>(Node& node, Seconds time)>;

    explicit Action(Step step) : m_step(std::move(step)) {}

    std::optional<Seconds> advance(Node& node, Seconds time) { return m_step(node, time); }

private:
    Step m_step;
};

namespace act {

Action delay(Seconds duration);
Action call(std::function<void()> callback);
Action show();
Action hide();
Action removeSelf();

/// Calls `apply` every frame with the progress from 0 to 1.
Action tween(Seconds duration, std::function<void(float progress)> apply);

Action moveTo(Seconds duration, Vec2 position);
Action moveBy(Seconds duration, Vec2 offset);
Action scaleTo(Seconds duration, float scale);
Action rotateTo(Seconds duration, float degrees);
Action rotateBy(Seconds duration, float degrees);
Action fadeTo(Seconds duration, u8 opacity);
Action fadeIn(Seconds duration);
Action fadeOut(Seconds duration);

/// Plays the frames on a Sprite.
Action animate(const Animation& animation);

Action sequence(std::vector<Action> actions);

/// Runs the actions side by side until the last has finished.
Action together(std::vector<Action> actions);

Action repeat(int times, Action action);
Action forever(Action action);

} // namespace act
} // namespace engine
