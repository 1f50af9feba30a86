/*
 * Collects a frame's polygons as triangle fans, grouped into batches, and works out which pixels
 * differ between two such lists. The Painter methods turn colours and pictures in a node's own
 * coordinates into pixel vertices, and whatever they draw ends in addFan, which extends the last
 * batch or starts another. Call begin before anything else, since it sets the scale and the clip
 * that the rest rely on. changeFrom reads the earlier list's shapes and vertices, so that list
 * must still hold its frame.
 */
#include "engine/gfx/DrawList.h"

#include <array>
#include <cstring>
#include <numbers>
#include <optional>

namespace engine {
namespace {

/// From the top left: only a quad that is split along this diagonal does the software renderer copy as a
/// rectangle, and its large triangles come out garbled.
constexpr std::array kCorners{anchor::kTopLeft, anchor::kBottomLeft, anchor::kBottomRight, anchor::kTopRight};

/// Where a ray from the middle of the unit square leaves it, `turns` clockwise from twelve o'clock.
Vec2 edgePoint(float turns) {
    const float angle = turns * 2 * std::numbers::pi_v<float>;
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    // Dividing by the larger component stretches the direction until it meets a side: an eighth of
    // a turn points to (0.707, 0.707), which becomes the corner (1, 1).
    return anchor::kCenter + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
}

/// The four lines that cut a length of `total` into two borders and a middle. Borders that do not fit shrink.
std::array<float, 4> cuts(float total, float first, float last) {
    // Borders of 8 and 12 in a length of 10 are halved, which gives 0, 4, 4, 10: the middle
    // vanishes, and the cuts do not cross.
    const float shrink = first + last > total ? total / (first + last) : 1;
    return {0, first * shrink, total - last * shrink, total};
}

/// The whole pixels of `clip` that the polygon's pixel centres may lie in.
Rect pixelBounds(std::span<const DrawList::Vertex> corners, Rect clip) {
    // There must be at least one corner.
    Vec2 low = corners.front().position;
    Vec2 high = low;
    for (const DrawList::Vertex& corner : corners) {
        low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y)};
        high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y)};
    }
    const Rect area = Rect{low.x, low.y, high.x - low.x, high.y - low.y}.intersection(clip);
    if (area.isEmpty()) {
        return {};
    }
    // Rounds outwards, so that a partly covered pixel counts: 1.2 to 3.5 becomes 1 to 4. Since y
    // runs downwards in pixels, top() is here the lower edge on the screen.
    const float left = std::floor(area.x);
    const float top = std::floor(area.y);
    return {left, top, std::ceil(area.right()) - left, std::ceil(area.top()) - top};
}

/// How far ahead two lists are searched for the next shape that they share again.
constexpr std::size_t kLookahead = 8;

} // namespace

void DrawList::begin(Size units, Size pixels) {
    m_pixels = pixels;
    m_pixelScale = {pixels.width / units.width, pixels.height / units.height};
    m_clip = Rect::of(pixels);
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
    m_shapes.clear();
}

Transform DrawList::screenTransform() const {
    // Units run upwards and pixels downwards, so y is negated and moved by the screen's height: y
    // = 0 lands on the bottom edge.
    return {{m_pixelScale.x, 0}, {0, -m_pixelScale.y}, {0, m_pixels.height}};
}

void DrawList::addFan(const Texture* texture, std::span<const Vertex> corners) {
    const u64 textureId = texture ? texture->id() : 0;
    // Only the last batch may grow. Joining an earlier one would paint the polygon beneath what
    // was added in between.
    if (m_batches.empty() || m_batches.back().textureId != textureId || m_batches.back().clip != m_clip) {
        m_batches.push_back({.texture = texture,
                             .textureId = textureId,
                             .clip = m_clip,
                             .firstVertex = static_cast<int>(m_vertices.size()),
                             .firstIndex = static_cast<int>(m_indices.size()),
                             .firstShape = static_cast<int>(m_shapes.size())});
    }
    Batch& batch = m_batches.back();
    const Rect bounds = pixelBounds(corners, m_clip);
    const int hub = batch.vertexCount;
    const auto count = static_cast<int>(corners.size());
    // The sizes so far are the shape's offsets, so this comes before the vertices are appended and
    // the batch's counts grow. A fan of n corners has n - 2 triangles, hence 6 indices for a quad.
    m_shapes.push_back({textureId, m_clip, bounds, static_cast<int>(m_vertices.size()), count,
                        batch.indexCount, 3 * (count - 2)});
    batch.bounds = batch.bounds.united(bounds);
    ++batch.shapeCount;
    m_vertices.insert(m_vertices.end(), corners.begin(), corners.end());
    batch.vertexCount += count;
    // Each triangle joins the fan's first corner to two neighbours: a quad added to a batch of 4
    // vertices gives 4, 5, 6 and 4, 6, 7.
    for (int corner = hub + 2; corner < batch.vertexCount; ++corner) {
        m_indices.insert(m_indices.end(), {hub, corner - 1, corner});
        batch.indexCount += 3;
    }
}

