/*
 * Maps rectangles through affine transforms and inverts those transforms.
 */
#include "engine/base/Geometry.h"

namespace engine {

Rect Transform::operator()(Rect rect) const {
    const Vec2 corner = (*this)(rect.origin());
    const Vec2 across = xAxis * rect.width;
    const Vec2 up = yAxis * rect.height;
    // A mirrored axis gives a negative extent: width 10 with xAxis.x = -1 moves the left edge by
    // -10 and stays 10 wide.
    return {corner.x + std::min(across.x, 0.0f) + std::min(up.x, 0.0f),
            corner.y + std::min(across.y, 0.0f) + std::min(up.y, 0.0f), std::abs(across.x) + std::abs(up.x),
            std::abs(across.y) + std::abs(up.y)};
}

Transform Transform::inverse() const {
    // The axes must not be parallel, or the determinant is zero.
    const float factor = 1 / (xAxis.x * yAxis.y - xAxis.y * yAxis.x);
    Transform result{Vec2{yAxis.y, -xAxis.y} * factor, Vec2{-yAxis.x, xAxis.x} * factor};
    // The result's origin is still zero here, so this applies only the inverted axes to the old
    // origin.
    result.origin = result(origin) * -1;
    return result;
}

} // namespace engine
