#pragma once

#include "engine/Engine.h"
#include "engine/backend/Window.h"
#include "engine/base/Scheduler.h"
#include "engine/storage/PropertyList.h"

#include <optional>
#include <span>

union SDL_Event;

namespace desktop {

using Place = engine::DesktopRect;

struct Display {
    Place bounds;
    Place usableArea; ///< What its panels and docks leave.
};

/// The largest 16:9 window within 80% of a display's usable area, never smaller than 800 x 450, in its
/// middle.
Place fittedPlace(Place usableArea);

/// Where the window opens: where the player left it, within the usable area of the display that shows its
/// middle, made smaller if need be; else fitted to the first display. The window's frame, which is not known
/// yet, is fitted in once the window is shown.
Place openingPlace(const std::optional<Place>& left, std::span<const Display> displays);

/// Whether there is a window system, on which a window would be seen.
bool aWindowCanBeSeen();

/// A place as it is kept among the settings, and back; nothing for a value that is no place.
engine::Value toValue(Place place);
std::optional<Place> placeOf(const engine::Value& value);

/// Stands in for the phone's activity, which has made the view before the game launches: it asks for the
/// window where the player last left it, or else at a size that suits the display, and keeps the place that
/// the player moves or resizes it to. Without a window system it asks for nothing, and the launch asks for
/// its own.
class MainWindow {
public:
    /// Asks for a window of `options`, at a place of its own choice.
    explicit MainWindow(engine::WindowOptions options);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

private:
    static int watch(void* self, SDL_Event* event);
    void follow(const SDL_Event& event);

    bool m_open = false;
    bool m_watching = false; ///< From the window's opening.
    Place m_place;
    engine::Timer m_saving;
};

} // namespace desktop
