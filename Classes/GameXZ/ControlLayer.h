#pragma once

#include "Classes/GameXZ/Variant.h"
#include "Classes/Mahjong/View/ControlLayer.h"

namespace XZMJ {

/// Blood-battle's action bar also has a bu button, and pictures of the offered tile on its buttons. No offer
/// shows either.
class CControlLayer : public Mahjong::CControlLayer {
public:
    CControlLayer() : Mahjong::CControlLayer(kVariant) {}

    bool init() override;
    void SetControlInfo(Mahjong::Tile tile, u8 mask) override;

private:
    void OnEventClickedBu();

    engine::Sprite* m_huPreview = nullptr;
    engine::Sprite* m_gangPreview = nullptr;
    engine::Sprite* m_chiPreview = nullptr;
    Mahjong::tagGangCardResult m_cbBu;
};

} // namespace XZMJ
