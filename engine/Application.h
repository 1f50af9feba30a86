#pragma once

namespace engine {

/// What the engine runs.
class Application {
public:
    virtual ~Application() = default;

    /// Opens the window and starts the first scene. False ends the program.
    virtual bool onLaunch() = 0;

    /// The window was minimised, or restored.
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
};

} // namespace engine
