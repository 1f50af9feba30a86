#pragma once

#include "engine/Engine.h"
#include "engine/gfx/DrawList.h"

namespace engine {

class RasterWorkers;

/// A rectangle of the desktop, in the desktop's units from its top left.
struct DesktopRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(DesktopRect, DesktopRect) = default;
};

/// What a window manager draws around a window, in the desktop's units.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

/// Where a window at `place` goes so that it lies within `area` with its frame: moved in, and made smaller
/// with its shape kept where it is too large.
DesktopRect placeWithin(DesktopRect place, WindowFrame frame, DesktopRect area);

/// The system's window: it shows draw lists and reports what the player does.
class Window {
public:
    struct Events {
        bool quit = false;
        bool needsRedraw = false;
    };

    /// Null, and a line in the log, when there is no display. An offscreen window needs none. With decoding
    /// workers, which outlive it, it shows a frame only once they have decoded its pictures, and the frame
    /// before until then.
    static std::unique_ptr<Window> open(const WindowOptions& options, bool offscreen, RasterWorkers* workers);

    /// Starts the system's video as a window needs it, until one more `stopVideo`, so that the desktop can be
    /// looked at over the connection that the window then uses. A display that the environment names is the
    /// one used: when it cannot be reached, a line in the log names it and says what failed, and nothing is
    /// started. Without one, the invisible drivers that SDL may fall to count as no display.
    static bool startVideo(bool offscreen);
    static void stopVideo();
    virtual ~Window() = default;

    virtual Size pixels() const = 0;
    virtual bool isMinimized() const = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() const = 0;

    /// Hands the waiting mouse and keyboard events to `input`, in units of `designSize`.
    virtual Events pumpEvents(Input& input, Size designSize) = 0;

    /// Shows `list`, which differs from the list shown before as `change` tells.
    virtual FrameCost present(const DrawList& list, const DrawList::Change& change) = 0;
    virtual Image capture(const DrawList& list, Color ground) = 0;
    virtual Image shownPixels() = 0;
};

} // namespace engine
