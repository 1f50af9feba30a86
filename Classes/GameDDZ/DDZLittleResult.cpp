/*
 * Fills the panel for the result of one hand. `init` binds the buttons and three rows of widgets
 * from the layout and fails as soon as one binding does. `SetOneframe` marks the roles and keeps
 * the landlord's chair, from which `SetScoreInfo` works out the winner before it fills the rows.
 * The start, look and close buttons just send commands; what follows is decided by their receiver.
 */
#include "Classes/GameDDZ/DDZLittleResult.h"

#include "Classes/GameDDZ/TableOptions.h"
#include "Classes/PlatForm/GameFrameEngine.h"
#include "Classes/PlatForm/Sharing.h"
#include "Classes/WebService/QDImagicDownManager.h"

using namespace engine;

namespace DDZ {

namespace {

constexpr Vec2 kFirstCard{120, 35};
constexpr Vec2 kCardStep{25, 0};
constexpr float kCardScale = 0.5f;

void ShowFace(Node& face, u16 chair) {
    const CGameFrameEngine* const table = CGameFrameEngine::GetIntance();
    // Without a frame engine or a user on the chair, the face keeps the picture it has.
    if (const IClientTableUserItem* const user = table ? table->GetTableUserItem(chair) : nullptr) {
        QDImagicDownManager::GetInstance()->addDown(&face, user->GetUserIconUrl(), user->GetUserID());
    }
}

} // namespace

CDDZLittleResult::CDDZLittleResult() : ResultLayer(kVeil, LOCAL_KEY_LITTLE_RESULT) {}

bool CDDZLittleResult::init() {
    if (!Load("DDZ/layout/LittleResultLayer.csb")) {
        return false;
    }
    m_start = BindButton("Btn_LittleResult_Start", [this] { OnEventClickedStart(); });
    // Shares its handler with `Btn_Close`: the receiver of the command chooses between the room's
    // totals and the ready button.
    m_look = BindButton("Btn_LittleResult_Look", [this] { OnEventClickedClose(); });
    return m_start && m_look && BindButton("Btn_Close", [this] { OnEventClickedClose(); }) &&
           BindButton("Btn_LittleResult_Share", Sharing::ShareScreen) && bind(m_win, "Img_Win") &&
           bind(m_lose, "Img_Lose") && BindRow(0) && BindRow(1) && BindRow(2);
}

bool CDDZLittleResult::BindRow(u16 chair) {
    Row& row = m_rows[chair];
    const auto bindOwn = [&](auto*& widget, std::string_view name) {
        return bind(widget, fmt::format("{}{}", name, chair));
    };
    // The user's sprite has to be bound first, because the face, marks and cards are looked up
    // inside it and need no chair number. The other widgets carry the number, as in `Text_Name1`.
    return bindOwn(row.user, "Sprite_user_") && row.user->bind(row.face, "Img_Head") &&
           row.user->bind(row.farmerMark, "farmer") && row.user->bind(row.landlordMark, "landlord") &&
           row.user->bind(row.cards, "Cards") && bindOwn(row.name, "Text_Name") &&
           bindOwn(row.score, "Text_Score") && bindOwn(row.baseScore, "Text_Score_card") &&
           bindOwn(row.bombs, "Text_Score_bomn");
}

void CDDZLittleResult::SetOneframe(u16 played, u16 total, u16 landlord, u32 rules) {
    ShowRoom(played, total, rules);
    // `SetScoreInfo` uses this as an index, so a value that is no seat becomes 0. The marks below
    // compare with the value as given, and would then show a farmer in each row.
    m_landlord = landlord < kSeatCount ? landlord : 0;
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        m_rows[chair].landlordMark->setVisible(chair == landlord);
        m_rows[chair].farmerMark->setVisible(chair != landlord);
    }
}

void CDDZLittleResult::setLookVisible(bool look) {
    m_look->setVisible(look);
    m_start->setVisible(!look);
}

void CDDZLittleResult::SetScoreInfo(const tagDDZScore& score, const CMD_S_GameConclude& conclude,
                                    u16 ownChair) {
    ShowTimeInfo();
    // The landlord's side has won when the landlord has no cards left. For a farmer both
    // comparisons turn round: with landlord cards left, false == false gives a win.
    const bool won = conclude.cardsLeft[m_landlord].empty() == (ownChair == m_landlord);
    m_win->setVisible(won);
    m_lose->setVisible(!won);
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        const Row& row = m_rows[chair];
        const i32 gain = score.scores[chair];
        ShowFace(*row.face, chair);
        row.name->setText(score.names[chair]);
        // The format writes the sign, so 12 becomes "+12" and -6 stays "-6". Zero is handled apart
        // because it would come out as "+0".
        row.score->setText(gain == 0 ? "0" : fmt::format("{:+}", gain));
        row.score->setTextColor(ColorOfScore(gain));
        row.baseScore->setText(std::to_string(score.baseScore));
        row.bombs->setText(std::to_string(conclude.bombs[chair]));
        ShowCards(row, conclude.cardsLeft[chair]);
    }
}

void CDDZLittleResult::ShowCards(const Row& row, const CardList& cards) {
    // The panel is used again for later hands, so the cards of the one before have to go.
    row.cards->removeAllChildren();
    Vec2 place = kFirstCard;
    for (const Card card : cards) {
        Sprite& sprite = *row.cards->add<Sprite>(FrameOf(card));
        sprite.setAnchor(anchor::kLeft);
        sprite.setScale(kCardScale);
        // `exchange` hands out the old place and stores the next one, so the cards stand at x =
        // 120, 145, 170 and so on.
        sprite.setPosition(std::exchange(place, place + kCardStep));
    }
}

} // namespace DDZ
