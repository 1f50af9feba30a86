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
    virtual void SetControlInfo(Tile tile, u8 mask);

protected:
    /// A hidden button, which the bar enables and disables with the others.
    engine::Button* AddButton(std::string name, std::string_view ground, std::function<void()> onClick);

    /// Posts the only kong as `command`, or lets the player choose. With none it posts kNoTile.
    void AnswerKong(int command, const tagGangCardResult& kongs, fmt::format_string<std::size_t> choiceLog);

    engine::Button* m_pBtnGuo = nullptr;
    engine::Button* m_pBtnHu = nullptr;
    engine::Button* m_pBtnGang = nullptr;
    engine::Button* m_pBtnPeng = nullptr;
    engine::Button* m_pBtnChi = nullptr;
    tagGangCardResult m_cbGangCard;

private:
    void SetButtonsEnabled(bool enabled);
    void Answer(int command, u8 action, Tile tile);

    void OnEventClickedGuo();
    void OnEventClickedHu();
    void OnEventClickedPeng();
    void OnEventClickedGang();
    void OnEventClickedChi();
    void OnChooseWeave(int kind);

    const Variant& m_variant;
    std::vector<engine::Button*> m_buttons;
    engine::Sprite* m_pGangLabel = nullptr;
    engine::Sprite* m_pPengLabel = nullptr;
    u8 m_cbActionMask = ACTION_NONE;
    Tile m_cbActionCard = kNoTile;
};

} // namespace Mahjong
