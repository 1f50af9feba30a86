/*
 * Opens a window through SDL, turns its events into input in design units and hands the drawing to
 * sdl::Renderer. Window::open starts SDL's video, creates the native window and wraps it in an
 * SdlWindow, whose destruction stops the video again. Each pumpEvents first rebuilds the map from
 * window to design units, which mouse positions and the input method's rectangle go through, then
 * empties SDL's queue, and last follows the focus. A position that was asked for is held until the
 * window manager's frame is known, and is corrected once.
 */
#include "QDCore/QDLog.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/Window.h"
#include "engine/scene/Input.h"

#include <algorithm>

namespace engine {
namespace {

using NativeWindow = sdl::Owned<SDL_Window, SDL_DestroyWindow>;

// In SDL's window units, which on a high-density display can each cover several pixels.
constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 270;

std::optional<Key> toKey(const SDL_Keysym& key) {
    const bool control = (key.mod & KMOD_CTRL) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    // Tested before the plain keys, as V alone gives no key at all and Insert only counts with
    // Shift.
    if ((control && key.sym == SDLK_v) || (shift && key.sym == SDLK_INSERT)) {
        return Key::Paste;
    }
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) {
        // Relies on the digits following one another in Key as they do in SDL: SDLK_7 - SDLK_0 is
        // 7, which gives Digit0 + 7.
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (key.sym - SDLK_0));
    }
    switch (key.sym) {
    // Has a case of its own because SDL numbers the keypad's 0 after its 9, so the subtraction
    // used for 1 to 9 would not reach it.
    case SDLK_KP_0:
        return Key::Digit0;
    case SDLK_KP_1:
    case SDLK_KP_2:
    case SDLK_KP_3:
    case SDLK_KP_4:
    case SDLK_KP_5:
    case SDLK_KP_6:
    case SDLK_KP_7:
    case SDLK_KP_8:
    case SDLK_KP_9:
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (key.sym - SDLK_KP_1));
    case SDLK_ESCAPE:
        return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    default:
        return std::nullopt;
    }
}

/// A busy display may drop a connection while it is being set up.
constexpr int kConnectionAttempts = 3;
constexpr Uint32 kBetweenAttempts = 250; ///< Milliseconds.

/// Keeps SDL's video running.
struct VideoSystem {
    // Only stops: Window::open has made the matching start before the object exists.
    ~VideoSystem() { Window::stopVideo(); }
};

// Built only while video runs. From then on it owns that start of the video, so whoever destroys
// it must not stop the video as well.
class SdlWindow final : public Window {
public:
    SdlWindow(NativeWindow window, std::optional<Vec2> askedFor, RasterWorkers* workers)
        : m_window(std::move(window)), m_renderer(*m_window, workers) {
        SDL_SetWindowMinimumSize(m_window.get(), kSmallestWidth, kSmallestHeight);
        // SDL may begin with text input on. It is stopped here so that followFocus, which compares
        // the focus with SDL's own state, starts it for the first node that gets the focus.
        SDL_StopTextInput();
        if (askedFor) {
            m_askedFor = SDL_Point{static_cast<int>(askedFor->x), static_cast<int>(askedFor->y)};
            // Lets SDL take in what the window manager has answered so far, so that the frame may
            // already be known. The events stay queued for pumpEvents, and if it is too early, the
            // next window event tries again.
            SDL_PumpEvents();
            stepOutOfTheFrame();
        }
    }

    bool canDraw() const { return m_renderer.isOpen(); }

    Size pixels() const override { return m_renderer.pixels(); }
    bool isMinimized() const override { return m_minimized; }
    void setClipboardText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
    std::string clipboardText() const override {
        // SDL allocates the text, so SDL_free must release it; the returned string is a copy made
        // before that happens.
        const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
        return text ? text.get() : "";
    }
    FrameCost present(const DrawList& list, const DrawList::Change& change) override {
        return m_renderer.present(list, change);
    }
    Image capture(const DrawList& list, Color ground) override { return m_renderer.capture(list, ground); }
    Image shownPixels() override { return m_renderer.shownPixels(); }

