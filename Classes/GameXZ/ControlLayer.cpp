/*
 * Extends the shared action bar with a bu button and a tile picture on four of its buttons. `init`
 * creates the pictures hidden, and `SetControlInfo` lets the base class take the offer before it
 * sets the pictures that fit the mask.
 */
#include "Classes/GameXZ/ControlLayer.h"

#include "core/message/LocalMessages.h"

namespace XZMJ {
namespace {

struct PreviewPlace {
    engine::Vec2 position;
    float scale = 1;
};
constexpr PreviewPlace kLargePreview{{200, 60}};
constexpr PreviewPlace kSmallPreview{{130, 70}, 0.7f};

engine::Sprite* AddPreview(engine::Button& button, const PreviewPlace& place) {
    auto* const preview = button.add<engine::Sprite>();
    preview->setName("Preview");
    preview->setPosition(place.position);
    preview->setScale(place.scale);
    preview->setVisible(false);
    return preview;
}

// Without a tile the sprite keeps its former picture. Visibility is not touched either way.
void FillPreview(engine::Sprite& preview, Tile tile) {
    if (tile != kNoTile) {
        preview.setPicture(Mahjong::TileFrame::Lying(Mahjong::enDirection::Bottom, tile));
    }
}

} // namespace

bool CControlLayer::init() {
    // The hu, gang and chi buttons belong to the base class and are dereferenced below, so its
    // `init` has to succeed first.
    if (!Mahjong::CControlLayer::init()) {
        return false;
    }
    AddPreview(*AddButton("Btn_Bu", kVariant.bar.otherGround, [this] { OnEventClickedBu(); }), kLargePreview);
    m_huPreview = AddPreview(*m_pBtnHu, kLargePreview);
    m_gangPreview = AddPreview(*m_pBtnGang, kSmallPreview);
    m_chiPreview = AddPreview(*m_pBtnChi, kSmallPreview);
    return true;
}

void CControlLayer::SetControlInfo(Tile tile, u8 mask) {
    Mahjong::CControlLayer::SetControlInfo(tile, mask);
    // One picture can stand for one kong only: with two on offer, the gang picture is left as it
    // was.
    if ((mask & ACTION_GANG) && m_cbGangCard.size() == 1) {
        FillPreview(*m_gangPreview, m_cbGangCard.front());
    }
    if (mask & kAnyWin) {
        FillPreview(*m_huPreview, tile);
    }
    if (mask & kAnyChi) {
        FillPreview(*m_chiPreview, tile);
    }
}

void CControlLayer::OnEventClickedBu() {
    QDLog::debug("CControlLayer::OnEventClickedBu");
    AnswerKong(LOCAL_CMD_BU, m_cbBu, "CControlLayer::OnEventClickedGang m_cbBu[4]={}");
}

} // namespace XZMJ
