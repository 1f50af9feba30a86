/*
 * Runs the landlord game hand by hand: a deal, the calls, the play, and the scores handed to the
 * host. `m_hand` holds the state of the running hand and `m_logic` the cards. A person's move
 * comes in through onMessage; a computer's is worked out on a worker thread and made by
 * moveForComputer. Both end in onCall, onPlay or onPass, which check the move, change the state,
 * tell the chairs, and then use awaitMove to set the next chair going or else end the calling or
 * the hand.
 */
#include "servers/landlord/LandlordReferee.h"

#include "protocol/landlord/RecordItems.h"
#include "protocol/landlord/Snapshots.h"
#include "servers/table/Workers.h"

#include <numeric>

namespace servers::landlord {

using namespace DDZ;
using Phase = Hand::Phase;

namespace {

/// Long enough to hear the third pass.
constexpr Seconds kRedealDelay = 1;
/// What each bomb within the room's cap multiplies the stake by.
constexpr i32 kBombFactor = 2;

template <typename Status>
Referee::Snapshot asSnapshot(const Status& status) {
    return {Status::kStatus, protocol::encode(status, kLimits)};
}

template <typename Message>
GameMessage asMessage(const Message& message) {
    return {Message::kSub, protocol::encode(message, kLimits)};
}

// Gives nothing both for another message's number and for data that does not decode, so onMessage
// can try one message after the other and ignore what is left.
template <typename Message>
std::optional<Message> decodeIf(u16 sub, ByteView data) {
    return sub == Message::kSub ? protocol::decode<Message>(data, kLimits) : std::nullopt;
}

} // namespace

void LandlordReferee::deal() {
    // A worker reads `m_logic`, which must not change under it, so a pending decision is finished
    // before new cards go in.
    waitForDecision();
    const Bytes deck =
        m_host.dealer().shuffle({CGameLogic::m_cbCardData.begin(), CGameLogic::m_cbCardData.end()});
    // Assigning the whole struct also clears the calls, bombs and table cards of the hand before.
    // The back cards come from the end of the deck, the hands from its start.
    m_hand = {.phase = Phase::Calling,
              .currentChair = m_firstChooser,
              .backCards = Sorted(CardList(ByteView(deck).last(kBackCards)))};

    PerChair<CardList> asLandlord;
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        m_logic->SetUserCard(chair, CardList(ByteView(deck).subspan(chair * kDealtCards, kDealtCards)));
        // What this chair would hold if it became the landlord.
        asLandlord[chair] = cards()[chair] + m_hand.backCards;
        m_host.send(chair, CMD_S_GameStart::kSub,
                    CMD_S_GameStart{.currentChair = m_firstChooser,
                                    .hand = cards()[chair],
                                    .backCards = m_hand.backCards,
                                    .multiple = m_hand.multiple,
                                    .baseScore = m_hand.baseScore,
                                    .handNumber = m_host.room().handsPlayed(),
                                    .totalHands = m_host.room().totalHands,
                                    .firstChooser = m_firstChooser});
    }
    m_logic->SetLandScoreCardData(asLandlord);
    awaitMove();
}

// During the calls a message out of turn is ignored. During play it goes on to onPlay or onPass,
// which refuse it, so that the sender gets a fresh snapshot.
Referee::Verdict LandlordReferee::onMessage(u16 chair, u16 sub, ByteView data) {
    if (m_hand.phase == Phase::Calling && chair == m_hand.currentChair) {
        // The room's rules decide which of the two call messages counts, and the other one is
        // ignored. Without scores, a call becomes 1 and a pass 0, so that onCall can treat both
        // ways alike.
        if (const auto call = decodeIf<CMD_C_CallScore>(sub, data); call && callsScores()) {
            return onCall(chair, call->score);
        }
        if (const auto call = decodeIf<CMD_C_CallBanker>(sub, data); call && !callsScores()) {
            return onCall(chair, call->action == CallAction::Call ? 1 : 0);
        }
    } else if (m_hand.phase == Phase::Playing) {
        if (const auto play = decodeIf<CMD_C_OutCard>(sub, data)) {
            return onPlay(chair, play->cards);
        }
        if (decodeIf<CMD_C_PassCard>(sub, data)) {
            return onPass(chair);
        }
    }
    return Verdict::Ignored;
}

