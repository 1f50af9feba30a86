#pragma once

#include "QDCore/QDTypes.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Application;
class Audio;
class Bridge;
class Clock;
class Files;
class Fonts;
class HttpClient;
class Image;
class Input;
class KeyValueStore;
class Node;
class Pictures;
class Scheduler;
class Stage;

struct EngineOptions {
    std::string resourceFolder;
    std::string writableFolder;
    /// No display, no sound card, and a clock that moves only with `Engine::step`.
    bool headless = false;
    /// The threads that decode pictures; with none, a picture is decoded on the main thread as it is first
    /// drawn. Unset: a few for a window, none for a headless engine.
    std::optional<int> decodingWorkers;
};

struct WindowOptions {
    std::string title;
    Size pixels;
    /// Of its top left corner, in the desktop's units from the desktop's top left; centred when unset.
    std::optional<Vec2> position;
    /// What the drawing context is asked for.
    int bitsPerChannel = 8;
    int depthBits = 0;
    int stencilBits = 0;
    /// Called once it has opened and stepped into its place, which it may leave for a moment as it opens.
    std::function<void()> opened;
};

/// What the last drawn frame took.
struct FrameCost {
    bool isWaiting = false; ///< For pictures that are still being decoded: nothing was drawn.
    int rasterized = 0;     ///< Textures rasterised and uploaded for it.
    Rect redrawn;           ///< In pixels from the top left: the whole window, or the part that changed.
    i64 heldPixels = 0;     ///< Those of the textures that the renderer holds after it, its own included.
};

/// Owns the services and runs the frames. One exists at a time, on the main thread; the free functions below
/// reach its services.
class Engine {
public:
    explicit Engine(const EngineOptions& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Null when there is no engine.
    static Engine* current();

    /// From now on an interrupt, a termination or a hang-up ends `run` in good order, even one that comes
    /// before there is an engine.
    static void quitOnSignals();

    /// Launches the application and runs frames until it quits. The scenes have left by the time it returns
    /// the exit status, so their last calls still find the application and its host.
    int run(Application& application);

    /// Ends `run` after this frame.
    void quit() { m_quitting = true; }
    bool isQuitting() const { return m_quitting; }

    /// Asks for the window unless one was asked for: it opens when something is first drawn or `run` begins,
    /// after the launch. False, and a line in the log, when no display can be reached. A headless engine only
    /// notes its size.
    bool openWindow(const WindowOptions& options);
    void setFrameInterval(Seconds interval) { m_frameInterval = interval; }
    void setClipboardText(const std::string& text);
    /// Empty without a window. A headless engine keeps a clipboard of its own.
    std::string clipboardText() const;

    /// While paused, a step does nothing and nothing is drawn.
    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }

    /// One frame without its drawing: actions, timers, then the change of scene.
    void step(Seconds elapsed);

    /// Draws the stage, unless it looks as it did the last time. Returns whether it drew. Where the window
    /// keeps its picture, only the part that changed and can be seen is drawn again.
    bool present();
    const FrameCost& lastFrame() const;

    /// The window's pixels as the last `present` left them.
    Image shownPixels();

    /// The stage as the player sees it, or a node alone on a transparent ground, in an image of `pixels`.
    Image capture(Size pixels);
    Image capture(const Node& node, Size pixels);

    struct Services;
    Services& services() { return *m_services; }

private:
    std::unique_ptr<Services> m_services;
    Seconds m_frameInterval = 1.0 / 60;
    bool m_paused = false;
    bool m_quitting = false;
};

Engine& instance();
Clock& clock();
Scheduler& scheduler();
Files& files();
KeyValueStore& store();
HttpClient& http();
Audio& audio();
Bridge& bridge();
Pictures& pictures();
Fonts& fonts();
Stage& stage();
Input& input();

} // namespace engine
