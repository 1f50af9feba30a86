/*
 * Displays a number of seconds and switches the arrows that point at the seats; it does not count
 * down by itself.
 */
#include "Classes/GameDDZ/DDZTime.h"

#include "engine/ui/Layout.h"

namespace DDZ {

bool CDDZTime::init() {
    setSize(addChild(engine::loadLayout("DDZ/layout/TimeLayer.csb"))->size());
    if (!bind(m_seconds, "Label_Num") || !bind(m_arrows[0], "Img_Dir0") || !bind(m_arrows[1], "Img_Dir1") ||
        !bind(m_arrows[2], "Img_Dir2")) {
        return false;
    }
    Clear();
    return true;
}

void CDDZTime::SetDirection(u16 view, bool show) {
    if (view < m_arrows.size()) {
        m_arrows[view]->setVisible(show);
    }
}

// Touches the arrow of this seat alone. When the turn moves on, the arrow of the seat before has
// to be switched off separately.
void CDDZTime::SetTimerNum(u32 seconds, u16 view, bool show) {
    m_seconds->setText(std::to_string(seconds));
    SetDirection(view, show);
}

void CDDZTime::Clear() {
    for (u16 view = 0; view < kSeatCount; ++view) {
        SetTimerNum(0, view, false);
    }
}

} // namespace DDZ
