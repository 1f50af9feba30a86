#pragma once

#include "engine/Engine.h"
#include "engine/scene/Layer.h"
#include "tests/support/LogWatch.h"

#include <gtest/gtest.h>

#include <functional>

namespace test {

/// A headless engine with the built resources, an empty writable folder and a clock that the test steps.
class EngineTest : public testing::Test {
protected:
    static constexpr Seconds kFrame = 1.0 / 60;

    /// Files that the writable folder holds before the engine starts, by name, as a run before left them.
    using LeftFiles = std::vector<std::pair<std::string, std::string>>;

    EngineTest() : EngineTest(LeftFiles()) {}
    /// With decoding workers, its window waits for them as a player's does.
    explicit EngineTest(int decodingWorkers) : EngineTest(LeftFiles(), decodingWorkers) {}
    explicit EngineTest(const LeftFiles& left, int decodingWorkers = 0);
    ~EngineTest() override;

    /// One frame. A fixture that has more to run between frames, such as servers, overrides it.
    virtual void step(Seconds elapsed = kFrame);
    void advance(Seconds duration);

    /// Steps until `condition` holds; false when it still does not after `limit`.
    [[nodiscard]] bool advanceUntil(const std::function<bool()>& condition, Seconds limit = 10,
                                    Seconds frame = kFrame);

    /// Runs a new scene that holds `node`, and returns the node.
    template <typename T>
    T* show(engine::Ref<T> node) {
        showScene(node);
        return node.get();
    }

    /// The front-most node that is shown and has that name (or "Ancestor/Name"); null when there is none.
    engine::Node* shown(std::string_view path) const;

    /// The front-most shown node of that class; null when there is none.
    template <typename T>
    T* shown() const {
        return dynamic_cast<T*>(
            firstShown([](engine::Node& node) { return dynamic_cast<T*>(&node) != nullptr; }));
    }

    /// The text of the shown label or digit label of that name.
    std::string textOf(std::string_view path) const;

    /// Whether any shown label contains `text`.
    bool showsText(std::string_view text) const;

    /// Touches the middle of a node and lets go, a frame each. The touch goes through the real dispatch, so a
    /// node that is covered or disabled does not react. A name that is not shown fails the test.
    void tap(std::string_view path);
    void tap(const engine::Node& node);
    void tapAt(engine::Vec2 location);
    void drag(engine::Vec2 from, engine::Vec2 to, Seconds duration = 0.2);
    void pressKey(engine::Key key);
    void type(std::string_view text);

    /// Writes a file into the writable folder and returns its path.
    std::string writeFile(std::string_view name, std::string_view content) const;

    /// Saves the screen as `name`.png in the folder FELLMOORE_SHOTS, when that is set. FELLMOORE_SHOT_SIZE,
    /// as in "1920x1080", changes its size.
    void screenshot(std::string_view name);

private:
    void showScene(engine::Ref<engine::Node> node);
    engine::Node* firstShown(const std::function<bool(engine::Node&)>& matches) const;

    std::string m_writableFolder;
    std::unique_ptr<engine::Engine> m_engine;
};

} // namespace test
