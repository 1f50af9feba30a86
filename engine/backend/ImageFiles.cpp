#include "QDCore/QDLog.h"
#include "engine/backend/Sdl.h"
#include "engine/base/SharedLibrary.h"
#include "engine/gfx/Scaling.h"
#include "engine/storage/Files.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <functional>
#include <memory>

namespace engine {
namespace {

using Stream = sdl::Owned<SDL_RWops, SDL_RWclose>;

constexpr u32 kLongestSide = 8192;
constexpr u32 kMostPixels = 4096 * 4096;
constexpr int kJpegQuality = 90;

/// What SDL2_image does for us: JPEG faces, and saving. The program does not link it; the first picture that
/// needs it loads it, on the thread that decodes or saves that picture.
struct SdlImage {
    decltype(&IMG_LoadJPG_RW) loadJpeg;
    decltype(&IMG_SaveJPG_RW) saveJpeg;
    decltype(&IMG_SavePNG_RW) savePng;
};

/// Null, with SDL's error saying why, when the library cannot be loaded.
const SdlImage* sdlImage() {
    static constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";
    static const std::unique_ptr<const SdlImage> loaded = []() -> std::unique_ptr<const SdlImage> {
        static SharedLibrary library(kLibrary);
        auto image = std::make_unique<SdlImage>();
        if (!library.find(image->loadJpeg, "IMG_LoadJPG_RW") ||
            !library.find(image->saveJpeg, "IMG_SaveJPG_RW") ||
            !library.find(image->savePng, "IMG_SavePNG_RW")) {
            QDLog::error("cannot load {}, so no JPEG picture is shown and none is saved: {}", kLibrary,
                         library.error());
            return nullptr;
        }
        return image;
    }();
    if (!loaded) {
        SDL_SetError("%s cannot be loaded", kLibrary);
    }
    return loaded.get();
}

u32 bigEndian(ByteView bytes) {
    u32 value = 0;
    for (const u8 byte : bytes) {
        value = value << 8 | byte;
    }
    return value;
}

std::optional<PixelRect> saneBounds(u32 width, u32 height) {
    if (width == 0 || height == 0 || width > kLongestSide || height > kLongestSide ||
        width * height > kMostPixels) {
        return std::nullopt;
    }
    return PixelRect{0, 0, static_cast<int>(width), static_cast<int>(height)};
}

/// Tables, the restart interval, comments and applications' data. Behind any other marker the decoder might
/// go on elsewhere than this walk does, and find a larger frame.
bool mayPrecedeFrame(u8 marker) {
    return marker == 0xC4 || marker == 0xDB || marker == 0xDD || marker == 0xFE || (marker & 0xF0) == 0xE0;
}

/// Walks a JPEG file's segments up to the one that starts the frame.
std::optional<PixelRect> jpegBounds(ByteView bytes) {
    if (bytes.size() < 2 || bigEndian(bytes.first(2)) != 0xFFD8) {
        return std::nullopt;
    }
    for (std::size_t at = 2; at + 9 <= bytes.size() && bytes[at] == 0xFF;
         at += 2 + bigEndian(bytes.subspan(at + 2, 2))) {
        const u8 marker = bytes[at + 1];
        if (marker >= 0xC0 && marker <= 0xC2) {
            return saneBounds(bigEndian(bytes.subspan(at + 7, 2)), bigEndian(bytes.subspan(at + 5, 2)));
        }
        if (!mayPrecedeFrame(marker)) {
            break;
        }
    }
    return std::nullopt;
}

/// Shares the image's pixels. SDL has no surface that is only read.
sdl::Surface surfaceOver(const Image& image) {
    return sdl::Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(image.pixels().data()),
                                                           image.width(), image.height(), 32,
                                                           image.width() * sizeof(Color), sdl::kPixelFormat));
}

void premultiply(std::span<Color> pixels, int width) {
    // SDL premultiplies only ARGB words, but all that it needs of them is the alpha in the top byte.
    const int pitch = width * static_cast<int>(sizeof(Color));
    const int height = static_cast<int>(pixels.size()) / width;
    SDL_PremultiplyAlpha(width, height, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch,
                         SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch);
}

void premultiply(Image& image) {
    premultiply(image.pixels(), image.width());
}

/// Straight into the image's own pixels, so that a large picture is held only once while it is decoded.
std::optional<Image> decodePng(ByteView bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    // The file's own format, in which a palette's transparency counts as alpha.
    const bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels().data(), image.width() * sizeof(Color),
                               nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    if (hasAlpha) {
        premultiply(image);
    }
    return image;
}

