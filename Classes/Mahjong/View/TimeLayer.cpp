/*
 * Drives the turn clock's digits and side lights, translating a view seat into a side through
 * SideOf. The widgets are bound in init, which must succeed before anything else is called.
 */
#include "Classes/Mahjong/View/TimeLayer.h"

#include "engine/ui/Layout.h"

namespace Mahjong {

bool CTimeLayer::init() {
    setSize(addChild(engine::loadLayout("GameZIRE/layout/TimeLayer.csb"))->size());
    if (!(bind(m_pImgBei, "Img_bei") && bind(m_pImgDong, "Img_dong") && bind(m_pImgNan, "Img_nan") &&
          bind(m_pImgXi, "Img_xi") && bind(m_pAtlasTimeNum, "Atlas_TimeNum"))) {
        return false;
    }
    // Clear reaches only the lights of existing view seats, and at a table of three none maps to
    // this side, so it is put out here.
    m_pImgBei->setVisible(false);
    Clear();
    return true;
}

void CTimeLayer::SetDirection(u16 view, bool lit) {
    if (view < m_seats) {
        const PerSide<engine::Node*> lights{m_pImgBei, m_pImgDong, m_pImgNan, m_pImgXi};
        lights[SideOf(view, m_seats)]->setVisible(lit);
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
