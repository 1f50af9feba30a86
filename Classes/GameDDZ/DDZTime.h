#pragma once

#include "engine/scene/Label.h"
#include "protocol/landlord/Cards.h"

namespace DDZ {

/// The turn clock: the seconds left, and an arrow for each view seat.
class CDDZTime : public engine::Node {
public:
    bool init() override;

    /// A seat that does not exist is ignored.
    void SetDirection(u16 view, bool show);
    void SetTimerNum(u32 seconds, u16 view, bool show);
    void SetTimerVisible(bool visible) { setVisible(visible); }

    /// Shows 0 and points at nobody.
    void Clear();

private:
    engine::DigitLabel* m_seconds = nullptr;
    PerChair<engine::Node*> m_arrows{};
};

} // namespace DDZ
