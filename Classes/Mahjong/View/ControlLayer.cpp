/*
 * Shows the buttons for what the server offers and posts the player's answer as a local message.
 * SetControlInfo stores the offered tile and mask, which the click handlers read later, and it
 * lays out the buttons. Answer disables the bar before it posts, and the next offer enables it
 * again. When several kongs or runs are possible, the click opens a CChooseChiLayer instead: a run
 * returns through OnChooseWeave, a kong is posted by the chooser itself.
 */
#include "Classes/Mahjong/View/ControlLayer.h"

#include "Classes/Mahjong/View/ChooseChiLayer.h"
#include "Classes/Mahjong/View/Screen.h"
#include "core/message/QDMessageMGT.h"
#include "protocol/mahjong/Messages.h"

namespace Mahjong {
namespace {

constexpr int kButtonZ = 5;
constexpr std::string_view kChiIcon = "Btn_chi.png";

// The shift counts from the button's middle, so a zero shift centres the icon.
engine::Sprite* AddLabel(engine::Button& button, std::string_view frame, engine::Vec2 shift) {
    auto* const label = button.add<engine::Sprite>(frame);
    label->setPosition(button.size().center() + shift);
    return label;
}

} // namespace

void PostAnswer(const Variant& variant, int command, u8 action, Tile tile) {
    QDMessageMGT::GetInstance()->postLocalMessage(
        LOCAL_KEY_GAME_SCENE, command,
        protocol::encode(CMD_C_OperateCard{action, tile}, variant.dialect.limits()));
}

bool CControlLayer::init() {
    const ActionBarStyle& style = m_variant.bar;
    m_pBtnGuo = AddButton("Btn_Guo", style.passGround, [this] { OnEventClickedGuo(); });
    m_pBtnPeng = AddButton("Btn_Peng", style.pengGround, [this] { OnEventClickedPeng(); });
    m_pBtnGang = AddButton("Btn_Gang", style.otherGround, [this] { OnEventClickedGang(); });
    m_pBtnHu = AddButton("Btn_Hu", style.otherGround, [this] { OnEventClickedHu(); });
    // Without a ground the chi icon is itself the button's picture, as on kThreeSeatBar, and no
    // label is added below.
    m_pBtnChi = AddButton("Btn_Chi", style.chiHasGround ? style.otherGround : kChiIcon,
                          [this] { OnEventClickedChi(); });
    m_pBtnGuo->setPosition(style.passAt);

    AddLabel(*m_pBtnGuo, "Btn_guo.png", style.passIconShift)->setScale(style.passIconScale);
    m_pPengLabel = AddLabel(*m_pBtnPeng, "Btn_peng.png", style.otherIconShift);
    m_pGangLabel = AddLabel(*m_pBtnGang, "Btn_gang.png", style.otherIconShift);
    AddLabel(*m_pBtnHu, "Btn_hu.png", style.otherIconShift);
    if (style.chiHasGround) {
        AddLabel(*m_pBtnChi, kChiIcon, style.otherIconShift);
    }
    return true;
}

engine::Button* CControlLayer::AddButton(std::string name, std::string_view ground,
                                         std::function<void()> onClick) {
    auto* const button = addChild(
        engine::create<engine::Button>(engine::ButtonPictures{.normal = std::string(ground)}), kButtonZ);
    button->setName(std::move(name));
    button->setVisible(false);
    button->setPressScale(m_variant.bar.pressScale);
    button->onClick(std::move(onClick));
    // Whatever is made here joins m_buttons, so a button that a derived class adds is also locked
    // once an answer has gone out.
    return m_buttons.emplace_back(button);
}

void CControlLayer::SetControlInfo(Tile tile, u8 mask) {
    if (mask == ACTION_NONE) {
        return;
    }
    m_cbActionCard = tile;
    // A kong without tiles to choose from is taken out of the offer, so its button stays hidden.
    // That is why SetGangData has to come first.
    m_cbActionMask = m_cbGangCard.empty() ? static_cast<u8>(mask & ~ACTION_GANG) : mask;
    const auto offers = [this](u8 actions) { return (m_cbActionMask & actions) != 0; };

    // The previous answer left the buttons disabled.
    SetButtonsEnabled(true);
    // A self-drawn win hides the pass button where the variant insists that it be taken.
    m_pBtnGuo->setVisible(!(m_variant.mustTakeSelfDrawnWin && offers(ACTION_ZI_MO)));
    // Only the best action shines.
    m_pPengLabel->setPicture(offers(ACTION_GANG | kAnyWin) ? "Btn_peng1.png" : "Btn_peng.png");
    m_pGangLabel->setPicture(offers(kAnyWin) ? "Btn_gang1.png" : "Btn_gang.png");

    engine::Vec2 place = m_variant.bar.passAt;
    float step = m_variant.bar.firstStep;
    // Offered buttons close up leftwards, and a hidden one takes no room. On kThreeSeatBar, with
    // the pass button at x 950, an offer of peng and a win puts peng at 950 - 170 = 780 and the
    // win at 780 - 210 = 570. A step of 0 moves each by its own width instead.
    for (const auto& [button, actions] : {std::pair(m_pBtnPeng, ACTION_PENG),
                                          {m_pBtnGang, ACTION_GANG},
                                          {m_pBtnHu, kAnyWin},
                                          {m_pBtnChi, kAnyChi}}) {
        button->setVisible(offers(actions));
        if (offers(actions)) {
            place.x -= step > 0 ? step : button->size().width;
            button->setPosition(place);
            step = m_variant.bar.step;
        }
    }
}

void CControlLayer::SetButtonsEnabled(bool enabled) {
    for (engine::Button* button : m_buttons) {
        button->setEnabled(enabled);
    }
}

void CControlLayer::Answer(int command, u8 action, Tile tile) {
    // Locked before the message goes out, so that a second click cannot answer the same offer
    // twice.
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
    AnswerKong(LOCAL_CMD_GANG, m_cbGangCard, "CControlLayer::OnEventClickedGang m_cbGangCard[4]={}");
}

void CControlLayer::AnswerKong(int command, const tagGangCardResult& kongs,
                               fmt::format_string<std::size_t> choiceLog) {
    // With one kong there is nothing to choose, so its tile is posted at once. From two on the
    // chooser opens, and the bar stays enabled because nothing has been answered yet.
    if (kongs.size() < 2) {
        Answer(command, ACTION_GANG, kongs.empty() ? kNoTile : kongs.front());
        return;
    }
    QDLog::debug(choiceLog, kongs.size());
    if (const auto chooser = engine::create<CChooseChiLayer>(m_variant)) {
        chooser->SetGangCardInfo(kongs, ACTION_GANG);
        PushOnScreenOf(*this, chooser);
    }
}

void CControlLayer::OnEventClickedChi() {
    QDLog::debug("CControlLayer::OnEventClickedChi");
    // The mask can hold other offers beside chi. Only the chi bits decide whether one run is
    // possible or the player must pick, and a single bit is itself the action to post.
    const u8 runs = m_cbActionMask & kAnyChi;
    if (std::has_single_bit(runs)) {
        Answer(LOCAL_CMD_CHI, runs, m_cbActionCard);
    } else if (const auto chooser = engine::create<CChooseChiLayer>(m_variant)) {
        // The chooser hands back the kind alone; the tile is still in m_cbActionCard.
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
