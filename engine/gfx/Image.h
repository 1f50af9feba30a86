#pragma once

#include "engine/gfx/Color.h"

#include <optional>
#include <string>

namespace engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    PixelRect intersection(PixelRect other) const;
};

/// Pixels in memory: premultiplied, row by row from the top left.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = kTransparent);

    /// Reads a PNG or JPEG file's bytes; empty when they are neither, or the picture is absurdly large.
    static std::optional<Image> decode(ByteView bytes);

    /// A PNG file's picture at `factor` (above 0, at most 1) times its size, as halving it down to no less
    /// than that and then `scaled` would give it, read a row at a time so that the picture is never held
    /// whole. Empty as `decode`, and for an interlaced file.
    static std::optional<Image> decodeScaled(ByteView bytes, float factor);

    /// The size of a PNG file's picture, without decoding it.
    static std::optional<PixelRect> pngBounds(ByteView bytes);

    /// Writes a JPEG when the path ends in ".jpg", else a PNG.
    bool save(const std::string& path) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    PixelRect bounds() const { return {0, 0, m_width, m_height}; }
    Color& at(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    Color at(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    std::span<Color> pixels() { return m_pixels; }
    std::span<const Color> pixels() const { return m_pixels; }

    /// Lays a colour that is not premultiplied over an area.
    void fill(PixelRect area, Color color);

    /// Lays `source`, filtered through `tint`, over this image with its top left corner at (x, y).
    void draw(const Image& source, int x, int y, Color tint = kWhite);

    Image halved() const;

    /// The same pixels with their alpha divided out, as files and simple renderers want them.
    Image unpremultiplied() const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

} // namespace engine