/// The rows of a PNG file, one after another, as 8-bit RGBA with straight alpha.
class PngRows {
public:
    explicit PngRows(ByteView bytes)
        : m_png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore)),
          m_info(m_png ? png_create_info_struct(m_png) : nullptr),
          m_bytes(bytes) {}
    ~PngRows() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    /// Reads up to the first row; false for a damaged or an interlaced file.
    bool start() {
        if (!m_info || setjmp(png_jmpbuf(m_png))) {
            return false;
        }
        png_set_read_fn(m_png, this, readBytes);
        png_read_info(m_png, m_info);
        if (png_get_interlace_type(m_png, m_info) != PNG_INTERLACE_NONE) {
            return false;
        }
        m_hasAlpha = (png_get_color_type(m_png, m_info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                     png_get_valid(m_png, m_info, PNG_INFO_tRNS) != 0;
        png_set_expand(m_png);
        png_set_strip_16(m_png);
        png_set_gray_to_rgb(m_png);
        png_set_add_alpha(m_png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(m_png, m_info);
        return png_get_rowbytes(m_png, m_info) == width() * sizeof(Color);
    }

    /// Whether any pixel may be less than opaque; known once started.
    bool hasAlpha() const { return m_hasAlpha; }
    int width() const { return static_cast<int>(png_get_image_width(m_png, m_info)); }
    int height() const { return static_cast<int>(png_get_image_height(m_png, m_info)); }

    /// The next row, of `width` pixels.
    bool read(std::span<Color> row) {
        if (setjmp(png_jmpbuf(m_png))) {
            return false;
        }
        png_read_row(m_png, reinterpret_cast<png_bytep>(row.data()), nullptr);
        return true;
    }

private:
    static void fail(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
    static void ignore(png_structp /*png*/, png_const_charp /*message*/) {}

    static void readBytes(png_structp png, png_bytep into, png_size_t length) {
        auto& rows = *static_cast<PngRows*>(png_get_io_ptr(png));
        if (length > rows.m_bytes.size() - rows.m_at) {
            png_error(png, "the file ends early");
        }
        std::memcpy(into, rows.m_bytes.data() + rows.m_at, length);
        rows.m_at += length;
    }

    png_structp m_png;
    png_infop m_info;
    ByteView m_bytes;
    std::size_t m_at = 0;
    bool m_hasAlpha = true;
};

/// Where a pixel of a side of `length` pixels that is scaled to `scaledLength` takes its colour from: the
/// centres of two pixels, and the weight of the second in 256ths.
struct Sample {
    int first = 0;
    int second = 0;
    u32 weight = 0;
};

std::vector<Sample> samples(int length, int scaledLength) {
    constexpr u32 kWhole = 256;
    std::vector<Sample> result(static_cast<std::size_t>(scaledLength));
    const double step = static_cast<double>(length) / scaledLength;
    for (int at = 0; at < scaledLength; ++at) {
        const double centre = std::clamp((at + 0.5) * step - 0.5, 0.0, length - 1.0);
        const int first = static_cast<int>(centre);
        result[at] = {first, std::min(first + 1, length - 1),
                      static_cast<u32>(std::lround((centre - first) * kWhole))};
    }
    return result;
}

/// Gives the rows of a picture one after another.
using ReadRow = std::function<bool(std::span<Color> row)>;

/// The rows of a picture halved as `Image::halved` halves it, from two rows of it read for each.
class HalvedRows {
public:
    HalvedRows(ReadRow source, int width, int height)
        : m_source(std::move(source)),
          m_width(width),
          m_height(height),
          m_upper(static_cast<std::size_t>(width)),
          m_lower(static_cast<std::size_t>(width)) {}

    int width() const { return (m_width + 1) / 2; }
    int height() const { return (m_height + 1) / 2; }

    bool read(std::span<Color> row) {
        const bool hasLower = 2 * m_rowsGiven + 1 < m_height;
        ++m_rowsGiven;
        if (!m_source(m_upper) || (hasLower && !m_source(m_lower))) {
            return false;
        }
        halvedRow(m_upper, hasLower ? m_lower : m_upper, row.first(width()));
        return true;
    }

private:
    ReadRow m_source;
    int m_width;
    int m_height;
    int m_rowsGiven = 0;
    std::vector<Color> m_upper;
    std::vector<Color> m_lower;
};

} // namespace

// The picture is halved as it is read while that leaves it at least as large as wanted; each row that comes
// out is then scaled across into one of two rows of sums, in 256ths, and each row of the result mixes the two
// that lie about it.
std::optional<Image> Image::decodeScaled(ByteView bytes, float factor) {
    constexpr u32 kWhole = 256;
    PngRows png(bytes);
    if (!pngBounds(bytes) || !png.start() || !(factor > 0 && factor <= 1)) {
        return std::nullopt;
    }
    int width = png.width();
    int height = png.height();
    ReadRow read = [&png](std::span<Color> row) {
        if (!png.read(row)) {
            return false;
        }
        if (png.hasAlpha()) {
            premultiply(row, static_cast<int>(row.size()));
        }
        return true;
    };
    std::vector<std::unique_ptr<HalvedRows>> halvings;
    for (; factor <= 0.5f; factor *= 2) {
        HalvedRows& halved =
            *halvings.emplace_back(std::make_unique<HalvedRows>(std::move(read), width, height));
        read = [&halved](std::span<Color> row) { return halved.read(row); };
        width = halved.width();
        height = halved.height();
    }

    const auto length = [factor](int side) { return static_cast<int>(std::ceil(factor * side)); };
    Image image(length(width), length(height));
    const std::vector<Sample> across = samples(width, image.width());
    const std::vector<Sample> down = samples(height, image.height());
    std::vector<Color> row(static_cast<std::size_t>(width));
    std::array<std::vector<std::array<u32, 4>>, 2> sums;
    sums.fill(std::vector<std::array<u32, 4>>(across.size()));
    int rowsRead = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (; rowsRead <= down[y].second; ++rowsRead) {
            if (!read(row)) {
                return std::nullopt;
            }
            auto& into = sums[rowsRead % 2];
            for (std::size_t x = 0; x < across.size(); ++x) {
                const auto [first, second, weight] = across[x];
                const Color left = row[first];
                const Color right = row[second];
                into[x] = {left.r * (kWhole - weight) + right.r * weight,
                           left.g * (kWhole - weight) + right.g * weight,
                           left.b * (kWhole - weight) + right.b * weight,
                           left.a * (kWhole - weight) + right.a * weight};
            }
        }
        const auto& upper = sums[down[y].first % 2];
        const auto& lower = sums[down[y].second % 2];
        const u32 weight = down[y].weight;
        for (int x = 0; x < image.width(); ++x) {
            const auto mix = [&](int channel) {
                constexpr u32 kHalf = kWhole * kWhole / 2;
                return static_cast<u8>(
                    (upper[x][channel] * (kWhole - weight) + lower[x][channel] * weight + kHalf) /
                    (kWhole * kWhole));
            };
            image.at(x, y) = {mix(0), mix(1), mix(2), mix(3)};
        }
    }
    return image;
}

Image sdl::toImage(SDL_Surface* surface) {
    // SDL converts the pixels of a palette only with the surface.
    Surface converted;
    if (surface && SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, kPixelFormat, 0));
        surface = converted.get();
    }
    if (!surface || surface->w == 0 || surface->h == 0) {
        return {};
    }
    Image image(surface->w, surface->h);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      kPixelFormat, image.pixels().data(), surface->w * sizeof(Color));
    premultiply(image);
    return image;
}

