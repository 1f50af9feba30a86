#pragma once

#include "Classes/Mahjong/Tiles/ImageCard.h"

namespace Mahjong {

/// One meld. A kong's fourth tile lies on the middle one. Give it its scale, then its direction, then its
/// tiles.
class WeaveCardItem : public engine::Panel {
public:
    void SetCardScale(float scale) { m_fCardScale = scale; }
    void SetDirection(enDirection direction);

    /// Whether the tiles lie face up; and whether the fourth does even when the others do not.
    void SetDisplay(bool display) { m_bDisplay = display; }
    void SetDisplayOne(bool display) { m_bDisplayOne = display; }

    /// Adds to the tiles that it holds.
    void SetCardData(Tiles tiles);
    void SetEmpty();
    std::span<ImageCard* const> Cards() const { return m_vCardImage; }

    /// Highlights the copies of `tile`; kNoTile clears.
    void SetCardColor(Tile tile);

    engine::Vec2 GetCardPostion(std::size_t index) const;
    void RectifyControl();

private:
    enDirection m_Direction = enDirection::Top;
    QDFixedList<ImageCard*, kCopies> m_vCardImage;
    float m_fCardScale = 1;
    bool m_bDisplay = true;
    bool m_bDisplayOne = true;
};

/// A seat's row of melds, anchored at its bottom left corner until told otherwise. Its direction and its tile
/// scale hold for the melds that are added later.
class WeaveCardControl : public engine::Panel {
public:
    void SetDirection(enDirection direction) { m_Direction = direction; }
    void SetCardScale(float scale) { m_fCardScale = scale; }

    /// Without `display` the meld is a concealed kong.
    void AddWeaveCardItem(Tiles tiles, bool display);
    /// Replaces the tiles of one meld, if the row has that many.
    void RefreshItem(std::size_t index, Tiles tiles);
    void EmptyCardItem();
    std::span<WeaveCardItem* const> Items() const { return m_vWeaveItem; }

    /// Highlights the copies of `tile`; kNoTile clears.
    void SetCardColor(Tile tile);

    /// A row has no tiles of its own.
    engine::Vec2 GetCardPostion(std::size_t /*index*/) const { return {}; }
    void RectifyControl();

private:
    enDirection m_Direction = enDirection::Top;
    QDFixedList<WeaveCardItem*, kMaxMelds + 1> m_vWeaveItem;
    float m_fCardScale = 1;
};

} // namespace Mahjong