bool DrawList::looksLike(const DrawList& other) const {
    // The sizes are compared before the bytes, so memcmp stays within both lists, and empty lists,
    // whose data may be null, do not reach it. Comparing bytes makes 0 and -0 differ.
    return m_pixels == other.m_pixels && m_batches == other.m_batches &&
           m_vertices.size() == other.m_vertices.size() &&
           (m_vertices.empty() ||
            std::memcmp(m_vertices.data(), other.m_vertices.data(), vertices().size_bytes()) == 0);
}

bool DrawList::isSame(const Shape& shape, const DrawList& other, const Shape& otherShape) const {
    // Where the vertices lie in each list does not count, so a shape is still recognised after
    // others were added or removed before it.
    return shape.textureId == otherShape.textureId && shape.vertexCount == otherShape.vertexCount &&
           shape.clip == otherShape.clip &&
           std::memcmp(&m_vertices[shape.firstVertex], &other.m_vertices[otherShape.firstVertex],
                       shape.vertexCount * sizeof(Vertex)) == 0;
}

// The shapes that are the same in both, in the same order, give the same pixels wherever no other shape of
// either list touches; the area is what those others touch.
DrawList::Change DrawList::changeFrom(const DrawList& before) const {
    // At another size or scale nothing can be kept: the whole screen has changed, and both counts
    // stay 0.
    if (m_pixels != before.m_pixels || m_pixelScale != before.m_pixelScale) {
        return {.area = Rect::of(m_pixels)};
    }
    Change change;
    std::span<const Shape> now = m_shapes;
    std::span<const Shape> then = before.m_shapes;
    // The common end is taken off before the common beginning, and a shape taken off is not
    // counted again. If the old list is A and the new one A, A, then sameLast is 1, sameFirst is
    // 0, and the other A counts as changed.
    while (!now.empty() && !then.empty() && isSame(now.back(), before, then.back())) {
        now = now.first(now.size() - 1);
        then = then.first(then.size() - 1);
        ++change.sameLast;
    }
    while (!now.empty() && !then.empty() && isSame(now.front(), before, then.front())) {
        now = now.subspan(1);
        then = then.subspan(1);
        ++change.sameFirst;
    }

    const auto add = [&change](std::span<const Shape> shapes) {
        for (const Shape& shape : shapes) {
            change.area = change.area.united(shape.bounds);
        }
    };
    // Where the two part, the nearest pair of shapes that are the same again.
    const auto rejoin = [&]() -> std::optional<std::pair<std::size_t, std::size_t>> {
        // Pairs are tried by the total number of shapes skipped, from 1 because the front pair is
        // known to differ, so that few shapes are marked as changed. With X, C now and C, D
        // before, skipping X alone brings both lists to C; D is then left over and is added at the
        // end.
        for (std::size_t skipped = 1; skipped <= 2 * kLookahead; ++skipped) {
            for (std::size_t skippedNow = 0; skippedNow <= skipped; ++skippedNow) {
                const std::size_t skippedThen = skipped - skippedNow;
                if (skippedNow < now.size() && skippedThen < then.size() && skippedNow <= kLookahead &&
                    skippedThen <= kLookahead && isSame(now[skippedNow], before, then[skippedThen])) {
                    return std::pair(skippedNow, skippedThen);
                }
            }
        }
        return std::nullopt;
    };
    while (!now.empty() && !then.empty()) {
        if (isSame(now.front(), before, then.front())) {
            now = now.subspan(1);
            then = then.subspan(1);
        } else if (const auto skips = rejoin()) {
            add(now.first(skips->first));
            add(then.first(skips->second));
            now = now.subspan(skips->first);
            then = then.subspan(skips->second);
        } else {
            // Without a match within reach, all the remaining shapes count as changed. That can
            // make the area larger than needed, but not too small.
            break;
        }
    }
    add(now);
    // Shapes that are gone count too, because what they covered must be painted again.
    add(then);
    return change;
}

