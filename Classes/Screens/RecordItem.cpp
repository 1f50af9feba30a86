#include "Classes/Screens/RecordItem.h"

#include "Classes/Global/GlobalData.h"
#include "core/ui/QDDictionary.h"
#include "protocol/GameKinds.h"

namespace {

const tagGlobalUserData& Me() {
    return *CGlobalData::GetInstance()->GetGlobalUserData();
}

void KeepSeated(auto& players) {
    players.resize(std::min<std::size_t>(players.size(), protocol::kMaxSeats));
}

std::string OutcomePicture(i32 score) {
    const char* const name = score == 0 ? "Img_flat" : score < 0 ? "Img_lose" : "Img_win";
    return fmt::format("PlatFormRes/image/lobby/military_exploits/{}.png", name);
}

std::string ScoreLabel(std::size_t index) {
    return fmt::format("Text_score{}", index + 1);
}

} // namespace

RecordItem::RecordItem(GameRecord room) : m_room(std::move(room)) {
    KeepSeated(m_room.players);
}

bool RecordItem::init() {
    LoadLayout("layout/RecordItem.csb");
    auto* const outcome = find<engine::Sprite>("fight_win_2");
    if (!outcome) {
        return false;
    }
    outcome->setPicture(OutcomePicture(m_room.Score));
    ShowText("Text_2", std::to_string(m_room.RoomID));
    ShowText("Text_time1", m_room.PlayedTime);
    for (std::size_t index = 0; index < m_room.players.size(); ++index) {
        ShowText(fmt::format("Text_user{}/Text_nickname", index + 1), m_room.players[index].Name);
        ShowScore(fmt::format("Text_user{}/Text_userscore", index + 1), m_room.players[index].Score);
    }
    setTouchable(true);
    return true;
}

u16 RecordItem::GetOwnChair() const {
    const auto me =
        std::ranges::find(m_room.players, QDTools::UnicodeToUTF8(Me().nickname), &GameRecord::Player::Name);
    const bool seated = me != m_room.players.end() && me->ChairID >= 0 && me->ChairID < protocol::kMaxSeats;
    return seated ? static_cast<u16>(me->ChairID) : 0;
}

RecordDetailItem::RecordDetailItem(RecordDetails hand, PlaybackHandler onPlayback)
    : m_hand(std::move(hand)), m_onPlayback(std::move(onPlayback)) {
    KeepSeated(m_hand.players);
}

bool RecordDetailItem::init() {
    LoadLayout("layout/RecordDetailItem.csb");
    if (m_hand.AgreeDismiss) {
        ShowVote();
        return true;
    }
    return ShowHand();
}

void RecordDetailItem::ShowVote() const {
    ShowText("Text_2", lookUp("@roomdismiss"));
    for (std::size_t index = 0; index < m_hand.players.size(); ++index) {
        if (m_hand.players[index].AgreeDismiss) {
            ShowText(ScoreLabel(index), lookUp("@agreedismiss"));
        }
    }
}

bool RecordDetailItem::ShowHand() {
    auto* const button = find<engine::Widget>("Button_1");
    if (!button) {
        return false;
    }
    ShowText("Text_1", std::to_string(m_hand.Inning));
    ShowText("Text_2", m_hand.PlayedTime);
    bool tookPart = false;
    for (std::size_t index = 0; index < m_hand.players.size(); ++index) {
        ShowScore(ScoreLabel(index), m_hand.players[index].Score);
        tookPart |= std::cmp_equal(m_hand.players[index].GameID, Me().gameId);
    }
    button->setVisible(true);
    if (tookPart && !m_hand.RecordNumber.empty()) {
        button->onClick([this] { m_onPlayback(m_hand.RecordNumber); });
    }
    return true;
}
