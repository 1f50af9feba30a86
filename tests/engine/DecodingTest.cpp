#include "engine/Application.h"
#include "engine/base/Scheduler.h"
#include "engine/gfx/Pictures.h"
#include "engine/gfx/RasterWorkers.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

#include <array>
#include <future>
#include <numeric>
#include <thread>

namespace engine {
namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};

/// A window whose pictures are decoded by two workers, as a player's is.
class DecodingTest : public test::EngineTest {
protected:
    DecodingTest() : EngineTest(2) {}

    /// A blue square of 30 with a red border of 10, in a file of its own.
    static std::string savedPicture(int index) {
        Image image(30, 30, kRed);
        image.fill({10, 10, 10, 10}, kBlue);
        const std::string path = files().writablePath(fmt::format("framed{}.png", index));
        EXPECT_TRUE(image.save(path));
        return path;
    }

    /// Presents until the workers have what the stage shows; the cost of each try.
    static std::vector<FrameCost> presentWhenDecoded() {
        std::vector<FrameCost> tries;
        for (bool drew = false; !drew;) {
            drew = instance().present();
            tries.push_back(instance().lastFrame());
            if (!drew && !instance().lastFrame().isWaiting) {
                ADD_FAILURE() << "nothing to present";
                break;
            }
            std::this_thread::yield();
        }
        return tries;
    }

    static std::vector<int> rasterizedIn(const std::vector<FrameCost>& tries) {
        std::vector<int> rasterized;
        for (const FrameCost& cost : tries) {
            rasterized.push_back(cost.rasterized);
        }
        return rasterized;
    }

    static Color pixelAt(const Image& screen, int x, int y) { return screen.at(x, screen.height() - 1 - y); }
};

// A scene's pictures come in a few a frame, and the window shows nothing of the scene until all of them are
// there: none of them blank, none late.
TEST_F(DecodingTest, AScenesPicturesAreShownTogetherOnceDecoded) {
    constexpr int kPictures = 10;
    constexpr int kMostUploadsInAFrame = 4;
    // Only the window's first frame takes all its pictures at once.
    show(create<Layer>());
    ASSERT_TRUE(instance().present());
    Layer* const root = show(create<Layer>());
    for (int index = 0; index < kPictures; ++index) {
        root->add<Sprite>(savedPicture(index))->setPosition({50.0f + 100 * index, 100});
    }

    const std::vector<int> rasterized = rasterizedIn(presentWhenDecoded());
    EXPECT_GE(rasterized.size(), 3U);
    EXPECT_LE(*std::ranges::max_element(rasterized), kMostUploadsInAFrame);
    EXPECT_EQ(std::accumulate(rasterized.begin(), rasterized.end(), 0), kPictures);
    const Image screen = instance().shownPixels();
    for (int index = 0; index < kPictures; ++index) {
        EXPECT_EQ(pixelAt(screen, 50 + 100 * index, 100), kBlue) << index;
        EXPECT_EQ(pixelAt(screen, 50 + 100 * index - 12, 100), kRed) << index;
    }

    // Until a new picture is there, the window keeps the frame before it.
    root->add<Sprite>(savedPicture(kPictures))->setPosition({640, 500});
    EXPECT_FALSE(instance().present());
    EXPECT_EQ(pixelAt(instance().shownPixels(), 640, 500), kBlack);
    presentWhenDecoded();
    EXPECT_EQ(pixelAt(instance().shownPixels(), 640, 500), kBlue);
}

// A picture too large for one frame goes up a slice of rows a frame, each where it belongs.
TEST_F(DecodingTest, ALargePictureIsUploadedInSlices) {
    constexpr std::array kBands{kRed, kBlue, kWhite, Color{0, 255, 0}};
    Image backdrop(2000, 1200);
    for (int band = 0; band < static_cast<int>(kBands.size()); ++band) {
        backdrop.fill({0, band * 300, 2000, 300}, kBands[band]);
    }
    const std::string path = files().writablePath("bands.png");
    ASSERT_TRUE(backdrop.save(path));
    show(create<Layer>());
    ASSERT_TRUE(instance().present());

    auto* const sprite = show(create<Sprite>(path));
    sprite->setFixedSize({1280, 720});
    sprite->setPosition({640, 360});
    // Made in one frame, it is filled in at least three more before it is shown.
    const std::vector<FrameCost> tries = presentWhenDecoded();
    EXPECT_GE(
        std::ranges::count_if(
            tries, [](const FrameCost& cost) { return cost.isWaiting && cost.heldPixels >= 2000 * 1200; }),
        4);
    const std::vector<int> rasterized = rasterizedIn(tries);
    EXPECT_EQ(std::accumulate(rasterized.begin(), rasterized.end(), 0), 1);
    const Image screen = instance().shownPixels();
    for (int band = 0; band < static_cast<int>(kBands.size()); ++band) {
        EXPECT_EQ(screen.at(640, band * 180 + 90), kBands[band]) << band;
    }
}

