/*
 * Winds up a hand and a room at the landlord table. A conclusion message first clears the controls
 * of the live hand, then gathers names and scores and puts off the result panel for a moment. The
 * room's totals are filled in as soon as they arrive but may stay hidden; `m_roomEnded` then tells
 * the close command of the hand's panel to bring them up. The panels answer with local commands,
 * which `OnResultCommand` turns into the next step.
 */
#include "Classes/GameDDZ/DDZBigResult.h"
#include "Classes/GameDDZ/DDZGame.h"
#include "Classes/GameDDZ/DDZLittleResult.h"
#include "Classes/GameDDZ/Sounds.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/WebService/QDImagicDownManager.h"
#include "QDCore/QDTools.h"
#include "engine/Engine.h"

namespace DDZ {

namespace {

/// For the last play to be seen.
constexpr Seconds kResultDelay = 2;

} // namespace

bool CDDZGame::OnSubGameEnd(ByteView body) {
    QDLog::debug("OnSubGameEnd");
    // The hand is over even when its result cannot be read.
    m_buttons.Hide();
    m_view->HideBackCards();
    OwnSeat().GetHand().Dfault();

    const auto conclude = Decode<CMD_S_GameConclude>(body);
    QD_CHECK(conclude, false);
    m_view->EndHand();
    m_view->ShowBaseScore(1);

    tagDDZScore score{.ownWin = conclude->scores[GetMeChairID()] > 0,
                      .names = {},
                      .scores = conclude->scores,
                      .baseScore = conclude->baseScore};
    // The names are taken now, because a player who leaves during the delay would have no entry
    // left to read. An empty chair gets an empty name.
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        score.names[chair] = GetTableUserItem(chair) ? SeatOf(chair).GetName() : "";
    }
    // Both values are captured as copies, since the locals are gone when the timer fires. The hand
    // number and the landlord are read from the members at that later time.
    m_resultDelay = engine::scheduler().after(kResultDelay,
                                              [this, score, conclude] { ShowHandResult(score, *conclude); });
    return true;
}

void CDDZGame::ShowHandResult(const tagDDZScore& score, const CMD_S_GameConclude& conclude) {
    SetGameStatus(CMD_S_StatusFree::kStatus);
    StopClocks();
    m_view->ClearCards();
    PlayActionSound(score.ownWin ? ActionSound::Win : ActionSound::Lose);
    m_handResult->SetOneframe(m_handNumber, m_totalHands, m_state.landlord, m_rules);
    m_handResult->setLookVisible(conclude.isLastHand);
    m_handResult->SetScoreInfo(score, conclude, GetMeChairID());
    m_handResult->setVisible(true);
}

void CDDZGame::OnEventClickedChat() {
    m_handResult->setVisible(true);
}

bool CDDZGame::OnSubGameBigEnd(ByteView body) {
    QDLog::debug("CDDZGame::OnSubGameBigEnd");
    const auto end = Decode<CMD_S_GameBigEnd>(body);
    QD_CHECK(end, false);
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        const IClientTableUserItem* const user = GetTableUserItem(chair);
        if (!user) {
            continue;
        }
        m_roomResult->SetUserInfo(
            chair, QDImagicDownManager::GetImageName(user->GetUserIconUrl(), user->GetUserID()),
            SeatOf(chair).GetName(), user->GetGameID(), user->GetUserID() == m_ownerId,
            user->GetUserInfo()->ipAddress);
        m_roomResult->SetUserResultData(chair, end->bestScores[chair], end->bombs[chair], end->wins[chair],
                                        end->losses[chair], end->totals[chair]);
    }
    // Of equal totals the first chair wins: 5, 9, 9 gives chair 1.
    const auto winner = static_cast<u16>(std::ranges::max_element(end->totals) - end->totals.begin());
    m_roomResult->SetRoomframe(m_handNumber, m_totalHands, winner, m_rules);

    if (end->showNow) {
        ResetGameSence();
    }
    m_roomResult->setVisible(end->showNow);
    m_roomEnded = true;
    CGlobalOption::GetInstance()->SetFinishGame(true);
    return true;
}

void CDDZGame::OnResultCommand(int command) {
    switch (command) {
    case LOCAL_CMD_DDZ_RESULT_START:
        m_handResult->setVisible(false);
        OnEventClickedPrepare();
        break;
    case LOCAL_CMD_DDZ_RESULT_CLOSE:
        // Once the room has ended there is no next hand to get ready for, so the totals take the
        // place of the ready button.
        m_handResult->setVisible(false);
        (m_roomEnded ? m_roomResult : m_readyButton)->setVisible(true);
        break;
    case LOCAL_CMD_DDZ_BIG_RESULT_CLOSE:
        LeaveToLobby();
        break;
    }
}

} // namespace DDZ
