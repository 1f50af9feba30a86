#pragma once

#include "Classes/Mahjong/Tiles/ImageCard.h"

namespace Mahjong {

/// A hand that lies open. It is anchored at its centre until told otherwise.
class TableCardControl : public CardRow {
public:
    bool init() override;

    void SetDirection(enDirection direction) { m_Direction = direction; }

    /// With `huCard` the last tile is pushed towards the middle of the table.
    void SetCardData(Tiles tiles, bool huCard);
    void EmptyCardData();

    void RectifyControl();

private:
    enDirection m_Direction = enDirection::Top;
    bool m_bHuCard = false;
};

} // namespace Mahjong
