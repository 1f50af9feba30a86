#include "engine/Engine.h"

#include "QDCore/QDAssert.h"
#include "QDCore/QDLog.h"
#include "engine/Application.h"
#include "engine/Bridge.h"
#include "engine/audio/Audio.h"
#include "engine/backend/SoundCard.h"
#include "engine/backend/Window.h"
#include "engine/base/Scheduler.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Pictures.h"
#include "engine/gfx/RasterWorkers.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Input.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace engine {
namespace {

Engine* currentEngine = nullptr;
std::atomic<bool> signalled = false;

/// After a stall, the game goes on from where it was rather than skipping ahead.
constexpr Seconds kLongestFrame = 0.25;

/// Enough to decode a scene's pictures while its fade begins, on a host that other work keeps busy.
constexpr int kDecodingWorkers = 3;

/// Frames that take more of the main thread's processor than this are logged, for measuring.
constexpr Seconds kNotableFrame = 0.002;

Seconds threadProcessorTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<Seconds>(time.tv_sec) + static_cast<Seconds>(time.tv_nsec) * 1e-9;
}

} // namespace

/// In the order of their need for one another.
struct Engine::Services {
    explicit Services(const EngineOptions& options)
        : headless(options.headless),
          clock(headless ? Clock::Mode::Manual : Clock::Mode::Real),
          files(options.resourceFolder, options.writableFolder) {
        if (const int threads = options.decodingWorkers.value_or(headless ? 0 : kDecodingWorkers);
            threads > 0) {
            workers = std::make_unique<RasterWorkers>(threads);
        }
    }

    ~Services() {
        if (holdsVideo) {
            Window::stopVideo();
        }
    }

    /// The window opens when something is first drawn, or as `run` begins. What the stage shows by then is
    /// given to the decoding workers first, so that its pictures are decoded while the window and its drawing
    /// context open, which is most of the wait for the first frame.
    Window* drawingWindow() {
        if (!window && (headless || isWindowAskedFor)) {
            startDecoding();
            window = Window::open(windowOptions, headless, workers.get());
            if (std::exchange(holdsVideo, false)) {
                Window::stopVideo();
            }
            isWindowAskedFor = false;
            if (window && windowOptions.opened) {
                windowOptions.opened();
            }
        }
        return window.get();
    }

    void startDecoding() {
        if (!workers) {
            return;
        }
        DrawList list;
        list.begin(stage.designSize(), windowOptions.pixels);
        stage.paint(list);
        for (const DrawList::Batch& batch : list.batches()) {
            if (batch.texture) {
                workers->start(*batch.texture, batch.texture->resolutionFor(list.pixelScale()));
            }
        }
    }

    const bool headless;
    bool isWindowAskedFor = false;
    bool holdsVideo = false; ///< From the window's asking for to its opening, so that a display was found.
    Clock clock;
    Scheduler scheduler{clock};
    Files files;
    KeyValueStore store{files};
    HttpClient http{scheduler};
    Audio audio{files, headless ? std::make_unique<AudioDevice>() : openSoundCard()};
    Bridge bridge;
    Fonts fonts{files};
    Pictures pictures{files, scheduler};
    Stage stage;
    Input input{stage};
    WindowOptions windowOptions{.pixels = stage.designSize()};
    std::unique_ptr<RasterWorkers> workers;
    std::unique_ptr<Window> window;
    std::string clipboard; ///< A headless engine's own, shared with nothing else.
    DrawList shown;
    DrawList next;
    FrameCost lastFrame;
};

Engine::Engine(const EngineOptions& options) : m_services(std::make_unique<Services>(options)) {
    QD_ASSERT(!currentEngine);
    currentEngine = this;
}

Engine::~Engine() {
    m_services->stage.clear();
    currentEngine = nullptr;
}

Engine* Engine::current() {
    return currentEngine;
}

void Engine::quitOnSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(signal, [](int) { signalled = true; });
    }
}

