#pragma once

#include "QDCore/QDTypes.h"
#include "engine/base/Geometry.h"

#include <array>

namespace Mahjong {

/// The side of the table that a widget is drawn for. The own seat is at the bottom.
enum class enDirection : u8 { Top, Right, Bottom, Left };

/// A value for each side of the table.
template <typename Value>
struct PerSide {
    Value top{};
    Value right{};
    Value bottom{};
    Value left{};

    constexpr const Value& operator[](enDirection side) const {
        return *std::array{&top, &right, &bottom, &left}[static_cast<std::size_t>(side)];
    }

    constexpr PerSide WithBottom(Value other) const { return {top, right, other, left}; }
};

constexpr bool IsSideways(enDirection side) {
    return side == enDirection::Right || side == enDirection::Left;
}

/// The box of a row that runs along that side.
constexpr engine::Size RowSize(enDirection side, float length, float depth) {
    return IsSideways(side) ? engine::Size{depth, length} : engine::Size{length, depth};
}

/// A point in a row's box. `along` counts from the end at its player's left hand, `across` from the box's
/// left or lower edge.
constexpr engine::Vec2 RowPoint(enDirection side, engine::Size box, float along, float across) {
    return PerSide<engine::Vec2>{
        {box.width - along, across}, {across, along}, {along, across}, {across, box.height - along}}[side];
}

/// The unit vector from each side to the middle of the table.
inline constexpr PerSide<engine::Vec2> kInwards{{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

} // namespace Mahjong
