#include "engine/gfx/Pictures.h"
#include "engine/gfx/Scaling.h"
#include "engine/storage/Files.h"
#include "tests/support/engine/EngineTest.h"

#include <png.h>

#include <array>
#include <filesystem>

namespace test {
namespace {

using LargePicture = EngineTest;

// A picture is rasterised at the size it is shown at, with a little headroom for a node drawn enlarged; a
// large one has none, and none is rasterised larger than its file.
TEST_F(LargePicture, IsRasterisedAtTheSizeItIsShownAt) {
    constexpr engine::Color kRed{255, 0, 0, 255};
    engine::Image source(2000, 1200);
    source.fill({0, 0, 1000, 1200}, kRed);
    const std::string path = engine::files().writablePath("large.png");
    ASSERT_TRUE(source.save(path));
    ASSERT_TRUE(engine::Image(400, 300).save(engine::files().writablePath("small.png")));
    const auto pixelsAt = [&](std::string_view file, float scale) {
        const auto texture = engine::pictures().get(engine::files().writablePath(file)).texture;
        return texture->rasterize(texture->resolutionFor({scale, scale}));
    };

    const engine::Image shrunk = pixelsAt("large.png", 0.75f);
    ASSERT_EQ(shrunk.width(), 1500);
    ASSERT_EQ(shrunk.height(), 900);
    EXPECT_EQ(shrunk.at(748, 899), kRed);
    EXPECT_EQ(shrunk.at(751, 0), engine::kTransparent);
    EXPECT_EQ(pixelsAt("large.png", 0.3f).width(), 600);
    EXPECT_EQ(pixelsAt("large.png", 1.5f).width(), 2000);
    EXPECT_EQ(pixelsAt("small.png", 0.5f).width(), 230);

    // A file outside the resources may go, as a face that a newer one replaces; its picture stays.
    std::filesystem::remove(engine::files().writablePath("small.png"));
    EXPECT_EQ(pixelsAt("small.png", 0.9f).width(), 400);
}

// Read a row at a time, it looks as the whole picture halved and scaled: a colour differs by a step or two at
// most.
TEST_F(LargePicture, IsScaledAsItIsRead) {
    engine::Image source(1100, 1000);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            source.fill({x, y, 1, 1}, {static_cast<u8>(x * 255 / 1099), static_cast<u8>(y * 255 / 999),
                                       static_cast<u8>((x + y) * 255 / 2098),
                                       static_cast<u8>(64 + (x + 2 * y) * 191 / 3097)});
        }
    }
    const std::string path = engine::files().writablePath("gradient.png");
    ASSERT_TRUE(source.save(path));
    const auto file = engine::files().read(path);
    ASSERT_TRUE(file);

    for (const float factor : {0.75f, 0.5f, 0.999f, 0.3f, 0.2f}) {
        const auto read = engine::Image::decodeScaled(*file, factor);
        engine::Image whole = *engine::Image::decode(*file);
        float left = factor;
        for (; left <= 0.5f; left *= 2) {
            whole = whole.halved();
        }
        const engine::Image wanted = engine::scaled(whole, left);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->width(), wanted.width());
        ASSERT_EQ(read->height(), wanted.height());
        int worst = 0;
        for (std::size_t at = 0; at < wanted.pixels().size(); ++at) {
            const engine::Color got = read->pixels()[at];
            const engine::Color want = wanted.pixels()[at];
            worst = std::max({worst, std::abs(got.r - want.r), std::abs(got.g - want.g),
                              std::abs(got.b - want.b), std::abs(got.a - want.a)});
        }
        EXPECT_LE(worst, 2) << factor;
    }
    EXPECT_FALSE(engine::Image::decodeScaled(ByteView(*file).first(file->size() / 2), 0.75f));
}

/// A picture of one colour, written by libpng in `format`; with a colour map, of that colour alone.
Bytes pngOf(engine::Color color, u32 format) {
    constexpr int kSide = 8;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png.height = kSide;
    png.format = format;
    const std::array<u8, 4> rgba{color.r, color.g, color.b, color.a};
    std::vector<u8> pixels;
    if ((format & PNG_FORMAT_FLAG_COLORMAP) != 0) {
        png.colormap_entries = 1;
        pixels.assign(kSide * kSide, 0);
    } else {
        for (int pixel = 0; pixel < kSide * kSide; ++pixel) {
            pixels.insert(pixels.end(), rgba.begin(), rgba.begin() + PNG_IMAGE_SAMPLE_CHANNELS(format));
        }
    }
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_get_memory_size(png, size, false, pixels.data(), 0, rgba.data()));
    Bytes file(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, file.data(), &size, false, pixels.data(), 0, rgba.data()));
    return file;
}

// Premultiplied alike, whether its file has an alpha channel or a palette with transparent colours; a file
// with neither is opaque.
TEST(PngFile, IsPremultipliedWhereverItsAlphaStands) {
    constexpr engine::Color kTranslucent{200, 100, 50, 128};
    const Bytes channel = pngOf(kTranslucent, PNG_FORMAT_RGBA);
    const Bytes palette = pngOf(kTranslucent, PNG_FORMAT_RGBA_COLORMAP);
    ASSERT_EQ(palette[25], PNG_COLOR_TYPE_PALETTE);
    const auto pixel = [](const std::optional<engine::Image>& image) {
        return image ? image->at(1, 1) : engine::Color{};
    };
    EXPECT_EQ(pixel(engine::Image::decode(palette)), pixel(engine::Image::decode(channel)));
    EXPECT_EQ(pixel(engine::Image::decodeScaled(palette, 0.5f)),
              pixel(engine::Image::decodeScaled(channel, 0.5f)));
    EXPECT_NE(pixel(engine::Image::decode(channel)), kTranslucent);

    const Bytes opaque = pngOf(kTranslucent, PNG_FORMAT_RGB);
    for (const auto& decoded : {engine::Image::decode(opaque), engine::Image::decodeScaled(opaque, 0.5f)}) {
        EXPECT_EQ(pixel(decoded), (engine::Color{200, 100, 50, 255}));
    }
}

} // namespace
} // namespace test
