/*
 * Fills a dialog with one clickable meld for each run or kong that the player may pick.
 * SetChiCardInfo and SetGangCardInfo both build their melds through AddChoice, after init has set
 * the panel. A chosen run goes back through the callback, while a chosen kong is posted straight
 * to the table; both then close the dialog.
 */
#include "Classes/Mahjong/View/ChooseChiLayer.h"

#include "Classes/Mahjong/Tiles/WeaveCardControl.h"
#include "Classes/Mahjong/View/ControlLayer.h"
#include "core/message/LocalMessages.h"

namespace Mahjong {
namespace {

constexpr engine::Vec2 kFirstChoiceCorner{5, 20};
constexpr float kRunScale = 0.9f;
constexpr int kFirstKongTag = 100;

} // namespace

bool CChooseChiLayer::init() {
    m_panel = addCenteredLayout("GameZIRE/layout/ChooseChiLayer.csb");
    engine::Widget* closeButton = nullptr;
    if (!bind(closeButton, "Btn_Close")) {
        return false;
    }
    closeButton->onClick([this] { OnEventClickedClose(); });
    return true;
}

void CChooseChiLayer::SetChiCardInfo(Tile tile, u8 chiMask) {
    QDLog::debug("CChooseChiLayer::SetChiCardInfo");
    // One choice appears for each bit that is set: with the left and the right bit, two runs stand
    // side by side in that order.
    for (const u8 kind : {ACTION_LEFT_CHI, ACTION_CENTER_CHI, ACTION_RIGHT_CHI}) {
        if (chiMask & kind) {
            TileList run = m_variant.logic().GetWeaveCard(kind, tile);
            std::ranges::sort(run);
            AddChoice(run, kind, kRunScale, [this, kind] { OnEventChooseCard(kind); });
        }
    }
}

void CChooseChiLayer::SetGangCardInfo(const tagGangCardResult& kongs, u8 kind) {
    QD_CHECK(kind & ACTION_GANG);
    // Kept as a member, because the click that looks up the tile comes after this call has
    // returned.
    m_cbGangTiles = kongs;
    m_cbWeaveKind = kind;
    int tag = kFirstKongTag;
    for (const Tile tile : kongs) {
        AddChoice(m_variant.logic().GetWeaveCard(ACTION_GANG, tile), tag, m_variant.bar.kongChoiceScale,
                  [this, tag] { OnEventGangCard(tag); });
        ++tag;
    }
}

// Tags tell the kongs apart: the second gets 101, and OnEventGangCard takes 100 off again to find
// index 1.
void CChooseChiLayer::AddChoice(Tiles tiles, int tag, float scale, std::function<void()> onClick) {
    auto* const choice = m_panel->add<WeaveCardItem>();
    choice->SetDirection(enDirection::Bottom);
    choice->SetCardData(tiles);
    choice->setName(fmt::format("Choice_{}", m_choices));
    choice->setTag(tag);
    choice->setAnchor(engine::anchor::kCenter);
    choice->setScale(scale);
    // The anchor is the centre, so the first choice lies half its size from the corner and the
    // next a full width further right. The size is read after the tiles are set.
    choice->setPosition(kFirstChoiceCorner + choice->size().at({0.5f + static_cast<float>(m_choices), 0.5f}));
    choice->setTouchable(true);
    choice->onClick(std::move(onClick));
    ++m_choices;
}

void CChooseChiLayer::OnEventChooseCard(u8 kind) {
    QDLog::debug("CChooseChiLayer::OnEventChooseCard {}", kind);
    engine::notify(m_fnCallBack, kind);
    close();
}

void CChooseChiLayer::OnEventGangCard(int tag) {
    QDLog::debug("CChooseChiLayer::OnEventGangCard");
    PostAnswer(m_variant, LOCAL_CMD_BU, m_cbWeaveKind,
               m_cbGangTiles[static_cast<std::size_t>(tag - kFirstKongTag)]);
    close();
}

void CChooseChiLayer::OnEventClickedClose() {
    QDLog::debug("CChooseChiLayer::OnEventClickedClose");
    close();
}

} // namespace Mahjong
