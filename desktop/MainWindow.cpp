#include "desktop/MainWindow.h"

#include "QDCore/QDLog.h"
#include "engine/backend/Window.h"
#include "engine/storage/KeyValueStore.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace desktop {
namespace {

constexpr auto kPlaceKey = "windowPlace";

/// A fitted window is a whole number of steps of 16 x 9, at least 800 x 450.
constexpr int kFewestSteps = 50;

/// What a damaged setting may not exceed. SDL takes no longer side than this.
constexpr int kLongestSide = 16384;
constexpr int kFarthestCorner = 1 << 16;

/// A dragged window moves many times a second. Its place is written once it has stood still this long, so
/// that it is kept even when the game ends without closing.
constexpr Seconds kSettle = 0.5;

Place placeOf(const SDL_Rect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

/// Nothing where there is no window system. The first display comes first.
std::optional<std::vector<Display>> lookAtTheDesktop() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        return std::nullopt;
    }
    std::vector<Display> displays;
    for (int index = 0; index < SDL_GetNumVideoDisplays(); ++index) {
        SDL_Rect bounds;
        SDL_Rect usable;
        if (SDL_GetDisplayBounds(index, &bounds) == 0 && SDL_GetDisplayUsableBounds(index, &usable) == 0) {
            displays.push_back({placeOf(bounds), placeOf(usable)});
        } else if (index == 0) {
            return std::nullopt;
        }
    }
    return displays.empty() ? std::nullopt : std::optional(std::move(displays));
}

bool contains(Place area, int x, int y) {
    return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

} // namespace

bool aWindowCanBeSeen() {
    if (!engine::Window::startVideo(false)) {
        return false;
    }
    const bool seen = lookAtTheDesktop().has_value();
    engine::Window::stopVideo();
    return seen;
}

Place fittedPlace(Place usableArea) {
    const int steps =
        std::max(std::min(usableArea.width * 4 / (5 * 16), usableArea.height * 4 / (5 * 9)), kFewestSteps);
    const int width = 16 * steps;
    const int height = 9 * steps;
    return {usableArea.x + std::max((usableArea.width - width) / 2, 0),
            usableArea.y + std::max((usableArea.height - height) / 2, 0), width, height};
}

Place openingPlace(const std::optional<Place>& left, std::span<const Display> displays) {
    if (left) {
        for (const Display& display : displays) {
            if (contains(display.bounds, left->x + left->width / 2, left->y + left->height / 2)) {
                return engine::placeWithin(*left, {}, display.usableArea);
            }
        }
    }
    return engine::placeWithin(fittedPlace(displays.front().usableArea), {}, displays.front().usableArea);
}

engine::Value toValue(Place place) {
    return engine::ValueMap{{"x", place.x}, {"y", place.y}, {"width", place.width}, {"height", place.height}};
}

std::optional<Place> placeOf(const engine::Value& value) {
    const auto number = [&value](const char* key, i64 least, i64 most) {
        const std::optional<i64> number = value[key].asInt();
        return number && *number >= least && *number <= most ? std::optional(static_cast<int>(*number))
                                                             : std::nullopt;
    };
    const auto x = number("x", -kFarthestCorner, kFarthestCorner);
    const auto y = number("y", -kFarthestCorner, kFarthestCorner);
    const auto width = number("width", 1, kLongestSide);
    const auto height = number("height", 1, kLongestSide);
    return x && y && width && height ? std::optional(Place{*x, *y, *width, *height}) : std::nullopt;
}

/// The video runs from the look at the desktop to the window's end: the window uses the same connection to
/// the display, since a new one soon after another closed is what a busy display is apt to drop.
MainWindow::MainWindow(engine::WindowOptions options) {
    if (!engine::Window::startVideo(false)) {
        return;
    }
    const std::optional<std::vector<Display>> displays = lookAtTheDesktop();
    if (!displays) {
        engine::Window::stopVideo();
        return;
    }
    m_place = openingPlace(placeOf(engine::store().get(kPlaceKey)), *displays);
    options.pixels = {static_cast<float>(m_place.width), static_cast<float>(m_place.height)};
    options.position = engine::Vec2{static_cast<float>(m_place.x), static_cast<float>(m_place.y)};
    options.opened = [this] {
        SDL_AddEventWatch(watch, this);
        m_watching = true;
    };
    m_open = engine::instance().openWindow(options);
    if (!m_open) {
        engine::Window::stopVideo();
    }
}

MainWindow::~MainWindow() {
    if (m_watching) {
        SDL_DelEventWatch(watch, this);
    }
    if (m_open) {
        engine::Window::stopVideo();
        engine::store().flush();
    }
}

int MainWindow::watch(void* self, SDL_Event* event) {
    static_cast<MainWindow*>(self)->follow(*event);
    return 0;
}

void MainWindow::follow(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) {
        return;
    }
    if (event.window.event == SDL_WINDOWEVENT_MOVED) {
        m_place.x = event.window.data1;
        m_place.y = event.window.data2;
    } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        m_place.width = event.window.data1;
        m_place.height = event.window.data2;
    } else {
        return;
    }
    engine::store().set(kPlaceKey, toValue(m_place));
    m_saving = engine::scheduler().after(kSettle, [] {
        if (engine::store().flush()) {
            QDLog::debug("kept the window's place");
        }
    });
    QDLog::debug("the window is at {}, {}, {} x {}", m_place.x, m_place.y, m_place.width, m_place.height);
}

} // namespace desktop
