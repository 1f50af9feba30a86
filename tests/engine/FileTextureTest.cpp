#include "engine/gfx/Pictures.h"
#include "engine/storage/Files.h"
#include "tests/support/engine/EngineTest.h"

namespace test {
namespace {

using LargePicture = EngineTest;

TEST_F(LargePicture, ShrinksNoFurtherThanTheScreenAllows) {
    constexpr engine::Color kRed{255, 0, 0, 255};
    engine::Image source(2000, 1200);
    source.fill({0, 0, 1000, 1200}, kRed);
    const std::string path = engine::files().writablePath("large.png");
    ASSERT_TRUE(source.save(path));
    const auto texture = engine::pictures().get(path).texture;
    const auto pixelsAt = [&](float scale) {
        return texture->rasterize(texture->resolutionFor({scale, scale}));
    };

    EXPECT_EQ(pixelsAt(0.8f).width(), 2000);
    const engine::Image shrunk = pixelsAt(0.75f);
    ASSERT_EQ(shrunk.width(), 1500);
    ASSERT_EQ(shrunk.height(), 900);
    EXPECT_EQ(shrunk.at(748, 899), kRed);
    EXPECT_EQ(shrunk.at(751, 0), engine::kTransparent);
}

} // namespace
} // namespace test
