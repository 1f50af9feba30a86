#include "engine/gfx/Pictures.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "tests/support/Hex.h"
#include "tests/support/engine/EngineTest.h"

namespace engine {
namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};

class DrawingTest : public test::EngineTest {
protected:
    /// A blue square of 30 with a red border of 10.
    static std::string savedPicture() {
        Image image(30, 30, kRed);
        image.fill({10, 10, 10, 10}, kBlue);
        EXPECT_TRUE(image.save(files().writablePath("framed.png")));
        return files().writablePath("framed.png");
    }

    static Color pixelAt(const Image& screen, int x, int y) { return screen.at(x, screen.height() - 1 - y); }
};

struct Renderers : DrawingTest, testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Both, Renderers, testing::Values("opengl", "software"));

TEST_P(Renderers, SliceClipAndSweep) {
    setenv("SDL_RENDER_DRIVER", GetParam(), 1);
    Layer* const root = show(create<Layer>());
    auto* const sliced = root->add<Sprite>(savedPicture());
    sliced->setFixedSize({200, 200});
    sliced->setBorders({10, 10, 10, 10});
    sliced->setPosition({100, 100});

    auto* const window = root->add<ColorLayer>(kTransparent, Size{50, 50});
    window->setPosition({300, 0});
    window->setClipping(true);
    window->add<ColorLayer>(kWhite)->setOpacity(128);

    auto* const ring = root->add<RadialProgress>(savedPicture());
    ring->setPosition({500, 100});
    ring->setPercent(25);

    const Image screen = instance().capture({1280, 720});
    EXPECT_EQ(pixelAt(screen, 5, 100), kRed);
    EXPECT_EQ(pixelAt(screen, 40, 100), kBlue);
    EXPECT_NEAR(pixelAt(screen, 340, 40).g, 128, 1);
    EXPECT_EQ(pixelAt(screen, 360, 40), kBlack);
    EXPECT_EQ(pixelAt(screen, 510, 110), kRed);
    EXPECT_EQ(pixelAt(screen, 490, 110), kBlack);
}

TEST_P(Renderers, DrawABackdropInOnePiece) {
    setenv("SDL_RENDER_DRIVER", GetParam(), 1);
    Image backdrop(2560, 1440, kRed);
    backdrop.fill({1280, 0, 1280, 1440}, kBlue);
    const std::string path = files().writablePath("backdrop.png");
    ASSERT_TRUE(backdrop.save(path));
    auto* const sprite = show(create<Sprite>(path));
    sprite->setFixedSize({1280, 720});
    sprite->setPosition({640, 360});

    const Image screen = instance().capture({1280, 720});
    for (int x = 50; x < 1280; x += 100) {
        EXPECT_EQ(pixelAt(screen, x, 200).r > 128, x < 640) << x;
    }
}

TEST_F(DrawingTest, AStillStageIsNotDrawnAgain) {
    auto* const label = show(create<Label>("一"));
    EXPECT_TRUE(instance().present());
    EXPECT_FALSE(instance().present());
    label->setText("二");
    EXPECT_TRUE(instance().present());
}