    Events pumpEvents(Input& input, Size designSize) override {
        int width = 0;
        int height = 0;
        // The size in window units, not pixels, because mouse positions come in the same units.
        SDL_GetWindowSize(m_window.get(), &width, &height);
        // Scales to the design and turns y upwards. With a design of 1280 x 720 in a window of 640
        // x 360 the factors are 2 and -2, so the point 10, 10 becomes 20, 700. A resize met in the
        // loop below counts for positions from the next call on.
        m_toDesign = {
            {designSize.width / width, 0}, {0, -designSize.height / height}, {0, designSize.height}};

        Events events;
        for (SDL_Event event; SDL_PollEvent(&event);) {
            handleWindow(event, events);
            handleInput(event, input);
        }
        // After the loop, so that only the focus that the whole batch of events leaves behind
        // starts or stops the input method.
        followFocus(input.focus());
        return events;
    }

private:
    void handleWindow(const SDL_Event& event, Events& events) {
        if (event.type == SDL_QUIT) {
            events.quit = true;
        } else if (event.type == SDL_RENDER_DEVICE_RESET) {
            m_renderer.forgetUploads();
            events.needsRedraw = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            // Any window event may be the one by which the frame has become known; once the window
            // is placed, this returns at once.
            stepOutOfTheFrame();
            // Read from the window's flags rather than from the kind of event, so that one test
            // covers minimising, hiding and the return from both.
            m_minimized =
                (SDL_GetWindowFlags(m_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
            events.needsRedraw = true;
        }
    }

    void handleInput(const SDL_Event& event, Input& input) {
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.touchDown(toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.touchUp(toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            input.touchMove(toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // Takes the pointer's position from the event itself, and the precise amount, which
            // keeps the fractions of a step that smooth wheels and touchpads send.
            input.wheel(toDesign(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto key = toKey(event.key.keysym)) {
                input.key(*key, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_TEXTINPUT:
            input.enterText(event.text.text);
            break;
        case SDL_TEXTEDITING:
            // Text still being composed in the input method; what it finally commits arrives as
            // SDL_TEXTINPUT.
            input.composeText(event.edit.text);
            break;
        default:
            break;
        }
    }

    /// Runs the input method while a node has the focus, and tells it where to show its candidates.
    void followFocus(const Node* focus) {
        if (focus && !SDL_IsTextInputActive()) {
            // The node's box is in design units, while SDL wants window units, hence the inverse
            // of the map that pumpEvents has just set.
            const Rect box = m_toDesign.inverse()(focus->screenBox());
            const SDL_Rect area{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
                                static_cast<int>(box.height)};
            SDL_StartTextInput();
            SDL_SetTextInputRect(&area);
        } else if (!focus && SDL_IsTextInputActive()) {
            SDL_StopTextInput();
        }
    }

    /// A window manager puts the corner of its frame where the window was asked for, and so the window itself
    /// a frame's width further in. As soon as the frame is known, the window moves to where it was asked for,
    /// or as near as lets its frame stay on the display.
    void stepOutOfTheFrame() {
        WindowFrame frame;
        // Keeps m_askedFor for a later try while the borders are unknown or still zero at the top
        // and left.
        if (!m_askedFor ||
            SDL_GetWindowBordersSize(m_window.get(), &frame.top, &frame.left, &frame.bottom, &frame.right) !=
                0 ||
            (frame.top == 0 && frame.left == 0)) {
            return;
        }
        SDL_Point shown;
        SDL_GetWindowPosition(m_window.get(), &shown.x, &shown.y);
        if (shown.x == m_askedFor->x && shown.y == m_askedFor->y) {
            return; // Not yet placed.
        }
        // Cleared before anything moves, so the correction happens once and later moves by the
        // user are left alone.
        const SDL_Point asked = *std::exchange(m_askedFor, std::nullopt);
        // Asked for 100, 100 with a frame of 5 at the left and 30 at the top, a window shown at
        // 105, 130 goes back to 100, 100. One that is shown anywhere else was placed on other
        // grounds and stays there, as far as it fits.
        const bool framedWhereAsked = shown.x == asked.x + frame.left && shown.y == asked.y + frame.top;
        const SDL_Point at = framedWhereAsked ? asked : shown;
        DesktopRect place{at.x, at.y, 0, 0};
        SDL_GetWindowSize(m_window.get(), &place.width, &place.height);
        const std::optional<DesktopRect> area = usableArea(place);
        const DesktopRect fitted = area ? placeWithin(place, frame, *area) : place;
        if (fitted.width != place.width || fitted.height != place.height) {
            QDLog::debug("the window and its frame fit the display at {} x {}", fitted.width, fitted.height);
            SDL_SetWindowSize(m_window.get(), fitted.width, fitted.height);
        }
        // Asked for 0, 0 with the same frame on a display whose usable area starts at 0, 0, the
        // fitted place is 5, 30, where the window already is, so nothing moves.
        if (fitted.x != shown.x || fitted.y != shown.y) {
            QDLog::debug("the frame moved the window to {}, {}: back to {}, {}", shown.x, shown.y, fitted.x,
                         fitted.y);
            SDL_SetWindowPosition(m_window.get(), fitted.x, fitted.y);
        }
    }

    /// Of the display that shows the middle of `place`: what its panels and docks leave.
    static std::optional<DesktopRect> usableArea(DesktopRect place) {
        // The middle decides for a window that spans two displays. If it lies on none, there is no
        // area and the caller leaves the place as it is.
        const SDL_Point middle{place.x + place.width / 2, place.y + place.height / 2};
        for (int index = 0; index < SDL_GetNumVideoDisplays(); ++index) {
            SDL_Rect bounds;
            SDL_Rect usable;
            if (SDL_GetDisplayBounds(index, &bounds) == 0 && SDL_PointInRect(&middle, &bounds) &&
                SDL_GetDisplayUsableBounds(index, &usable) == 0) {
                return DesktopRect{usable.x, usable.y, usable.w, usable.h};
            }
        }
        return std::nullopt;
    }

    Vec2 toDesign(int x, int y) const {
        return m_toDesign(Vec2{static_cast<float>(x), static_cast<float>(y)});
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // renderer goes before its window, and the window before the video stops.
    VideoSystem m_video;
    NativeWindow m_window;
    sdl::Renderer m_renderer;
    Transform m_toDesign;
    bool m_minimized = false;
    std::optional<SDL_Point> m_askedFor; ///< Until a window manager has framed and placed it.
};

/// Without a display SDL falls back on drivers that show nothing.
bool isInvisibleDriver() {
    // Needs video to be running: before that SDL returns null, from which no string_view can be
    // made.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

/// The X display that the environment names, unless SDL has been told which driver to use; empty if none.
std::string namedDisplay(bool offscreen) {
    const char* const display = SDL_getenv("DISPLAY");
    return offscreen || SDL_getenv("SDL_VIDEODRIVER") || !display ? "" : display;
}

// Must run before video is started, since SDL picks its driver then.
void setHints(bool offscreen) {
    if (offscreen) {
        // The override priority wins even over SDL_VIDEODRIVER in the environment, which a plain
        // SDL_SetHint yields to.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // SDL then leaves interrupt and termination signals alone instead of turning them into
        // SDL_QUIT.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else if (!namedDisplay(offscreen).empty()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11"); // Rather than fall to a driver that shows nothing.
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
}

// Reads SDL's last error, so it has to be called before any clean-up that could replace the
// message.
void reportFailure(bool offscreen) {
    const std::string display = namedDisplay(offscreen);
    if (display.empty()) {
        QDLog::error("cannot open a window: {}", SDL_GetError());
    } else {
        QDLog::error("cannot open a window on the display {}: {}", display, SDL_GetError());
    }
}

NativeWindow createNative(const WindowOptions& options) {
    // OpenGL attributes only affect windows created after they are set, so they come before the
    // first attempt.
    for (const SDL_GLattr channel :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE}) {
        SDL_GL_SetAttribute(channel, options.bitsPerChannel);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, options.stencilBits);
    const int x = options.position ? static_cast<int>(options.position->x) : SDL_WINDOWPOS_CENTERED;
    const int y = options.position ? static_cast<int>(options.position->y) : SDL_WINDOWPOS_CENTERED;
    const auto create = [&](Uint32 flags) {
        return NativeWindow(SDL_CreateWindow(options.title.c_str(), x, y,
                                             static_cast<int>(options.pixels.width),
                                             static_cast<int>(options.pixels.height),
                                             flags | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    };
    NativeWindow window = create(SDL_WINDOW_OPENGL);
    // Tries a window without OpenGL only when the first could not be made.
    return window ? std::move(window) : create(0);
}

} // namespace

// Shrinks `place` in proportion until it fits with its frame, then shifts it inside. With an area
// of 1000 x 630 at 0, 0 and a frame of 30 at the top only, the room is 1000 x 600: a window of
// 1600 x 1200 at 100, 0 is scaled by 0.5 to 800 x 600 and ends at 100, 30. A window that fits
// keeps its size.
DesktopRect placeWithin(DesktopRect place, WindowFrame frame, DesktopRect area) {
    const int roomWidth = area.width - frame.left - frame.right;
    const int roomHeight = area.height - frame.top - frame.bottom;
    if (place.width > roomWidth || place.height > roomHeight) {
        // A frame larger than the area makes the room negative; the lower bound turns that into an
        // empty size rather than a negative one.
        const double scale = std::max(std::min(static_cast<double>(roomWidth) / place.width,
                                               static_cast<double>(roomHeight) / place.height),
                                      0.0);
        place.width = static_cast<int>(place.width * scale);
        place.height = static_cast<int>(place.height * scale);
    }
    const auto within = [](int at, int size, int least, int room) {
        // The lower limit is applied last, so the left and top edges win when there is too little
        // room.
        return std::max(std::min(at, least + room - size), least);
    };
    place.x = within(place.x, place.width, area.x + frame.left, roomWidth);
    place.y = within(place.y, place.height, area.y + frame.top, roomHeight);
    return place;
}

// Each success must be matched by one stopVideo; after a failure there is nothing left to stop.
bool Window::startVideo(bool offscreen) {
    setHints(offscreen);
    const std::string display = namedDisplay(offscreen);
    for (int attempt = 1;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            if (offscreen || !isInvisibleDriver()) {
                return true;
            }
            stopVideo();
            // Set after the stop, so that reportFailure finds this message. Trying again is
            // pointless here, as SDL did start, only with a driver that shows nothing.
            SDL_SetError("there is no display");
            break;
        }
        // Without a named display the first failure is final. With one there are three attempts,
        // and so at most two waits of 250 milliseconds.
        if (display.empty() || attempt == kConnectionAttempts) {
            break;
        }
        QDLog::debug("the display {} did not take a connection ({}); trying again", display, SDL_GetError());
        SDL_Delay(kBetweenAttempts);
    }
    reportFailure(offscreen);
    return false;
}

void Window::stopVideo() {
    // SDL counts the starts of a subsystem and shuts it down with the last matching stop.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, bool offscreen, RasterWorkers* workers) {
    if (!startVideo(offscreen)) {
        return nullptr;
    }
    NativeWindow native = createNative(options);
    if (!native) {
        reportFailure(offscreen);
        // No SdlWindow exists yet to stop the video, so it is done by hand.
        stopVideo();
        return nullptr;
    }
    auto window = std::make_unique<SdlWindow>(std::move(native), options.position, workers);
    if (!window->canDraw()) {
        // The window is still alive here, so SDL's error is reported before its destruction, which
        // also stops the video.
        reportFailure(offscreen);
        return nullptr;
    }
    QDLog::debug("opened a window of {} x {}", window->pixels().width, window->pixels().height);
    return window;
}

} // namespace engine