std::optional<PixelRect> Image::pngBounds(ByteView bytes) {
    // The signature, then the length and the name of the chunk that holds the size.
    constexpr std::array<u8, 16> kStart{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                        0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    constexpr std::size_t kWidthAt = kStart.size();
    if (bytes.size() < kWidthAt + 8 || !std::ranges::equal(bytes.first(kWidthAt), kStart)) {
        return std::nullopt;
    }
    return saneBounds(bigEndian(bytes.subspan(kWidthAt, 4)), bigEndian(bytes.subspan(kWidthAt + 4, 4)));
}

std::optional<Image> Image::decode(ByteView bytes) {
    if (!pngBounds(bytes) && !jpegBounds(bytes)) {
        return std::nullopt;
    }
    if (pngBounds(bytes)) {
        return decodePng(bytes);
    }
    const SdlImage* image = sdlImage();
    if (!image) {
        return std::nullopt;
    }
    const Stream source(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    const sdl::Surface surface(image->loadJpeg(source.get()));
    return surface ? std::optional(sdl::toImage(surface.get())) : std::nullopt;
}

Image scaled(const Image& image, float factor) {
    const auto length = [factor](int side) { return static_cast<int>(std::ceil(factor * side)); };
    Image result(length(image.width()), length(image.height()));
    SDL_SoftStretchLinear(surfaceOver(image).get(), nullptr, surfaceOver(result).get(), nullptr);
    return result;
}

bool Image::save(const std::string& path) const {
    const Image plain = unpremultiplied();
    const sdl::Surface surface = surfaceOver(plain);
    // Room for a picture that does not compress at all.
    Bytes file(2 * plain.pixels().size_bytes() + 4096);
    const Stream sink(SDL_RWFromMem(file.data(), static_cast<int>(file.size())));
    const SdlImage* image = sdlImage();
    const bool encoded =
        image && surface &&
        (path.ends_with(".jpg") ? image->saveJpeg(surface.get(), sink.get(), SDL_FALSE, kJpegQuality)
                                : image->savePng(surface.get(), sink.get(), SDL_FALSE)) == 0;
    if (!encoded) {
        QDLog::error("cannot save {}: {}", path, SDL_GetError());
        return false;
    }
    return Files::write(path, ByteView(file).first(SDL_RWtell(sink.get())));
}

} // namespace engine