// A large picture, scaled as it is read, looks the same from a worker as decoded in place.
TEST_F(DecodingTest, AWorkerDecodesAsTheMainThreadDoes) {
    Image backdrop(2560, 1440, kRed);
    backdrop.fill({1280, 0, 1280, 1440}, kBlue);
    const std::string path = files().writablePath("backdrop.png");
    ASSERT_TRUE(backdrop.save(path));
    const auto texture = pictures().get(path).texture;
    ASSERT_TRUE(texture);

    RasterWorkers workers(1);
    for (const Vec2 resolution : {Vec2{0.75f, 0.75f}, Vec2{2, 2}}) {
        ASSERT_TRUE(workers.start(*texture, resolution));
        std::optional<RasterWorkers::Result> done;
        while (!(done = workers.take(*texture, resolution))) {
            std::this_thread::yield();
        }
        const Image inPlace = texture->rasterize(resolution);
        EXPECT_EQ(done->image.width(), inPlace.width());
        EXPECT_TRUE(std::ranges::equal(done->image.pixels(), inPlace.pixels()));
        EXPECT_TRUE(done->isOpaque);
        EXPECT_EQ(workers.pending(), 0);
    }
}

// The job of a texture that is no longer drawn, or gone, is dropped, whether it has begun or not.
TEST_F(DecodingTest, AJobThatNoListWantsIsDropped) {
    RasterWorkers workers(1);
    const auto kept = pictures().get(savedPicture(0)).texture;
    const auto dropped = pictures().get(savedPicture(1)).texture;
    for (const auto& texture : {kept, dropped}) {
        ASSERT_TRUE(workers.start(*texture, {1, 1}));
        EXPECT_TRUE(workers.isStarted(*texture, {1, 1}));
        EXPECT_FALSE(workers.isStarted(*texture, {2, 2}));
    }
    const std::array<u64, 1> drawn{kept->id()};
    workers.keepOnly(drawn);
    EXPECT_EQ(workers.pending(), 1);
    EXPECT_TRUE(workers.isStarted(*kept, {1, 1}));
    workers.keepOnly({});
    EXPECT_EQ(workers.pending(), 0);
}

// Until the window has shown its first frame, the main thread waits for a picture rather than a frame's time.
TEST_F(DecodingTest, WaitingForAPictureEndsWhenItIsDecoded) {
    struct Held final : Texture {
        Held() : Texture({30, 30}) {}
        Image rasterize(Vec2 /*resolution*/) const override { return {30, 30, kBlue}; }
        Job rasterizeLater(Vec2 /*resolution*/) const override {
            return [released = released] {
                released.wait();
                return Image(30, 30, kBlue);
            };
        }
        std::shared_future<void> released;
    } held;
    std::promise<void> release;
    held.released = release.get_future().share();
    RasterWorkers workers(1);
    ASSERT_TRUE(workers.start(held, {1, 1}));

    workers.awaitResult(std::chrono::steady_clock::now());
    EXPECT_FALSE(workers.take(held, {1, 1}));
    release.set_value();
    workers.awaitResult(std::chrono::steady_clock::now() + std::chrono::hours(1));
    EXPECT_TRUE(workers.take(held, {1, 1}));
}

// The launch's scene is given to the workers before the window opens, so that its pictures are decoded while
// the window and its drawing context open; the window's first frame shows them.
TEST_F(DecodingTest, TheLaunchsPicturesAreOnTheirWayBeforeTheWindowOpens) {
    struct Noted final : Texture {
        Noted() : Texture({30, 30}) {}
        Image rasterize(Vec2 /*resolution*/) const override { return {30, 30, kBlue}; }
        Job rasterizeLater(Vec2 /*resolution*/) const override {
            askedAt.push_back(clock().now());
            return [] { return Image(30, 30, kBlue); };
        }
        mutable std::vector<Seconds> askedAt;
    };
    struct Launch final : Application {
        bool onLaunch() override {
            launchedAt = clock().now();
            auto sprite = create<Sprite>();
            sprite->setPicture(Picture{.texture = picture, .size = picture->size()});
            sprite->setPosition({640, 360});
            stage().replaceScene(Scene::of(std::move(sprite)));
            quitting = scheduler().everyFrame([](Seconds /*elapsed*/) {
                if (!instance().lastFrame().redrawn.isEmpty()) {
                    instance().quit();
                }
            });
            return true;
        }
        std::shared_ptr<Noted> picture = std::make_shared<Noted>();
        Seconds launchedAt = -1;
        Timer quitting;
    } launch;
    ASSERT_EQ(instance().run(launch), EXIT_SUCCESS);
    // The loop's first step, which comes after the window opened, moves the clock on.
    EXPECT_THAT(launch.picture->askedAt, testing::ElementsAre(launch.launchedAt));
    EXPECT_EQ(pixelAt(instance().shownPixels(), 640, 360), kBlue);
}

} // namespace
} // namespace engine