DrawList::Vertex Painter::vertex(const Picture& picture, Rect area, Vec2 fraction) const {
    const Vec2 uv = picture.area.at(fraction);
    // A picture's area is measured upwards and a vertex's uv downwards, hence 1 - y.
    return {m_toPixels(area.at(fraction)), m_tint.premultiplied(), {uv.x, 1 - uv.y}};
}

void Painter::fill(Rect area, Color color, Blend blend) const {
    color = (blend == Blend::Alpha ? color.premultiplied() : color) * m_tint.premultiplied();
    // A premultiplied colour with alpha 0 still adds its light to what is behind it, so only a
    // colour with all four channels at 0 can be skipped.
    if (color == kTransparent) {
        return;
    }
    std::array<DrawList::Vertex, 4> quad;
    std::ranges::transform(kCorners, quad.begin(), [&](Vec2 corner) {
        return DrawList::Vertex{m_toPixels(area.at(corner)), color};
    });
    m_list.addFan(nullptr, quad);
}

void Painter::picture(const Picture& picture, Rect area) const {
    if (!picture || area.size().isEmpty()) {
        return;
    }
    std::array<DrawList::Vertex, 4> quad;
    std::ranges::transform(kCorners, quad.begin(),
                           [&](Vec2 corner) { return vertex(picture, area, corner); });
    m_list.addFan(picture.texture.get(), quad);
}

void Painter::slicedPicture(const Picture& source, Rect area, Insets borders) const {
    if (!source || borders == Insets()) {
        picture(source, area);
        return;
    }
    // The borders are equally wide in the picture and on the target, and only the middle
    // stretches: a width of 30 with borders of 10, drawn 100 wide, maps 0, 10, 20, 30 to 0, 10,
    // 90, 100. Row 0 is the bottom one.
    const auto fromX = cuts(source.size.width, borders.left, borders.right);
    const auto fromY = cuts(source.size.height, borders.bottom, borders.top);
    const auto toX = cuts(area.width, borders.left, borders.right);
    const auto toY = cuts(area.height, borders.bottom, borders.top);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const auto cell = [&](const auto& xs, const auto& ys, Vec2 origin) {
                return Rect{origin.x + xs[column], origin.y + ys[row], xs[column + 1] - xs[column],
                            ys[row + 1] - ys[row]};
            };
            picture(source.part(cell(fromX, fromY, {})), cell(toX, toY, area.origin()));
        }
    }
}

void Painter::sector(const Picture& picture, Rect area, float turns) const {
    if (!picture || turns == 0) {
        return;
    }
    // The centre must come first: addFan spreads the triangles from it, which stays right beyond
    // half a turn, where the outline is no longer convex. Seven places hold the centre, the top,
    // up to four corners and the end.
    std::array<DrawList::Vertex, 7> fan{vertex(picture, area, anchor::kCenter),
                                        vertex(picture, area, anchor::kTop)};
    std::size_t count = 2;
    // The square's corners lie at 0.125, 0.375, 0.625 and 0.875 turns. Half a turn passes two of
    // them, so its fan has 5 vertices. The limit of 1 keeps the corners to four, and copysign
    // sends a negative turn the other way round.
    for (float corner = 0.125f; corner < std::min(std::abs(turns), 1.0f); corner += 0.25f) {
        fan[count++] = vertex(picture, area, edgePoint(std::copysign(corner, turns)));
    }
    fan[count++] = vertex(picture, area, edgePoint(turns));
    m_list.addFan(picture.texture.get(), std::span(fan).first(count));
}

void Painter::crisp(const Texture& texture, Vec2 origin) const {
    const Vec2 scale = m_list.pixelScale();
    const Size covered{pixelLength(texture.size().width, scale.x) / scale.x,
                       pixelLength(texture.size().height, scale.y) / scale.y};
    // The height may change when it is fitted to whole pixels; moving y by the difference keeps
    // the top edge in place.
    const Rect area{origin.x, origin.y + texture.size().height - covered.height, covered.width,
                    covered.height};

    const Vec2 topLeft = m_toPixels(area.at(anchor::kTopLeft));
    // All corners move by the same offset, so the size stays whole: a top left at (10.3, 20.6)
    // moves by (-0.3, 0.4) to (10, 21).
    const Vec2 toGrid = Vec2{std::round(topLeft.x), std::round(topLeft.y)} - topLeft;
    std::array<DrawList::Vertex, 4> quad;
    std::ranges::transform(kCorners, quad.begin(), [&](Vec2 corner) {
        return DrawList::Vertex{
            m_toPixels(area.at(corner)) + toGrid, m_tint.premultiplied(), {corner.x, 1 - corner.y}};
    });
    m_list.addFan(&texture, quad);
}

} // namespace engine
