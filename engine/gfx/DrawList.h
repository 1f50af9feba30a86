#pragma once

#include "engine/gfx/Texture.h"

namespace engine {

/// Everything that one frame draws, as triangles in painting order. Its buffers are reused from frame to
/// frame.
class DrawList {
public:
    struct Vertex {
        Vec2 position; ///< In pixels from the top left.
        Color color;   ///< Premultiplied.
        Vec2 uv;       ///< From the texture's top left.
    };

    /// Triangles that share their texture and their clip area.
    struct Batch {
        const Texture* texture = nullptr; ///< Null for plain colour. Valid until the frame ends.
        u64 textureId = 0;
        Rect clip;   ///< In pixels from the top left.
        Rect bounds; ///< The whole pixels that its triangles may touch, within the clip.
        int firstVertex = 0;
        int firstIndex = 0;
        int vertexCount = 0;
        int indexCount = 0; ///< The indices count from the batch's first vertex.
        int firstShape = 0;
        int shapeCount = 0;

        friend bool operator==(const Batch&, const Batch&) = default;
    };

    /// A polygon as it was added: the unit in which two lists are compared.
    struct Shape {
        u64 textureId = 0;
        Rect clip;
        Rect bounds; ///< As the batch's.
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0; ///< Among the batch's.
        int indexCount = 0;
    };

    /// Empties the list for a screen of `pixels` that shows an area of `units`.
    void begin(Size units, Size pixels);

    /// Maps units to pixels. The transforms given to the calls below include it.
    Transform screenTransform() const;
    Vec2 pixelScale() const { return m_pixelScale; }
    Size pixels() const { return m_pixels; }

    Rect clip() const { return m_clip; }
    void setClip(Rect pixels) { m_clip = pixels; }

    /// Adds a convex polygon.
    void addFan(const Texture* texture, std::span<const Vertex> corners);

    std::span<const Vertex> vertices() const { return m_vertices; }
    std::span<const int> indices() const { return m_indices; }
    std::span<const Batch> batches() const { return m_batches; }
    std::span<const Shape> shapes() const { return m_shapes; }

    /// Whether both lists would give the same pixels.
    bool looksLike(const DrawList& other) const;

    /// How a list differs from the one drawn before it.
    struct Change {
        Rect area;         ///< The whole pixels outside which both give the same picture; empty for none.
        int sameFirst = 0; ///< The shapes that both begin with.
        int sameLast = 0;  ///< The shapes that both end with, unless they differ in size.
    };
    Change changeFrom(const DrawList& before) const;

private:
    bool isSame(const Shape& shape, const DrawList& other, const Shape& otherShape) const;

    Size m_pixels;
    Vec2 m_pixelScale;
    Rect m_clip;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Batch> m_batches;
    std::vector<Shape> m_shapes;
};

/// The widths of the borders that keep their size when a picture is stretched.
struct Insets {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    friend bool operator==(Insets, Insets) = default;
};

/// What a node draws with: its own coordinates, and the tint and opacity it has gathered from its ancestors.
class Painter {
public:
    Painter(DrawList& list, const Transform& toPixels, Color tint)
        : m_list(list), m_toPixels(toPixels), m_tint(tint) {}

    void fill(Rect area, Color color, Blend blend = Blend::Alpha) const;
    void picture(const Picture& picture, Rect area) const;
    void slicedPicture(const Picture& picture, Rect area, Insets borders) const;

    /// The part of the picture that a hand sweeps from twelve o'clock in `turns` (0 to 1) turns, clockwise
    /// when positive.
    void sector(const Picture& picture, Rect area, float turns) const;

    /// Draws a texture that rasterises to `pixelLength` pixels on the screen's pixel grid, so that it stays
    /// crisp.
    void crisp(const Texture& texture, Vec2 origin) const;

private:
    DrawList::Vertex vertex(const Picture& picture, Rect area, Vec2 fraction) const;

    DrawList& m_list;
    Transform m_toPixels;
    Color m_tint;
};

} // namespace engine