// The ground is a picture with plain rectangles and a half-transparent veil over it, so that a part drawn
// again has to blend as the whole did, over a ground that differs along the news. The news moves by fractions
// of a pixel, the mark over it snaps to none.
TEST_F(DrawingTest, AFrameWhereOnlyTheNewsMovedRedrawsOnlyThatPart) {
    auto* const root = show(create<Layer>());
    auto* const ground = root->add<Sprite>(savedPicture());
    ground->setFixedSize({1280, 720});
    ground->setPosition({640, 360});
    root->add<ColorLayer>(kBlue.withAlpha(200), Size{300, 200})->setPosition({100, 300});
    root->add<ColorLayer>(kWhite, Size{150, 30})->setPosition({500, 660});
    auto* const bar = root->add<ColorLayer>(kTransparent, Size{800, 40});
    bar->setPosition({240, 650});
    bar->setClipping(true);
    auto* const news = bar->add<Label>("新闻 News", TextStyle{.size = 28});
    bar->add<ColorLayer>(kRed, Size{4, 40})->setPosition({400, 0});
    auto* const mark = bar->add<Sprite>(savedPicture());
    mark->setFixedSize({12.5f, 12.5f});
    root->add<ColorLayer>(kWhite.withAlpha(60));

    const Rect whole{0, 0, 1280, 720};
    for (int frame = 0; frame < 6; ++frame) {
        // Far enough to leave the last place clear, so that what it showed has to be drawn over.
        const float x = 720 - 131.3f * static_cast<float>(frame);
        news->setPosition({x, 20});
        mark->setPosition({x - 70.1f, 13.1f});
        ASSERT_TRUE(instance().present());
        const FrameCost& cost = instance().lastFrame();
        if (frame < 2) {
            // The first frame is drawn whole, and shows whether the window keeps its pixels.
            continue;
        }
        EXPECT_EQ(cost.rasterized, 0) << frame;
        EXPECT_GT(cost.redrawn.area(), 0) << frame;
        EXPECT_LT(cost.redrawn.area(), bar->screenBox().area() / 2) << frame;
        const Image shown = instance().shownPixels();
        const Image redrawn = instance().capture({1280, 720});
        ASSERT_EQ(shown.width(), redrawn.width());
        EXPECT_TRUE(std::ranges::equal(shown.pixels(), redrawn.pixels())) << frame;
    }
    EXPECT_FALSE(instance().present());
    news->setText("明日新闻");
    ASSERT_TRUE(instance().present());
    EXPECT_EQ(instance().lastFrame().rasterized, 1);
    EXPECT_LT(instance().lastFrame().redrawn.area(), whole.area() / 2);

    // Under a dialog that hides it, the news moves unseen; above the dialog's edge it is drawn again.
    auto* const dialog = root->add<ColorLayer>(kBlue, Size{1000, 610});
    dialog->setPosition({100, 100});
    ASSERT_TRUE(instance().present());
    news->setPosition({400, 20});
    EXPECT_FALSE(instance().present());
    dialog->setPosition({100, 50});
    ASSERT_TRUE(instance().present());
    news->setPosition({200, 20});
    ASSERT_TRUE(instance().present());
    EXPECT_LT(instance().lastFrame().redrawn.height, news->size().height - 5);
    EXPECT_TRUE(
        std::ranges::equal(instance().shownPixels().pixels(), instance().capture({1280, 720}).pixels()));
}

// A mark that wanders across the window changes little in each frame, but the picture of what lies under it
// would grow to the whole window.
TEST_F(DrawingTest, WhatIsKeptUnderAMovingPartStaysSmall) {
    auto* const root = show(create<Layer>());
    auto* const ground = root->add<Sprite>(savedPicture());
    ground->setFixedSize({1280, 720});
    ground->setPosition({640, 360});
    auto* const mark = root->add<ColorLayer>(kWhite, Size{40, 40});
    const i64 window = 1280 * 720;
    for (int frame = 0; frame < 60; ++frame) {
        mark->setPosition({20.0f * static_cast<float>(frame), 11.0f * static_cast<float>(frame)});
        ASSERT_TRUE(instance().present());
        EXPECT_LE(instance().lastFrame().heldPixels, window / 2) << frame;
    }
}

