#pragma once

#include "Classes/Mahjong/Tiles/Direction.h"
#include "engine/scene/Label.h"

namespace Mahjong {

/// The side on which a view seat sits. A table of three has nobody at the top.
constexpr enDirection SideOf(u16 view, u16 seats) {
    return static_cast<enDirection>(view + (static_cast<int>(enDirection::Left) + 1 - seats));
}

/// The turn clock: a light for each view seat, and the seconds. It shows only what it is told.
class CTimeLayer : public engine::Node {
public:
    explicit CTimeLayer(u16 seats) : m_seats(seats) {}

    bool init() override;

    /// The other lights stay as they are, and a view seat that does not exist changes nothing.
    void SetDirection(u16 view, bool lit);
    void SetTimerNum(u8 seconds, u16 view, bool lit);
    void SetTimerVisible(bool visible) { setVisible(visible); }

    /// Shows 0 and no light.
    void Clear();

private:
    u16 m_seats;
    engine::Node* m_pImgBei = nullptr;
    engine::Node* m_pImgDong = nullptr;
    engine::Node* m_pImgNan = nullptr;
    engine::Node* m_pImgXi = nullptr;
    engine::DigitLabel* m_pAtlasTimeNum = nullptr;
};

} // namespace Mahjong