// The phase picks the kind of snapshot. In the pause before a redeal it is still Calling, with no
// current chair.
Referee::Snapshot LandlordReferee::snapshot(u16 chair) const {
    if (m_hand.phase == Phase::Over) {
        return asSnapshot(CMD_S_StatusFree{m_host.room()});
    }
    if (m_hand.phase == Phase::Calling) {
        return asSnapshot(CMD_S_StatusCall{.currentChair = m_hand.currentChair,
                                           .decided = m_hand.decided,
                                           .scores = m_hand.calls,
                                           .backCards = m_hand.backCards,
                                           .hands = cardsSeenBy(chair),
                                           .baseScore = m_hand.baseScore,
                                           .room = m_host.room(),
                                           .vote = m_host.vote()});
    }
    return asSnapshot(CMD_S_StatusPlay{.landlord = m_hand.landlord,
                                       .currentChair = m_hand.currentChair,
                                       .multiple = m_hand.multiple,
                                       .bombs = m_hand.bombs,
                                       .tableChair = m_hand.tableChair,
                                       .tableCards = m_hand.tableCards,
                                       .hands = cardsSeenBy(chair),
                                       .backCards = m_hand.backCards,
                                       .baseScore = m_hand.baseScore,
                                       .room = m_host.room(),
                                       .vote = m_host.vote()});
}

GameMessage LandlordReferee::roomEnd(bool showNow) const {
    CMD_S_GameBigEnd end = m_statistics;
    end.showNow = showNow;
    std::copy_n(m_host.totals().begin(), kSeatCount, end.totals.begin());
    return asMessage(end);
}

bool LandlordReferee::callsScores() const {
    return m_host.room().rules & RULE_DDZ_CALL_SCORE;
}

// Zero as long as nobody has called, which onCall takes to mean that there is no landlord yet.
u8 LandlordReferee::highestCall() const {
    return std::ranges::max(m_hand.calls);
}

// Of the other chairs only the number of cards is given away. Whatever shows hands to a player
// after the deal should go through here.
PerChair<CardList> LandlordReferee::cardsSeenBy(u16 chair) const {
    PerChair<CardList> seen;
    for (u16 holder = 0; holder < kSeatCount; ++holder) {
        seen[holder] = holder == chair ? cards()[holder] : CardList::faceDown(cards()[holder].size());
    }
    return seen;
}

Referee::Verdict LandlordReferee::onCall(u16 chair, u8 score) {
    // A call must beat those before it: after a 2, another 2 is refused. A pass, 0, is open to
    // anyone whose turn it is.
    if (score != 0 && score <= highestCall()) {
        return Verdict::Refused;
    }
    m_hand.decided[chair] = true;
    m_hand.calls[chair] = score;
    // The calls go round once, so if the next chair has already decided, this was the last one.
    // With calls of 1, pass and 2, the third settles it and the 2 becomes landlord; the highest
    // call settles it at once.
    const bool isSettled = score == (callsScores() ? kHighestCall : 1) || m_hand.decided[nextChair(chair)];
    // Without a current chair, no further call gets past onMessage while a redeal is pending.
    m_hand.currentChair = isSettled ? kNoChair : nextChair(chair);
    announceCall(chair);

    if (!isSettled) {
        awaitMove();
    } else if (highestCall() > 0) {
        // Each call above 0 had to beat the earlier ones, so the highest is held by one chair
        // alone.
        beginPlay(static_cast<u16>(std::ranges::max_element(m_hand.calls) - m_hand.calls.begin()));
    } else {
        // Everyone passed. The next deal starts with another chair, and nothing has to be undone
        // in the recording, which begins only with the play.
        m_firstChooser = nextChair(m_firstChooser);
        m_host.after(kRedealDelay, [this] { deal(); });
    }
    return Verdict::Accepted;
}

void LandlordReferee::announceCall(u16 chair) {
    if (callsScores()) {
        broadcast(CMD_S_CallScore{m_hand.currentChair, m_hand.calls});
    } else {
        broadcast(CMD_S_CallBanker{m_hand.currentChair, static_cast<u8>(chair),
                                   m_hand.calls[chair] > 0 ? CallAction::Call : CallAction::Pass});
    }
}

