#include "QDCore/QDLog.h"
#include "engine/backend/Sdl.h"
#include "engine/gfx/Scaling.h"
#include "engine/storage/Files.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

using Stream = sdl::Owned<SDL_RWops, SDL_RWclose>;

constexpr u32 kLongestSide = 8192;
constexpr u32 kMostPixels = 4096 * 4096;
constexpr int kJpegQuality = 90;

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

void premultiply(Image& image) {
    // SDL premultiplies only ARGB words, but all that it needs of them is the alpha in the top byte.
    const int pitch = image.width() * static_cast<int>(sizeof(Color));
    SDL_PremultiplyAlpha(image.width(), image.height(), SDL_PIXELFORMAT_ARGB8888, image.pixels().data(),
                         pitch, SDL_PIXELFORMAT_ARGB8888, image.pixels().data(), pitch);
}

/// Straight into the image's own pixels, so that a large picture is held only once while it is decoded.
std::optional<Image> decodePng(ByteView bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels().data(), image.width() * sizeof(Color),
                               nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    premultiply(image);
    return image;
}

} // namespace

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
    const Stream source(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    const sdl::Surface surface(IMG_LoadJPG_RW(source.get()));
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
    const bool encoded = surface && (path.ends_with(".jpg")
                                         ? IMG_SaveJPG_RW(surface.get(), sink.get(), SDL_FALSE, kJpegQuality)
                                         : IMG_SavePNG_RW(surface.get(), sink.get(), SDL_FALSE)) == 0;
    if (!encoded) {
        QDLog::error("cannot save {}: {}", path, SDL_GetError());
        return false;
    }
    return Files::write(path, ByteView(file).first(SDL_RWtell(sink.get())));
}

} // namespace engine
