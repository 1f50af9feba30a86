/*
 * Copies the server's messages at the end of a hand and of a room into two dialogs and times their
 * appearance. The hand's dialog is filled at once and shown when m_delay runs out; the room's is
 * shown only by CloseHandResult, which looks at m_bRoomEndArrived. Build must have succeeded
 * before results are set, closed or reset, as those methods use both dialogs without testing them.
 */
#include "Classes/Mahjong/ResultFlow.h"

#include "Classes/Global/AudioEngine.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/WebService/QDImagicDownManager.h"
#include "QDCore/QDText.h"
#include "QDCore/QDTools.h"
#include "engine/Engine.h"

namespace Mahjong {
namespace {

constexpr int kResultZ = 100;
constexpr std::size_t kHandResultNameBytes = 96;
constexpr std::size_t kRoomResultNameBytes = 31;

void Describe(tagResultPlayer& player, const IClientTableUserItem& user, std::size_t nameBytes) {
    // Converted before it is cut, because the limit counts bytes of UTF-8, in which one character
    // may take up to four.
    player.szNickName = QDText::cut(QDTools::UnicodeToUTF8(user.GetNickName()), nameBytes);
    player.szFaceFile = QDImagicDownManager::GetImageName(user.GetUserIconUrl(), user.GetUserID());
}

void Score(tagSeatScore& seat, const CMD_S_GameEnd& end, u16 chair) {
    seat.cbCardData = end.hands[chair];
    seat.llGameScore = end.scores[chair];
    seat.llExtraScore = end.otherScores[chair];
    seat.nGenCount = end.genCounts[chair];
    seat.cbHuaZhu = end.huaZhu[chair];
    seat.cbDaJiao = end.daJiao[chair];
    seat.nDianGangCount = end.kongsFed[chair];

    // The index of a win becomes the chair's nHuOrder: if chair 2 won first and chair 0 second,
    // they get 0 and 1. A chair that has not won keeps the defaults of these fields, and if a
    // chair were listed twice its later win would stand.
    for (std::size_t order = 0; order < end.wins.size(); ++order) {
        if (const CMD_S_UserChiHu& win = end.wins[order]; win.winner == chair) {
            seat.dwHuKind = win.kind;
            seat.wProvideUser = win.provider;
            seat.cbHuCard = win.tile;
            seat.dwHuRight = win.rights;
            seat.nFanCount = win.fan;
            seat.nHuOrder = static_cast<i32>(order);
        }
    }
}

} // namespace

bool ResultFlow::Build() {
    m_pLittleResult =
        m_frame.addChild(engine::create<CLittleResultLayer>(m_variant.results, m_variant.logic()), kResultZ);
    m_pBigResult = m_frame.addChild(engine::create<CBigResultLayer>(m_variant.results), kResultZ);
    if (!m_pLittleResult || !m_pBigResult) {
        return false;
    }
    // Reaches into both dialogs, so it has to come after the test above.
    Reset();
    return true;
}

// A style that hides the rules gets 0 for them, while the swap flag is still worked out from the
// room's real rules.
tagResultHeading ResultFlow::HeadingOf(const protocol::RoomInfo& room) const {
    return {.dwRoomID = room.number,
            .wPlayCount = room.handsPlayed(),
            .wTotalCount = room.totalHands,
            .dwCustomRule = m_variant.results.resultShowsRules ? room.rules : 0,
            .cbSwapFlag = m_variant.dialect.swapsUnder(room.rules),
            .cbLogoFlag = true};
}

void ResultFlow::OnHandEnd(const CMD_S_GameEnd& end, const HandState& state, const protocol::RoomInfo& room) {
    tagGameScoreInfo info{HeadingOf(room), {}, state.m_wBankerChair, m_frame.GetMeChairID(), end.isLastHand};
    for (u16 chair = 0; chair < state.ChairCount(); ++chair) {
        // A chair without a user keeps its blank entry, so the index of an entry is still its
        // chair.
        if (const auto* user = m_frame.GetTableUserItem(chair)) {
            Describe(info.seats[chair], *user, kHandResultNameBytes);
            Score(info.seats[chair], end, chair);
            info.seats[chair].WeaveItemArray = state.seats[chair].m_WeaveItemArray;
        }
    }
    // Filled before the delay, so the callback needs neither the message nor the state, which may
    // have moved on by then.
    m_pLittleResult->SetScoreInfo(info);

    m_delay = engine::scheduler().after(m_variant.resultDelay, [this] {
        m_pLittleResult->setVisible(true);
        if (m_variant.resultStopsSounds) {
            AudioEngine::GetInstance()->stopAllEffects();
        }
    });
}

void ResultFlow::OnRoomEnd(const CMD_S_GameBigEnd& end, const protocol::RoomInfo& room) {
    CGlobalOption::GetInstance()->SetFinishGame(true);
    tagBigResultInfo info{HeadingOf(room), {}};
    for (u16 chair = 0; chair < m_variant.dialect.seats(); ++chair) {
        const auto* const user = m_frame.GetTableUserItem(chair);
        if (!user) {
            continue;
        }
        tagSeatTotal& seat = info.seats[chair];
        Describe(seat, *user, kRoomResultNameBytes);
        seat.dwGameID = user->GetGameID();
        seat.lTotalScore = end.totals[chair];
        // The counters come as one row for each counter with a column for each chair; for chair 2
        // this copies row[2] of every row. cbCounters must have room for as many entries as there
        // are rows.
        std::ranges::transform(end.counters, seat.cbCounters.begin(),
                               [chair](const auto& row) { return row[chair]; });
        // If the owner is not among the seated users, dwOwnerChair keeps its default.
        if (user->GetUserID() == room.ownerId) {
            info.dwOwnerChair = chair;
        }
    }
    m_pBigResult->SetBigResultData(info);

    m_bRoomEndArrived = true;
    // The timer is asked as well because, until it runs out, the hand's result is hidden but still
    // due. In either case the room's result waits until CloseHandResult is called.
    if (end.showNow || !(m_delay.isRunning() || m_pLittleResult->isVisible())) {
        CloseHandResult();
    }
}

void ResultFlow::CloseHandResult() {
    // Without this, a result that was still due would appear after it had been called off.
    m_delay.stop();
    m_pLittleResult->setVisible(false);
    m_pLittleResult->EmptyData();
    // Also hides the room's result when none has arrived, which Reset relies on.
    m_pBigResult->setVisible(m_bRoomEndArrived);
}

void ResultFlow::Reset() {
    // Cleared first, or CloseHandResult would bring up the old room's result.
    m_bRoomEndArrived = false;
    CloseHandResult();
}

} // namespace Mahjong