void LandlordReferee::beginPlay(u16 landlord) {
    m_hand.phase = Phase::Playing;
    m_hand.landlord = landlord;
    m_hand.currentChair = landlord;
    m_hand.baseScore = highestCall();

    m_host.beginRecording(m_host.room().handsPlayed());
    // The hands are recorded before `m_logic` is given the back cards, which the next item lists
    // on their own.
    m_host.record(enRecord_game_start_dispath_card, tagRecordDeal{cards()});
    m_host.record(enRecord_game_banker_info,
                  tagRecordBankerInfo{landlord, m_hand.backCards, m_hand.baseScore});

    m_logic->SetBanker(landlord);
    m_logic->SetBackCard(landlord, m_hand.backCards);
    broadcast(CMD_S_BankerInfo{landlord, landlord, m_hand.baseScore});
    // Sent chair by chair because the content differs: the landlord gets the faces of its cards,
    // the others only backs.
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        m_host.send(chair, CMD_S_BankerCard::kSub,
                    CMD_S_BankerCard{landlord, landlord, cardsSeenBy(chair)[landlord]});
    }
    awaitMove();
}

// All checks come before the first change, so a refused play leaves the hand as it was. With an
// empty table any single valid play will do, otherwise it must beat the cards that lie there. The
// cards are taken from a copy, `rest`, which later also tells whether the player is out.
Referee::Verdict LandlordReferee::onPlay(u16 chair, CardList play) {
    CGameLogic::SortCardList(play);
    CardList rest = cards()[chair];
    const bool fits =
        m_hand.tableCards.empty() ? IsOnePlay(play) : CGameLogic::CompareCard(m_hand.tableCards, play);
    if (chair != m_hand.currentChair || !fits || play.size() > rest.size() ||
        !CGameLogic::RemoveCard(play, rest)) {
        return Verdict::Refused;
    }
    m_logic->RemoveUserCardData(chair, play);
    m_hand.tableCards = play;
    m_hand.tableChair = chair;
    const CardType type = CGameLogic::GetCardType(play);
    // Nothing beats the rocket, so nobody is asked to.
    m_hand.currentChair = rest.empty() ? kNoChair : type == TYPE_DDZ_ROCKET ? chair : nextChair(chair);
    // Comes before the record and the broadcast, since both carry the new multiple and the bomb
    // counts.
    if (IsBombOrRocket(type)) {
        countBomb(chair);
    }

    m_host.record(enRecord_out_card, tagRecordOutCard{chair, m_hand.multiple, m_hand.bombs[chair], play});
    broadcast(CMD_S_OutCard{m_hand.currentChair, chair, m_hand.multiple, m_hand.bombs, play});
    // After a rocket the turn stays with its player, so the trick closes right here. After a last
    // card there is no current chair, and the trick stays on the table.
    closeTrickIfUnanswered();
    if (rest.empty()) {
        finish(chair);
    } else {
        awaitMove();
    }
    return Verdict::Accepted;
}

// Whoever leads a trick must play, so a pass on an empty table is refused.
Referee::Verdict LandlordReferee::onPass(u16 chair) {
    if (chair != m_hand.currentChair || m_hand.tableCards.empty()) {
        return Verdict::Refused;
    }
    m_hand.currentChair = nextChair(chair);
    m_host.record(enRecord_user_pass, tagRecordPass{chair});
    // Must come before the broadcast, whose first field tells the clients whether this pass
    // cleared the table.
    closeTrickIfUnanswered();
    broadcast(CMD_S_PassCard{m_hand.tableCards.empty(), m_hand.currentChair, chair});
    awaitMove();
    return Verdict::Accepted;
}

// Once the turn is back with the chair that played last, all others have passed and that chair
// leads anew with any play.
void LandlordReferee::closeTrickIfUnanswered() {
    if (m_hand.currentChair == m_hand.tableChair) {
        m_hand.tableCards.clear();
        m_hand.tableChair = kNoChair;
        m_host.recordBytes(enRecord_new_turn, {});
    }
}

// Each bomb is counted for its player, but it doubles the stake only while the sum over all chairs
// is within the cap. If the cap is 3, three bombs make the stake eight times as high and a fourth
// adds nothing.
void LandlordReferee::countBomb(u16 chair) {
    ++m_hand.bombs[chair];
    if (std::reduce(m_hand.bombs.begin(), m_hand.bombs.end(), 0) <= bombCapOf(m_host.room().rules)) {
        m_hand.multiple *= kBombFactor;
    }
}