// The pictures of a scene that is leaving are let go as soon as those of the next one come, not a while
// later.
TEST_F(DrawingTest, TheLastScenesLargePicturesMakeRoomForTheNext) {
    const auto large = [](std::string_view name, Color color) {
        const std::string path = files().writablePath(name);
        EXPECT_TRUE(Image(1000, 600, color).save(path));
        return create<Sprite>(path);
    };
    show(large("first.png", kRed));
    ASSERT_TRUE(instance().present());
    const i64 first = instance().lastFrame().heldPixels;
    EXPECT_GE(first, 600'000);
    // The first scene lives on through the fade to the second.
    constexpr Seconds kFade = 1;
    stage().replaceScene(Scene::of(large("second.png", kBlue), kFade));
    i64 most = 0;
    for (Seconds faded = 0; faded < kFade; faded += kFrame) {
        step();
        instance().present();
        most = std::max(most, instance().lastFrame().heldPixels);
    }
    EXPECT_LT(most, first + 100'000);
}

TEST_F(DrawingTest, ABlinkingTextIsRasterisedOnlyOnce) {
    auto* const time = show(create<Label>("12:34"));
    ASSERT_TRUE(instance().present());
    const std::vector<std::pair<const char*, int>> frames{
        {"12 34", 1}, {"12:34", 0}, {"12 34", 0}, {"12:35", 1}};
    for (const auto& [text, rasterized] : frames) {
        time->setText(text);
        ASSERT_TRUE(instance().present());
        EXPECT_EQ(instance().lastFrame().rasterized, rasterized) << text;
    }
}

TEST_F(DrawingTest, LabelsWrapAndShorten) {
    auto* const root = show(create<ColorLayer>(Color{20, 90, 60}));
    auto place = [root, y = 680.0f](std::string_view text, const TextStyle& style) mutable {
        auto* const label = root->add<Label>(text, style);
        label->setAnchor(anchor::kTopLeft);
        label->setPosition({40, y});
        y -= label->size().height + 20;
        return label->size();
    };
    const Size line = place("血战到底", {.size = 40});
    EXPECT_NEAR(line.width, 160, 0.5);
    EXPECT_NEAR(place("血战到底血战到底", {.size = 40, .box = {160, 0}}).height, 2 * line.height, 0.01);
    // The full stop may not start a line, so it takes a character with it.
    EXPECT_NEAR(place("血战到底。血战到", {.size = 40, .box = {160, 0}}).height, 3 * line.height, 0.01);
    EXPECT_LE(place("一个很长很长的名字", {.size = 40, .maxWidth = 200}).width, 200);
    EXPECT_GT(place("描边 Outline jÅg", {.size = 60, .outline = 4}).width, 0);
    screenshot("labels");
}

TEST_F(DrawingTest, ATextOfAnyLengthIsDrawn) {
    const std::string text = std::string(3000, 'W') + std::string(3000, '\n');
    auto* const label = show(create<Label>(text, TextStyle{.size = 40}));
    label->setAnchor(anchor::kTopLeft);
    label->setPosition({0, 720});
    const Image screen = instance().capture({1280, 720});
    EXPECT_TRUE(std::ranges::any_of(screen.pixels(), [](Color pixel) { return pixel.r > 0; }));
}

TEST_F(DrawingTest, OnlyAPictureOfASaneSizeIsDecoded) {
    const std::string path = files().writablePath("picture.jpg");
    ASSERT_TRUE(Image(30, 20, kRed).save(path));
    const Bytes jpeg = files().read(path).value();
    EXPECT_EQ(Image::decode(jpeg).value().height(), 20);

    // The decoder passes over a fill byte and reads the first frame; taken for a segment of 0xE000 bytes, it
    // would lead the check to the second.
    Bytes smuggled = jpeg;
    smuggled.insert(smuggled.begin() + 2, 0xFF);
    smuggled.resize(4 + 0xE000);
    const Bytes smallFrame = test::hex("ff c0 00 11 08 00 01 00 01");
    smuggled.insert(smuggled.end(), smallFrame.begin(), smallFrame.end());
    EXPECT_FALSE(Image::decode(smuggled));

    const std::string png = "89 50 4e 47 0d 0a 1a 0a 00 00 00 0d ";
    EXPECT_TRUE(Image::pngBounds(test::hex(png + "49 48 44 52 00 00 10 00 00 00 10 00")));
    EXPECT_FALSE(Image::pngBounds(test::hex(png + "49 48 44 52 00 00 20 00 00 00 20 00")));
    EXPECT_FALSE(Image::pngBounds(test::hex(png + "66 61 4b 65 00 00 00 01 00 00 00 01")));
}

TEST_F(DrawingTest, MissingAndDamagedPicturesAreLogged) {
    const test::ExpectedLog missing("missing picture: ");
    const test::ExpectedLog damaged("is damaged");
    const std::string archive = files().writablePath("bad.pvr.ccz");
    ASSERT_TRUE(Files::write(archive, "FMTA" + std::string(100, 'x')));
    show(create<Sprite>("nowhere.png"))->add<Sprite>(archive);
    instance().present();
    EXPECT_EQ(missing.count(), 2);
}

TEST_F(DrawingTest, ASheetStaysUntilItsLastUserLeaves) {
    const std::string base = files().writablePath("framed");
    savedPicture();
    ASSERT_TRUE(Files::write(base + ".plist", "middle.png 10 10 10 10\n"));
    std::optional<SheetLease> first(std::in_place, base, ".png");
    std::optional<SheetLease> second(std::in_place, base, ".png");
    first.reset();
    EXPECT_TRUE(pictures().find("middle.png"));
    second.reset();
    EXPECT_FALSE(pictures().find("middle.png"));
}

} // namespace
} // namespace engine