int Engine::run(Application& application) {
    if (!application.onLaunch()) {
        return EXIT_FAILURE;
    }
    // The launch's scene comes in before the window opens, so that its pictures are decoded meanwhile.
    step(0);
    if (!m_services->drawingWindow()) {
        return EXIT_FAILURE;
    }
    using Time = std::chrono::steady_clock;
    Window& window = *m_services->window;
    bool inBackground = false;
    bool hasPresented = false;
    for (auto frameStart = Time::now(); !m_quitting;) {
        const Seconds processorStart = threadProcessorTime();
        const Window::Events events = window.pumpEvents(input(), stage().designSize());
        m_quitting = m_quitting || events.quit || signalled;
        if (events.needsRedraw) {
            m_services->shown = {};
        }
        if (std::exchange(inBackground, window.isMinimized()) != window.isMinimized()) {
            input().cancelTouch();
            inBackground ? application.onEnterBackground() : application.onEnterForeground();
        }

        const auto lastStart = std::exchange(frameStart, Time::now());
        step(std::min(std::chrono::duration<Seconds>(frameStart - lastStart).count(), kLongestFrame));
        const bool drew = present();
        if (drew && !std::exchange(hasPresented, true)) {
            // On the same clock as Python's time.monotonic, which the measuring scripts compare it with.
            QDLog::debug("first present at {:.4f} s",
                         std::chrono::duration<Seconds>(Time::now().time_since_epoch()).count());
        }
        if (const Seconds used = threadProcessorTime() - processorStart; used > kNotableFrame) {
            // Its start, as that of the first present, lets a profile of the same clock find it.
            QDLog::debug("frame: {:.1f} ms of processor from {:.4f} s", used * 1000,
                         std::chrono::duration<Seconds>(frameStart.time_since_epoch()).count());
        }
        const auto nextFrame = frameStart + std::chrono::duration_cast<Time::duration>(
                                                std::chrono::duration<Seconds>(m_frameInterval));
        if (!hasPresented && m_services->lastFrame.isWaiting && m_services->workers) {
            // Nothing is shown yet, so the first frame goes as soon as a picture that it waits for is there.
            m_services->workers->awaitResult(nextFrame);
        } else {
            std::this_thread::sleep_until(nextFrame);
        }
    }
    stage().clear();
    return EXIT_SUCCESS;
}

bool Engine::openWindow(const WindowOptions& options) {
    Services& services = *m_services;
    if (services.headless) {
        services.windowOptions = options;
        return true;
    }
    if (services.window || services.isWindowAskedFor) {
        return true;
    }
    if (!Window::startVideo(false)) {
        return false;
    }
    services.windowOptions = options;
    services.isWindowAskedFor = services.holdsVideo = true;
    return true;
}

void Engine::setClipboardText(const std::string& text) {
    if (m_services->headless) {
        m_services->clipboard = text;
    } else if (m_services->window) {
        m_services->window->setClipboardText(text);
    }
}

std::string Engine::clipboardText() const {
    if (m_services->headless) {
        return m_services->clipboard;
    }
    return m_services->window ? m_services->window->clipboardText() : "";
}

void Engine::step(Seconds elapsed) {
    audio().update();
    if (m_paused) {
        return;
    }
    clock().advance(elapsed);
    stage().advanceActions(elapsed);
    scheduler().update(elapsed);
    stage().finishFrame(elapsed);
}

bool Engine::present() {
    Window* const window = m_services->drawingWindow();
    if (m_paused || !window) {
        return false;
    }
    DrawList& next = m_services->next;
    next.begin(stage().designSize(), window->pixels());
    stage().paint(next);
    if (next.looksLike(m_services->shown)) {
        return false;
    }
    m_services->lastFrame = window->present(next, next.changeFrom(m_services->shown));
    if (m_services->lastFrame.isWaiting) {
        return false;
    }
    std::swap(next, m_services->shown);
    return !m_services->lastFrame.redrawn.isEmpty();
}

const FrameCost& Engine::lastFrame() const {
    return m_services->lastFrame;
}

Image Engine::shownPixels() {
    Window* const window = m_services->drawingWindow();
    return window ? window->shownPixels() : Image();
}

Image Engine::capture(Size pixels) {
    DrawList list;
    list.begin(stage().designSize(), pixels);
    stage().paint(list);
    Window* const window = m_services->drawingWindow();
    return window ? window->capture(list, kBlack) : Image();
}

Image Engine::capture(const Node& node, Size pixels) {
    DrawList list;
    list.begin(node.size(), pixels);
    Stage::paintAlone(node, list);
    Window* const window = m_services->drawingWindow();
    return window ? window->capture(list, kTransparent) : Image();
}

Engine& instance() {
    return *currentEngine;
}
Clock& clock() {
    return instance().services().clock;
}
Scheduler& scheduler() {
    return instance().services().scheduler;
}
Files& files() {
    return instance().services().files;
}
KeyValueStore& store() {
    return instance().services().store;
}
HttpClient& http() {
    return instance().services().http;
}
Audio& audio() {
    return instance().services().audio;
}
Bridge& bridge() {
    return instance().services().bridge;
}
Pictures& pictures() {
    return instance().services().pictures;
}
Fonts& fonts() {
    return instance().services().fonts;
}
Stage& stage() {
    return instance().services().stage;
}
Input& input() {
    return instance().services().input;
}

} // namespace engine
