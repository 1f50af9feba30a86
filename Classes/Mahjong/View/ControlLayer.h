#pragma once

#include "Classes/Mahjong/Variant.h"
#include "engine/ui/Button.h"

namespace Mahjong {

/// Posts an answer to the table, as a CMD_C_OperateCard in the game's own layout.
void PostAnswer(const Variant& variant, int command, u8 action, Tile tile);

/// The action bar: a button for each thing that the server offers. Where a button stands for several melds it
/// opens the chooser.
class CControlLayer : public engine::Node {
public:
    explicit CControlLayer(const Variant& variant) : m_variant(variant) {}

    bool init() override;

    /// Before `SetControlInfo`, when the offer includes a kong.
    void SetGangData(const tagGangCardResult& kongs) { m_cbGangCard = kongs; }

    /// A mask of ACTION_NONE changes nothing.
    void SetControlInfo(Tile tile, u8 mask);

private:
    struct ActionButton {
        engine::Button* button = nullptr;
        engine::Sprite* icon = nullptr;
    };

    ActionButton AddButton(std::string name, std::string_view ground, std::string_view icon,
                           void (CControlLayer::*onClick)());
    void SetButtonsEnabled(bool enabled);
    void Answer(int command, u8 action, Tile tile);

    void OnEventClickedGuo();
    void OnEventClickedHu();
    void OnEventClickedPeng();
    void OnEventClickedGang();
    void OnEventClickedChi();
    void OnChooseWeave(int kind);

    const Variant& m_variant;
    ActionButton m_pBtnGuo;
    ActionButton m_pBtnHu;
    ActionButton m_pBtnGang;
    ActionButton m_pBtnPeng;
    ActionButton m_pBtnChi;
    u8 m_cbActionMask = ACTION_NONE;
    Tile m_cbActionCard = kNoTile;
    tagGangCardResult m_cbGangCard;
};

} // namespace Mahjong
