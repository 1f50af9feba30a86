#pragma once

#include "Classes/Mahjong/Tiles/ImageCard.h"

namespace Mahjong {

struct RiverShape {
    std::size_t columns = 0;
    std::size_t rows = 0;
    /// How far in from the river's corner the first tile's centre lies, in tiles.
    float inset = 0;
};
inline constexpr RiverShape kFourSeatRiver{.columns = 10, .rows = 2, .inset = 0.5f};
inline constexpr RiverShape kThreeSeatRiver{.columns = 12, .rows = 3, .inset = 0.25f};

/// A seat's river: as many of its latest discards as fit. It is placed by its corner and scaled about its
/// middle; give it its direction and its tile scale before its first tile.
class DiscardCardControl : public CardRow {
public:
    explicit DiscardCardControl(const RiverShape& shape) : m_shape(shape) {}

    bool init() override;

    void SetDirection(enDirection direction);
    void SetCardScale(float scale) { m_fCardScale = scale; }

    /// Oldest first.
    void SetCardData(Tiles tiles);
    /// Returns where on the screen the tile lies.
    engine::Vec2 AddCardData(Tile tile);
    void EmptyCardData() { SetCardData({}); }

    /// Highlights the copies of `tile`; kNoTile clears.
    void SetCardColor(Tile tile);

    /// Shows or hides the arrow over the newest tile.
    void SetFlag(bool latest);

    engine::Vec2 GetCardPostion(std::size_t index) const;
    void RectifyControl();

private:
    RiverShape m_shape;
    enDirection m_Direction = enDirection::Top;
    float m_fCardScale = 1;
    engine::Sprite* m_pArrow = nullptr;
};

} // namespace Mahjong
