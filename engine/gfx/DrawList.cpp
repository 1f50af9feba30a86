#include "engine/gfx/DrawList.h"

#include <array>
#include <cstring>
#include <numbers>

namespace engine {
namespace {

/// From the top left: only a quad that is split along this diagonal does the software renderer copy as a
/// rectangle, and its large triangles come out garbled.
constexpr std::array kCorners{anchor::kTopLeft, anchor::kBottomLeft, anchor::kBottomRight, anchor::kTopRight};

/// Where a ray from the middle of the unit square leaves it, `turns` clockwise from twelve o'clock.
Vec2 edgePoint(float turns) {
    const float angle = turns * 2 * std::numbers::pi_v<float>;
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    return anchor::kCenter + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
}

/// The four lines that cut a length of `total` into two borders and a middle. Borders that do not fit shrink.
std::array<float, 4> cuts(float total, float first, float last) {
    const float shrink = first + last > total ? total / (first + last) : 1;
    return {0, first * shrink, total - last * shrink, total};
}

} // namespace

void DrawList::begin(Size units, Size pixels) {
    m_pixels = pixels;
    m_pixelScale = {pixels.width / units.width, pixels.height / units.height};
    m_clip = Rect::of(pixels);
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

Transform DrawList::screenTransform() const {
    return {{m_pixelScale.x, 0}, {0, -m_pixelScale.y}, {0, m_pixels.height}};
}

void DrawList::addFan(const Texture* texture, std::span<const Vertex> corners) {
    const u64 textureId = texture ? texture->id() : 0;
    if (m_batches.empty() || m_batches.back().textureId != textureId || m_batches.back().clip != m_clip) {
        m_batches.push_back({texture, textureId, m_clip, static_cast<int>(m_vertices.size()),
                             static_cast<int>(m_indices.size())});
    }
    Batch& batch = m_batches.back();
    const int hub = batch.vertexCount;
    m_vertices.insert(m_vertices.end(), corners.begin(), corners.end());
    batch.vertexCount += static_cast<int>(corners.size());
    for (int corner = hub + 2; corner < batch.vertexCount; ++corner) {
        m_indices.insert(m_indices.end(), {hub, corner - 1, corner});
        batch.indexCount += 3;
    }
}

bool DrawList::looksLike(const DrawList& other) const {
    return m_pixels == other.m_pixels && m_batches == other.m_batches &&
           m_vertices.size() == other.m_vertices.size() &&
           (m_vertices.empty() ||
            std::memcmp(m_vertices.data(), other.m_vertices.data(), vertices().size_bytes()) == 0);
}

DrawList::Vertex Painter::vertex(const Picture& picture, Rect area, Vec2 fraction) const {
    const Vec2 uv = picture.area.at(fraction);
    return {m_toPixels(area.at(fraction)), m_tint.premultiplied(), {uv.x, 1 - uv.y}};
}

void Painter::fill(Rect area, Color color, Blend blend) const {
    color = (blend == Blend::Alpha ? color.premultiplied() : color) * m_tint.premultiplied();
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
    std::array<DrawList::Vertex, 7> fan{vertex(picture, area, anchor::kCenter),
                                        vertex(picture, area, anchor::kTop)};
    std::size_t count = 2;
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
    const Rect area{origin.x, origin.y + texture.size().height - covered.height, covered.width,
                    covered.height};

    const Vec2 topLeft = m_toPixels(area.at(anchor::kTopLeft));
    const Vec2 toGrid = Vec2{std::round(topLeft.x), std::round(topLeft.y)} - topLeft;
    std::array<DrawList::Vertex, 4> quad;
    std::ranges::transform(kCorners, quad.begin(), [&](Vec2 corner) {
        return DrawList::Vertex{
            m_toPixels(area.at(corner)) + toGrid, m_tint.premultiplied(), {corner.x, 1 - corner.y}};
    });
    m_list.addFan(&texture, quad);
}

} // namespace engine
