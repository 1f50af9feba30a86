/*
 * Checks how the main window's place is chosen, kept within a display and stored. fittedPlace
 * proposes a place for a usable area, openingPlace uses it when no earlier place will do, and
 * placeWithin makes room for the window's frame. toValue and placeOf carry a place to the settings
 * and back. The tables hold exact pixels, so a change in rounding shows up here.
 */
#include "desktop/MainWindow.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {

// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to stand in
// engine for failures to print readable places.
void PrintTo(DesktopRect place, std::ostream* out) {
    *out << place.x << ", " << place.y << ", " << place.width << " x " << place.height;
}

} // namespace engine

namespace desktop {
namespace {

// The size is the largest multiple of 16 x 9 within 80% of the area, but at least 800 x 450, and
// it is centred. For 1366 x 741, 80% of the height is 592.8, which holds 65 nines: 1040 x 585. On
// 640 x 456 the minimum is wider than the area, so x stays at its left edge instead of going to
// -80.
TEST(MainWindow, FitsTheLargestWideWindowIntoMostOfTheUsableArea) {
    const struct {
        Place usableArea;
        Place fitted;
    } cases[] = {
        {{0, 0, 1920, 1080}, {192, 108, 1536, 864}}, {{0, 27, 1366, 741}, {163, 105, 1040, 585}},
        {{0, 0, 1600, 1200}, {160, 240, 1280, 720}}, {{1920, 0, 2560, 1440}, {2176, 144, 2048, 1152}},
        {{0, 0, 1024, 600}, {104, 70, 816, 459}},    {{0, 0, 800, 480}, {0, 15, 800, 450}},
        {{0, 24, 640, 456}, {0, 27, 800, 450}},
    };
    for (const auto& [usableArea, fitted] : cases) {
        EXPECT_EQ(fittedPlace(usableArea), fitted) << testing::PrintToString(usableArea);
    }
}

TEST(MainWindow, OpensWhereItWasLeftWithinTheDisplayThatShowsItsMiddle) {
    const Display first{{0, 0, 1920, 1080}, {0, 0, 1920, 1050}};
    const Display second{{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}};
    const std::vector displays{first, second};
    const Place fitted = fittedPlace(first.usableArea);

    EXPECT_EQ(openingPlace(std::nullopt, displays), fitted);
    for (const Place left : {Place{100, 50, 1000, 600}, Place{2500, 300, 700, 500}}) {
        EXPECT_EQ(openingPlace(left, displays), left);
    }
    // The middle picks the display; then the window is shrunk in proportion if too large, and
    // moved in. The third has its middle at (1000, 575), on the first display, and 1350 rows must
    // become 1050, so 2400 columns become 1866.
    const std::pair<Place, Place> movedIn[] = {
        {{-400, -200, 1000, 600}, {0, 0, 1000, 600}},
        {{100, 700, 1000, 600}, {100, 450, 1000, 600}},
        {{-200, -100, 2400, 1350}, {0, 0, 1866, 1050}},
        {{1900, 100, 2400, 1350}, {1920, 100, 1280, 720}},
    };
    for (const auto& [left, opened] : movedIn) {
        EXPECT_EQ(openingPlace(left, displays), opened) << testing::PrintToString(left);
    }
    // The middles are at x 3700, x -100 and y 1225, outside both displays, so the places are given
    // up though the second window still shows in part.
    for (const Place off : {Place{3300, 0, 800, 450}, Place{-500, 0, 800, 450}, Place{100, 1000, 800, 450}}) {
        EXPECT_EQ(openingPlace(off, displays), fitted);
    }
    EXPECT_EQ(openingPlace(Place{2500, 300, 900, 500}, std::vector{first}), fitted);

    const Display small{{0, 0, 640, 480}, {0, 24, 640, 456}};
    EXPECT_EQ(openingPlace(std::nullopt, std::vector{small}), (Place{0, 27, 640, 360}));
}

TEST(MainWindow, AWindowAndItsFrameAreFittedIntoTheDisplay) {
    const engine::WindowFrame frame{.top = 20, .left = 1, .bottom = 5, .right = 1};
    const Place screen{0, 0, 800, 450};
    const struct {
        Place place;
        Place fitted;
    } cases[] = {
        {{0, 0, 800, 450}, {1, 20, 755, 425}},       {{10, 30, 640, 360}, {10, 30, 640, 360}},
        {{300, 200, 640, 360}, {159, 85, 640, 360}}, {{-50, -50, 400, 300}, {1, 20, 400, 300}},
        {{0, 0, 1600, 450}, {1, 20, 798, 224}},
    };
    for (const auto& [place, fitted] : cases) {
        EXPECT_EQ(engine::placeWithin(place, frame, screen), fitted) << testing::PrintToString(place);
    }
    EXPECT_EQ(engine::placeWithin({2400, 100, 2400, 1350}, {}, {1920, 0, 1920, 1080}),
              (Place{1920, 0, 1920, 1080}));
}

TEST(MainWindow, KeepsItsPlaceAmongTheSettingsAndRefusesADamagedOne) {
    const Place place{-30, 40, 1000, 600};
    EXPECT_EQ(placeOf(toValue(place)), place);

    const engine::ValueMap whole{{"x", 0}, {"y", 0}, {"width", 800}, {"height", 450}};
    EXPECT_TRUE(placeOf(whole));
    EXPECT_FALSE(placeOf({}));
    EXPECT_FALSE(placeOf("0 0 800 450"));
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, engine::Value>>{{"x", {}},
                                                                      {"y", "0"},
                                                                      {"width", 0},
                                                                      {"height", -450},
                                                                      {"width", 1 << 20},
                                                                      {"x", i64{1} << 40}}) {
        // Each case spoils one entry of a fresh copy, so the refusal is due to that entry. Cut to
        // 32 bits, the last x would be 0 and pass, so the range must be checked before narrowing.
        engine::ValueMap damaged = whole;
        damaged[key] = value;
        EXPECT_FALSE(placeOf(damaged)) << key;
    }
}

} // namespace
} // namespace desktop