void LandlordReferee::finish(u16 winner) {
    // finishHand requires the referee to be between hands, and snapshots taken from now on show no
    // hand. The winner will be the first to call in the next one.
    m_hand.phase = Phase::Over;
    m_firstChooser = winner;

    // With a base score of 3 and a multiple of 2 the stake is 6. If the landlord wins, each farmer
    // gets -6 and the landlord 12; if a farmer wins, both farmers get 6 and the landlord -12. The
    // scores add up to zero either way.
    const i32 stake = m_hand.baseScore * m_hand.multiple;
    const i32 farmersGain = winner == m_hand.landlord ? -stake : stake;
    CMD_S_GameConclude result{
        .isLastHand = m_host.isLastHand(), .baseScore = m_hand.baseScore, .cardsLeft = cards()};
    PerSeat<i32> scores{};
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        const i32 score = chair == m_hand.landlord ? -2 * farmersGain : farmersGain;
        scores[chair] = result.scores[chair] = score;
        result.bombs[chair] = m_hand.bombs[chair];

        // The first score is taken as it is, even below zero. Compared with the initial value, a
        // loss might never show as the best score.
        const bool isFirstHand = m_statistics.wins[chair] + m_statistics.losses[chair] == 0;
        m_statistics.bestScores[chair] =
            isFirstHand ? score : std::max(score, m_statistics.bestScores[chair]);
        m_statistics.bombs[chair] += m_hand.bombs[chair];
        ++(score > 0 ? m_statistics.wins : m_statistics.losses)[chair];
    }
    // Stays last: after the final hand the host calls roomEnd, which reads the statistics updated
    // above.
    m_host.finishHand(scores, asMessage(result));
}

// For a person there is nothing to start, as the move arrives through onMessage. For a computer
// two things must happen, the worker's decision and the end of the pace, and whichever comes
// second makes the move.
void LandlordReferee::awaitMove() {
    const u16 chair = m_hand.currentChair;
    if (!m_host.isComputer(chair)) {
        return;
    }
    waitForDecision();
    // Cleared before the worker starts, so that a quick decision still waits out the pace.
    m_isPaceOver = false;
    // A worker that is late makes the move as soon as it is done, instead of the room looking for it again
    // and again: on a busy host that looking would take the processor from the workers themselves.
    std::function<void()> done = [this, alive = std::weak_ptr(m_lifetime), number = ++m_decisionNumber] {
        // The weak pointer stops a call that comes after the referee is gone, and the number one
        // that belongs to an earlier decision.
        if (alive.lock() && number == m_decisionNumber && m_isPaceOver) {
            moveForComputer();
        }
    };
    if (m_hand.phase == Phase::Calling) {
        m_decision = Workers::shared().run(
            [logic = m_logic, chair] {
                return Decision{.calls = logic->LandScore(chair) == CallAction::Call};
            },
            std::move(done));
    } else {
        // The worker gets its own copies of the hand and the table, so it never reads `m_hand`.
        // Only `m_logic` is shared with it.
        m_decision = Workers::shared().run(
            [logic = m_logic, hand = cards()[chair], table = m_hand.tableCards,
             tableChair = m_hand.tableChair,
             chair] { return Decision{.play = logic->SearchOutCard(hand, table, tableChair, chair)}; },
            std::move(done));
    }
    m_host.after(m_host.computerPace(), [this] {
        m_isPaceOver = true;
        moveForComputer();
    });
}

void LandlordReferee::moveForComputer() {
    // On a busy host the workers may be late. Waiting for them here would hold up every room. A worker that
    // was done just before the pace was over says so after its decision has been taken.
    if (!m_decision.valid() || m_decision.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    const u16 chair = m_hand.currentChair;
    // Taken out before the move, because the move may already put the next chair's decision into
    // `m_decision`. It also leaves the future invalid, so a second call for the same decision
    // returns early.
    const Decision decision = m_decision.get();
    Verdict verdict{};
    if (m_hand.phase == Phase::Calling) {
        // A computer raises by the least it can: over a 1 it calls 2. Where no scores are called
        // this gives 1, the plain call.
        verdict = onCall(chair, decision.calls ? highestCall() + 1 : 0);
    } else {
        verdict = decision.play.empty() ? onPass(chair) : onPlay(chair, decision.play);
    }
    // The computer's move goes through the same checks as a person's. If one were refused, nothing
    // would start the next move and the hand would stand still.
    QD_ASSERT(verdict == Verdict::Accepted);
}

// Waiting leaves the result in place for moveForComputer. The test is needed because a future
// without a task must not be waited on.
void LandlordReferee::waitForDecision() const {
    if (m_decision.valid()) {
        m_decision.wait();
    }
}

} // namespace servers::landlord
