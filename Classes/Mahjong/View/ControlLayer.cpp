#include "Classes/Mahjong/View/ControlLayer.h"

#include "Classes/Mahjong/View/ChooseChiLayer.h"
#include "Classes/Mahjong/View/Screen.h"
#include "core/message/QDMessageMGT.h"
#include "protocol/mahjong/Messages.h"

namespace Mahjong {

void PostAnswer(const Variant& variant, int command, u8 action, Tile tile) {
    QDMessageMGT::GetInstance()->postLocalMessage(
        LOCAL_KEY_GAME_SCENE, command,
        protocol::encode(CMD_C_OperateCard{action, tile}, variant.dialect.limits()));
}

bool CControlLayer::init() {
    const ActionBarStyle& style = m_variant.bar;
    m_pBtnGuo = AddButton("Btn_Guo", style.passGround, "Btn_guo.png", &CControlLayer::OnEventClickedGuo);
    m_pBtnPeng = AddButton("Btn_Peng", style.pengGround, "Btn_peng.png", &CControlLayer::OnEventClickedPeng);
    m_pBtnGang = AddButton("Btn_Gang", style.otherGround, "Btn_gang.png", &CControlLayer::OnEventClickedGang);
    m_pBtnHu = AddButton("Btn_Hu", style.otherGround, "Btn_hu.png", &CControlLayer::OnEventClickedHu);
    m_pBtnChi = AddButton("Btn_Chi", style.otherGround, "Btn_chi.png", &CControlLayer::OnEventClickedChi);

    m_pBtnGuo.button->setPosition(style.passAt);
    m_pBtnGuo.icon->setPosition(m_pBtnGuo.button->size().center() + style.passIconShift);
    m_pBtnGuo.icon->setScale(style.passIconScale);
    return true;
}

CControlLayer::ActionButton CControlLayer::AddButton(std::string name, std::string_view ground,
                                                     std::string_view icon,
                                                     void (CControlLayer::*onClick)()) {
    auto* const button = add<engine::Button>(engine::ButtonPictures{.normal = std::string(ground)});
    button->setName(std::move(name));
    button->setVisible(false);
    button->setPressScale(m_variant.bar.pressScale);
    button->onClick([this, onClick] { (this->*onClick)(); });

    auto* const sprite = button->add<engine::Sprite>(icon);
    sprite->setPosition(button->size().center() + m_variant.bar.otherIconShift);
    return {button, sprite};
}

void CControlLayer::SetControlInfo(Tile tile, u8 mask) {
    if (mask == ACTION_NONE) {
        return;
    }
    m_cbActionCard = tile;
    m_cbActionMask = m_cbGangCard.empty() ? static_cast<u8>(mask & ~ACTION_GANG) : mask;
    const auto offers = [this](u8 actions) { return (m_cbActionMask & actions) != 0; };

    SetButtonsEnabled(true);
    m_pBtnGuo.button->setVisible(!(m_variant.mustTakeSelfDrawnWin && offers(ACTION_ZI_MO)));
    // Only the best action shines.
    m_pBtnPeng.icon->setPicture(offers(ACTION_GANG | kAnyWin) ? "Btn_peng1.png" : "Btn_peng.png");
    m_pBtnGang.icon->setPicture(offers(kAnyWin) ? "Btn_gang1.png" : "Btn_gang.png");

    engine::Vec2 place = m_variant.bar.passAt;
    float step = m_variant.bar.firstStep;
    for (const auto& [button, actions] : {std::pair(m_pBtnPeng.button, ACTION_PENG),
                                          {m_pBtnGang.button, ACTION_GANG},
                                          {m_pBtnHu.button, kAnyWin},
                                          {m_pBtnChi.button, kAnyChi}}) {
        button->setVisible(offers(actions));
        if (offers(actions)) {
            place.x -= step > 0 ? step : button->size().width;
            button->setPosition(place);
            step = m_variant.bar.step;
        }
    }
}

void CControlLayer::SetButtonsEnabled(bool enabled) {
    for (const ActionButton& action : {m_pBtnGuo, m_pBtnHu, m_pBtnGang, m_pBtnPeng, m_pBtnChi}) {
        action.button->setEnabled(enabled);
    }
}

void CControlLayer::Answer(int command, u8 action, Tile tile) {
    SetButtonsEnabled(false);
    PostAnswer(m_variant, command, action, tile);
}

void CControlLayer::OnEventClickedGuo() {
    QDLog::debug("CControlLayer::OnEventClickedGuo");
    Answer(LOCAL_CMD_GUO, ACTION_NONE, m_cbActionCard);
}

void CControlLayer::OnEventClickedHu() {
    QDLog::debug("CControlLayer::OnEventClickedHu");
    Answer(LOCAL_CMD_HU, ACTION_CHI_HU, m_cbActionCard);
}

void CControlLayer::OnEventClickedPeng() {
    QDLog::debug("CControlLayer::OnEventClickedPeng");
    Answer(LOCAL_CMD_PENG, ACTION_PENG, m_cbActionCard);
}

void CControlLayer::OnEventClickedGang() {
    QDLog::debug("CControlLayer::OnEventClickedGang");
    if (m_cbGangCard.size() < 2) {
        Answer(LOCAL_CMD_GANG, ACTION_GANG, m_cbGangCard.front());
        return;
    }
    QDLog::debug("CControlLayer::OnEventClickedGang m_cbGangCard[4]={}", m_cbGangCard.size());
    if (const auto chooser = engine::create<CChooseChiLayer>(m_variant)) {
        chooser->SetGangCardInfo(m_cbGangCard, ACTION_GANG);
        PushOnScreenOf(*this, chooser);
    }
}

void CControlLayer::OnEventClickedChi() {
    QDLog::debug("CControlLayer::OnEventClickedChi");
    const u8 runs = m_cbActionMask & kAnyChi;
    if (std::has_single_bit(runs)) {
        Answer(LOCAL_CMD_CHI, runs, m_cbActionCard);
    } else if (const auto chooser = engine::create<CChooseChiLayer>(m_variant)) {
        chooser->SetCallBack(guard([this](int kind) { OnChooseWeave(kind); }));
        chooser->SetChiCardInfo(m_cbActionCard, runs);
        PushOnScreenOf(*this, chooser);
    }
}

void CControlLayer::OnChooseWeave(int kind) {
    QDLog::debug("ntype = {}", kind);
    Answer(LOCAL_CMD_CHI, static_cast<u8>(kind), m_cbActionCard);
}

} // namespace Mahjong
