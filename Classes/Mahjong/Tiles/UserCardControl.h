#pragma once

#include "Classes/Mahjong/Tiles/ImageCard.h"

namespace Mahjong {

/// Another seat's hand, seen from behind. It draws nothing at the bottom, where the own hand stands.
class UserCardControl : public CardRow {
public:
    bool init() override;

    void SetDirection(enDirection direction) { m_Direction = direction; }

    /// With `currentCard` the last tile stands apart. Those of `faces` that are not kNoTile lie open.
    void SetCardData(std::size_t count, bool currentCard, Tiles faces = {});

    /// Lays the hand face down behind the winning tile, which `count` includes, until `ResetControl`.
    void SetChiHuView(std::size_t count, Tile winTile);
    void ResetControl() { m_bChiHuView = false; }

    void RectifyControl();

private:
    bool Use(std::size_t count);

    enDirection m_Direction = enDirection::Top;
    bool m_bCurrentCard = false;
    bool m_bChiHuView = false;
};

} // namespace Mahjong
