#include "Classes/Mahjong/View/TimeLayer.h"

#include "engine/ui/Layout.h"

namespace Mahjong {

bool CTimeLayer::init() {
    setSize(addChild(engine::loadLayout("GameZIRE/layout/TimeLayer.csb"))->size());
    if (!(bind(m_lights.top, "Img_bei") && bind(m_lights.right, "Img_dong") &&
          bind(m_lights.bottom, "Img_nan") && bind(m_lights.left, "Img_xi") &&
          bind(m_pAtlasTimeNum, "Atlas_TimeNum"))) {
        return false;
    }
    m_lights.top->setVisible(false);
    Clear();
    return true;
}

void CTimeLayer::SetDirection(u16 view, bool lit) {
    if (view < m_seats) {
        m_lights[SideOf(view, m_seats)]->setVisible(lit);
    }
}

void CTimeLayer::SetTimerNum(u8 seconds, u16 view, bool lit) {
    m_pAtlasTimeNum->setText(std::to_string(seconds));
    SetDirection(view, lit);
}

void CTimeLayer::Clear() {
    for (u16 view = 0; view < m_seats; ++view) {
        SetTimerNum(0, view, false);
    }
}

} // namespace Mahjong
