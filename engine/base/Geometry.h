/*
 * Value types for 2D layout: points, sizes, rectangles and affine maps, passed by value and
 * without shared state. Anchor fractions go through the `at` methods to become points, and a
 * rectangle counts as empty by the same test as its size, on which the area and the union rely.
 * Transforms compose with `*` and are applied by calling them.
 */
#pragma once

#include <algorithm>
#include <cmath>

/// All lengths are design units. The origin is at the bottom left and y points up.
namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;

    float length() const { return std::hypot(x, y); }
};

/// Anchor points, as fractions of a node's size.
namespace anchor {
inline constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
inline constexpr Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
} // namespace anchor

struct Size {
    float width = 0;
    float height = 0;

    friend constexpr bool operator==(Size, Size) = default;

    // A negative extent counts as empty too, as when a rectangle is shrunk by more than its size.
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr Vec2 at(Vec2 fraction) const { return {width * fraction.x, height * fraction.y}; }
    constexpr Vec2 center() const { return at(anchor::kCenter); }
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    friend constexpr bool operator==(Rect, Rect) = default;

    static constexpr Rect of(Size size) { return {0, 0, size.width, size.height}; }

    constexpr Vec2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr float right() const { return x + width; }
    constexpr float top() const { return y + height; }
    // For {10, 20, 100, 50}, the centre fraction gives (60, 45). Fractions outside 0 to 1 give
    // points outside the rectangle.
    constexpr Vec2 at(Vec2 fraction) const { return origin() + size().at(fraction); }
    constexpr Vec2 center() const { return at(anchor::kCenter); }

    // All four edges belong to the rectangle, so a point on the border shared by two neighbours
    // lies in both.
    constexpr bool contains(Vec2 point) const {
        return point.x >= x && point.x <= right() && point.y >= y && point.y <= top();
    }

    // The margin is added on each side, so the centre stays put; a negative margin shrinks the
    // rectangle.
    constexpr Rect grownBy(float margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }

    constexpr bool isEmpty() const { return size().isEmpty(); }
    // Without the test for emptiness, two negative extents would multiply to a positive area.
    constexpr float area() const { return isEmpty() ? 0 : width * height; }

    /// The smallest rectangle around both. An empty one adds nothing.
    constexpr Rect united(Rect other) const {
        // An empty rectangle must not take part in the minimum and maximum below, since its
        // position would stretch the result.
        if (other.isEmpty() || isEmpty()) {
            return isEmpty() ? other : *this;
        }
        const float left = std::min(x, other.x);
        const float bottom = std::min(y, other.y);
        return {left, bottom, std::max(right(), other.right()) - left, std::max(top(), other.top()) - bottom};
    }

    // Rectangles that don't overlap give an extent of zero, never a negative one: {0, 0, 2, 2} and
    // {5, 0, 1, 1} give {5, 0, 0, 1}, which is empty.
    constexpr Rect intersection(Rect other) const {
        const float left = std::max(x, other.x);
        const float bottom = std::max(y, other.y);
        return {left, bottom, std::max(std::min(right(), other.right()) - left, 0.0f),
                std::max(std::min(top(), other.top()) - bottom, 0.0f)};
    }
};

/// An affine map: a point (x, y) goes to `origin + xAxis * x + yAxis * y`.
struct Transform {
    // The defaults make the identity map.
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    constexpr Vec2 operator()(Vec2 point) const {
        return {origin.x + xAxis.x * point.x + yAxis.x * point.y,
                origin.y + xAxis.y * point.x + yAxis.y * point.y};
    }

    /// The smallest upright rectangle around the mapped one.
    Rect operator()(Rect rect) const;

    /// The map that applies `inner` first.
    constexpr Transform operator*(const Transform& inner) const {
        // The inner axes are directions, so only this map's axes act on them; the inner origin is
        // a point and takes the whole map, with its shift.
        return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
                (*this)(inner.origin)};
    }

    Transform inverse() const;
};

} // namespace engine
