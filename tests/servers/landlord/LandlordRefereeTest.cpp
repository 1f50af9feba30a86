/*
 * Plays hands of landlord against the referee without a network: Table sends moves as encoded
 * messages, and TestTable keeps what the referee sent to each chair, the recording, and a clock
 * that moves when a test advances it. Most tests stack the deck in order, so the three hands are
 * known and moves can be written as card values. A hand goes from calling through the handing over
 * of the back cards to play and the result. The last tests seat computers, whose decisions come
 * from the shared Workers; a test that switches those to real threads has to switch them back.
 */
#include "servers/landlord/LandlordReferee.h"

#include "protocol/landlord/RecordItems.h"
#include "protocol/landlord/Snapshots.h"
#include "servers/table/Workers.h"
#include "tests/support/GameRules.h"
#include "tests/support/LandlordCards.h"
#include "tests/support/Seeds.h"
#include "tests/support/servers/TestTable.h"

#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stop_token>
#include <thread>

namespace servers::landlord {
namespace {

using namespace DDZ;
using test::values;
using testing::ElementsAre;
using Verdict = Referee::Verdict;

template <typename Message>
Message decoded(ByteView bytes) {
    // A failed decode throws from value() and so fails the test at once.
    return protocol::decode<Message>(bytes, kLimits).value();
}

struct Table {
    explicit Table(u32 rules, u32 seed = 1) : host(protocol::kKindLandlord, rules, seed) {}

    /// Chair 0 gets 3333 4444 5555 6666 7, chair 1 gets 777 8888 9999 TTTT JJ, chair 2 gets JJ QQQQ KKKK AAAA
    /// 222, and the back cards are the last two and the jokers.
    void dealInOrder() {
        Bytes deck(CGameLogic::m_cbCardData.begin(), CGameLogic::m_cbCardData.end());
        // Stable, so cards of one value keep the order that the card table gives them, and the
        // same deck comes out on each run.
        std::ranges::stable_sort(deck, {}, ValueOf);
        host.dealer().stack(deck);
        host.deal(referee);
    }

    template <typename Message>
    Verdict send(u16 chair, const Message& message) {
        return referee.onMessage(chair, Message::kSub, protocol::encode(message, kLimits));
    }

    Verdict call(u16 chair, u8 score) { return send(chair, CMD_C_CallScore{chair, score}); }
    Verdict pass(u16 chair) { return send(chair, CMD_C_PassCard{}); }

    /// Plays cards of these values out of the chair's hand.
    Verdict play(u16 chair, std::string_view wanted) {
        CardList cards;
        for (const Card card : test::cards(wanted)) {
            // Takes one card of the value from what is left after the earlier picks; without that,
            // 88 would name the same eight twice.
            cards.append(CardsOfValue(Without(referee.cards()[chair], cards), ValueOf(card)).first(1));
        }
        return send(chair, CMD_C_OutCard{cards});
    }

    /// The current chair leads these plays, and the others pass on each.
    void leadUnopposed(std::initializer_list<const char*> plays) {
        // Read once, before the loop: the passes hand the turn back to the leader, so it stays the
        // same for the plays that follow.
        const u16 chair = referee.hand().currentChair;
        for (const char* cards : plays) {
            // A failed ASSERT leaves this function only; the calling test goes on to its own
            // checks.
            ASSERT_EQ(play(chair, cards), Verdict::Accepted) << cards;
            // Passing ends when the table is cleared for a new trick, or when the play was the
            // last and nobody is to move. A rocket clears the table by itself, so no pass follows
            // it.
            while (!referee.hand().tableCards.empty() && referee.hand().currentChair != kNoChair) {
                ASSERT_EQ(pass(referee.hand().currentChair), Verdict::Accepted);
            }
        }
    }

    std::vector<u16> subsSentTo(u16 chair) const {
        std::vector<u16> subs;
        std::ranges::transform(host.sent[chair], std::back_inserter(subs), &GameMessage::sub);
        return subs;
    }

    template <typename Message>
    Message last(u16 chair = 0) const {
        const auto& sent = host.sent[chair];
        // Searches from the newest back. If there is none, empty bytes reach the decoder, so the
        // missing message shows as a failed decode.
        const auto found = std::find_if(sent.rbegin(), sent.rend(), [](const GameMessage& message) {
            return message.sub == Message::kSub;
        });
        return decoded<Message>(found == sent.rend() ? Bytes{} : found->data);
    }

    template <typename Status>
    Status snapshot(u16 chair) const {
        const Referee::Snapshot snapshot = referee.snapshot(chair);
        EXPECT_EQ(snapshot.status, Status::kStatus);
        return decoded<Status>(snapshot.data);
    }

    // Declared before the referee, which is constructed from it and destroyed before it.
    test::TestTable host;
    LandlordReferee referee{host};
};

TEST(LandlordReferee, TheFirstToCallIsTheLandlordAndOnlyItSeesItsCards) {
    Table table(0);
    table.dealInOrder();
    const auto start = table.last<CMD_S_GameStart>(1);
    EXPECT_EQ(values(start.hand), "JJTTTT99998888777");
    EXPECT_EQ(values(start.backCards), "Bb2");
    EXPECT_EQ(start.firstChooser, 0);
    EXPECT_EQ(start.handNumber, 1);

    // Chair 1 is out of turn, and a score is no answer under rules that ask for call or pass; both
    // are ignored and leave the turn at chair 0.
    EXPECT_EQ(table.send(1, CMD_C_CallBanker{CallAction::Call}), Verdict::Ignored);
    EXPECT_EQ(table.call(0, 3), Verdict::Ignored);
    table.send(0, CMD_C_CallBanker{CallAction::Pass});
    EXPECT_EQ(table.last<CMD_S_CallBanker>().currentChair, 1);
    table.send(1, CMD_C_CallBanker{CallAction::Call});

    // The ignored calls left no trace: one start, two calls, then the two messages that name the
    // landlord and hand over the back cards.
    EXPECT_THAT(table.subsSentTo(2), ElementsAre(100, 102, 102, 103, 109));
    EXPECT_EQ(table.last<CMD_S_CallBanker>().currentChair, kNoChair);
    EXPECT_EQ(table.last<CMD_S_BankerInfo>().landlord, 1);
    EXPECT_EQ(values(table.last<CMD_S_BankerCard>(1).hand), "Bb2JJTTTT99998888777");
    // 17 cards and the 3 back cards make 20; another chair learns the number but sees them face
    // down.
    EXPECT_EQ(table.last<CMD_S_BankerCard>(2).hand, CardList::faceDown(20));
}

TEST(LandlordReferee, TheHighestScoreWinsTheCalling) {
    struct Case {
        std::vector<u8> calls;
        u16 landlord;
        u8 baseScore;
    };
    // A call of 3 ends the calling at once, as in the first two cases. Otherwise three chairs have
    // to speak, and the highest score wins: 1, 2, 0 makes chair 1 the landlord at 2.
    for (const auto& [calls, landlord, baseScore] :
         {Case{{3}, 0, 3}, {{1, 3}, 1, 3}, {{1, 0, 0}, 0, 1}, {{1, 2, 0}, 1, 2}, {{0, 0, 1}, 2, 1}}) {
        Table table(RULE_DDZ_CALL_SCORE);
        table.dealInOrder();
        for (u16 chair = 0; chair < calls.size(); ++chair) {
            ASSERT_EQ(table.call(chair, calls[chair]), Verdict::Accepted);
        }
        EXPECT_EQ(table.last<CMD_S_CallScore>().currentChair, kNoChair);
        EXPECT_EQ(table.last<CMD_S_BankerInfo>().landlord, landlord);
        EXPECT_EQ(table.last<CMD_S_BankerInfo>().baseScore, baseScore);
    }
}

TEST(LandlordReferee, WhenAllPassTheSameHandIsDealtAgainAndOnlyThatDealIsRecorded) {
    Table table(RULE_DDZ_CALL_SCORE);
    table.dealInOrder();
    for (const u16 chair : {0, 1, 2}) {
        table.call(chair, 0);
    }
    // After the third pass nobody is to move until the new deal, one second later.
    EXPECT_EQ(table.snapshot<CMD_S_StatusCall>(0).currentChair, kNoChair);
    table.host.timers.advance(0.9);
    EXPECT_EQ(table.last<CMD_S_GameStart>().firstChooser, 0) << "the third pass is heard first";
    table.host.timers.advance(0.1);

    // The first choice moves on to chair 1, but the hand number stays 1, since no hand was played.
    const auto start = table.last<CMD_S_GameStart>();
    EXPECT_EQ(start.firstChooser, 1);
    EXPECT_EQ(start.handNumber, 1);
    table.call(1, 3);
    // These are the deal and the landlord. The stacked deck served the first deal alone, so the
    // comparison below would show a recording of that one.
    ASSERT_EQ(table.host.recording.size(), 2);
    EXPECT_EQ(decoded<tagRecordDeal>(table.host.recording[0].data).hands[0], start.hand);
}

TEST(LandlordReferee, AnIllegalMoveChangesNothingAndNobodyMovesForAPerson) {
    Table table(RULE_DDZ_CALL_SCORE);
    table.dealInOrder();
    table.call(0, 2);
    // A call must beat the one before, so 2 after 2 is refused and 3 goes through. Chair 1 is then
    // the landlord and has the lead, which it may not pass.
    EXPECT_EQ(table.call(1, 2), Verdict::Refused);
    table.call(1, 3);
    EXPECT_EQ(table.pass(1), Verdict::Refused);
    table.play(1, "88");

    const Bytes before = table.referee.snapshot(2).data;
    const std::size_t sent = table.host.sent[0].size();
    // Four threes would beat a pair of eights, but it is chair 2's turn.
    EXPECT_EQ(table.play(0, "3333"), Verdict::Refused);
    EXPECT_EQ(table.pass(0), Verdict::Refused);
    // None of these beats 88: no cards, a single, two different values, three of a kind against a
    // pair.
    for (const char* cards : {"", "A", "JQ", "222"}) {
        EXPECT_EQ(table.play(2, cards), Verdict::Refused) << cards;
    }
    // The jokers went to chair 1 with the back cards, so chair 2 names cards that it does not
    // hold; next it names one card twice.
    EXPECT_EQ(table.send(2, CMD_C_OutCard{{kBigJoker, kSmallJoker}}), Verdict::Refused);
    EXPECT_EQ(table.send(2, CMD_C_OutCard{{0x01, 0x01}}), Verdict::Refused);
    // Bytes that cannot be decoded, and a call once play has begun, are ignored instead of
    // refused.
    EXPECT_EQ(table.referee.onMessage(2, CMD_C_OutCard::kSub, Bytes{2, 0x01}), Verdict::Ignored);
    EXPECT_EQ(table.call(2, 0), Verdict::Ignored);
    // An hour passes without a move being made in a person's place.
    table.host.timers.advance(3600);
    EXPECT_EQ(table.referee.snapshot(2).data, before);
    EXPECT_EQ(table.host.sent[0].size(), sent);
}

TEST(LandlordReferee, ALeadIsOnePlay) {
    Table table(RULE_DDZ_CALL_SCORE);
    table.dealInOrder();
    table.call(0, 3);
    // Two values, two pairs, and three of a kind with two odd cards are not one play; four of a
    // kind may take two odd cards along.
    for (const char* cards : {"34", "3344", "333 45"}) {
        EXPECT_EQ(table.play(0, cards), Verdict::Refused) << cards;
    }
    EXPECT_EQ(table.play(0, "3333 45"), Verdict::Accepted);
}

TEST(LandlordReferee, SnapshotsShowTheTrickAndOnlyTheOwnCards) {
    Table table(RULE_DDZ_CALL_SCORE);
    EXPECT_EQ(table.snapshot<CMD_S_StatusFree>(0).room.number, 123456);
    table.dealInOrder();
    table.call(0, 2);
    const auto calling = table.snapshot<CMD_S_StatusCall>(1);
    EXPECT_EQ(calling.currentChair, 1);
    EXPECT_THAT(calling.scores, ElementsAre(2, 0, 0));
    EXPECT_THAT(calling.hands,
                ElementsAre(CardList::faceDown(17), table.referee.cards()[1], CardList::faceDown(17)));

    table.call(1, 3);
    table.play(1, "777 J");
    EXPECT_EQ(values(table.last<CMD_S_OutCard>(1).cards), "J777");
    // One pass leaves the trick open. After the second, from chair 0, the turn is back at the
    // chair that played, and the table is cleared.
    table.pass(2);
    EXPECT_FALSE(table.last<CMD_S_PassCard>().newTurn);
    // The landlord's 20 cards less the four played leave 16 face down.
    const auto playing = table.snapshot<CMD_S_StatusPlay>(0);
    EXPECT_EQ(values(playing.tableCards), "J777");
    EXPECT_EQ(playing.tableChair, 1);
    EXPECT_THAT(playing.hands,
                ElementsAre(table.referee.cards()[0], CardList::faceDown(16), CardList::faceDown(17)));

    table.pass(0);
    EXPECT_TRUE(table.last<CMD_S_PassCard>().newTurn);
    EXPECT_TRUE(table.snapshot<CMD_S_StatusPlay>(1).tableCards.empty());
}

TEST(LandlordReferee, ARocketKeepsTheLead) {
    Table table(RULE_DDZ_CALL_SCORE);
    table.dealInOrder();
    table.call(0, 3);
    // Chair 0 has the jokers from the back cards. The turn stays there without passes, and as the
    // leader it may not pass.
    table.play(0, "bB");
    EXPECT_EQ(table.last<CMD_S_OutCard>().nextChair, 0);
    EXPECT_EQ(table.pass(0), Verdict::Refused);
    EXPECT_EQ(table.play(0, "3"), Verdict::Accepted);
}

/// What each chair gains from a hand of that base score in which the landlord, chair 0, wins or loses: the
/// stake, which each bomb that counts multiplies, goes from each farmer to the landlord or back.
PerChair<i32> scoresOf(i32 baseScore, int countedBombs, bool landlordWins) {
    // With a factor of 2, a base score of 3 and two bombs make a stake of 12: a landlord who wins
    // gets 24 and each farmer loses 12, so the sum is zero.
    i32 stake = baseScore;
    for (int bomb = 0; bomb < countedBombs; ++bomb) {
        stake *= test::rules::kBombFactor;
    }
    const i32 farmer = landlordWins ? -stake : stake;
    return {-2 * farmer, farmer, farmer};
}

TEST(LandlordReferee, BombsDoubleTheStakeUpToTheCap) {
    // Five bombs, the rocket among them, of which the cap counts so many.
    for (const auto& [cap, counted] : {std::pair(0U, test::rules::kDoublingBombs),
                                       {RULE_DDZ_BOMB_CAP_2, 2},
                                       {RULE_DDZ_BOMB_CAP_3, 3},
                                       {RULE_DDZ_BOMB_CAP_4, 4},
                                       {RULE_DDZ_BOMB_CAP_3 | RULE_DDZ_BOMB_CAP_4, 3}}) {
        // With both cap bits set, the lower cap holds, hence 3 in the last case.
        Table table(RULE_DDZ_CALL_SCORE | cap);
        table.dealInOrder();
        table.call(0, 3);
        // These are the landlord's 20 cards in full: four bombs, the rocket, a 7 and a 2. The last
        // play ends the hand, so no next chair is named.
        table.leadUnopposed({"3333", "4444", "5555", "6666", "bB", "7", "2"});

        const auto result = table.last<CMD_S_GameConclude>();
        EXPECT_EQ(result.scores, scoresOf(3, counted, true));
        EXPECT_THAT(result.bombs, ElementsAre(5, 0, 0));
        EXPECT_EQ(table.last<CMD_S_OutCard>().nextChair, kNoChair);
    }
}

TEST(LandlordReferee, BothFarmersWinTogetherAndTheRoomKeepsCount) {
    Table table(RULE_DDZ_CALL_SCORE);
    table.host.info.totalHands = 2;
    PerChair<i32> totals{};
    PerChair<i32> best{};
    for (const u8 baseScore : {2, 1}) {
        table.dealInOrder();
        // Chair 1 chooses first in the second hand, so the turn is read from the hand instead of
        // being counted. No call reaches 3, so both hands need three turns.
        for (u16 turn = 0; turn < kSeatCount; ++turn) {
            const u16 chair = table.referee.hand().currentChair;
            table.call(chair, chair == 0 ? baseScore : 0);
        }
        // Chair 0 gives up the lead with a 3, then chair 1 plays out its 17 cards, 1 + 4 + 4 + 4 +
        // 4, with 8888 as the one bomb.
        table.play(0, "3");
        table.leadUnopposed({"J", "777 J", "8888", "999 T", "TTT 9"});
        const auto result = table.last<CMD_S_GameConclude>();
        const PerChair<i32> scores = scoresOf(baseScore, 1, false);
        EXPECT_EQ(result.scores, scores);
        EXPECT_EQ(result.isLastHand, baseScore == 1);
        for (u16 chair = 0; chair < kSeatCount; ++chair) {
            totals[chair] += scores[chair];
            // The best score starts from the first hand, not from 0: chair 0 loses twice, and its
            // best is the smaller loss.
            best[chair] = baseScore == 2 ? scores[chair] : std::max(best[chair], scores[chair]);
        }
    }
    EXPECT_EQ(table.last<CMD_S_GameStart>().firstChooser, 1);
    EXPECT_EQ(table.referee.snapshot(0).status, CMD_S_StatusFree::kStatus);

    const auto end = decoded<CMD_S_GameBigEnd>(table.referee.roomEnd(false).data);
    EXPECT_EQ(end.totals, totals);
    EXPECT_EQ(end.bestScores, best);
    EXPECT_THAT(end.bombs, ElementsAre(0, 2, 0));
    EXPECT_THAT(end.wins, ElementsAre(0, 2, 2));
    EXPECT_THAT(end.losses, ElementsAre(2, 0, 0));
}

/// Plays a recording back and returns the cards that it leaves in each hand.
PerChair<CardList> replay(const std::vector<protocol::tagRecordItem>& items) {
    EXPECT_EQ(items.at(0).type, enRecord_game_start_dispath_card);
    EXPECT_EQ(items.at(1).type, enRecord_game_banker_info);
    PerChair<CardList> hands = decoded<tagRecordDeal>(items[0].data).hands;
    const auto banker = decoded<tagRecordBankerInfo>(items[1].data);
    // The recorded deal holds the hands from before the calling, so the back cards are added here.
    hands[banker.landlord] = Sorted(hands[banker.landlord] + banker.backCards);

    u16 chair = banker.landlord;
    int passes = 0;
    for (const auto& [type, data] : std::span(items).subspan(2)) {
        // A new-turn item must follow two passes in a row and appear nowhere else. It moves no
        // chair: after a play by chair 1 and passes by 2 and 0, the chair is 1 again.
        EXPECT_EQ(type == enRecord_new_turn, passes == 2);
        passes = type == enRecord_user_pass ? passes + 1 : 0;
        if (type == enRecord_new_turn) {
            continue;
        }
        if (type == enRecord_user_pass) {
            EXPECT_EQ(decoded<tagRecordPass>(data).chair, chair);
        } else {
            const CardList play = decoded<tagRecordOutCard>(data).cards;
            EXPECT_TRUE(CGameLogic::RemoveCard(play, hands[chair]));
            if (CGameLogic::GetCardType(play) == TYPE_DDZ_ROCKET) {
                // A rocket ends the trick as if both others had passed, so a new turn must come
                // next, and the same chair goes on.
                passes = 2;
                continue;
            }
        }
        chair = nextChair(chair);
    }
    return hands;
}

TEST(LandlordReferee, AComputerMovesAtAPaceThatAPersonCanFollow) {
    Table table(0);
    table.host.computers.fill(true);
    const Seconds pace = table.host.options.computerPace;
    EXPECT_NEAR(pace, 1, 0.5) << "about a second";
    table.host.deal(table.referee);
    const std::size_t dealt = table.host.sent[0].size();
    table.host.timers.advance(pace - 0.1);
    EXPECT_EQ(table.host.sent[0].size(), dealt) << "nobody has called yet";
    table.host.timers.advance(0.2);
    EXPECT_GT(table.host.sent[0].size(), dealt) << "the first chooser has called";
}

TEST(LandlordReferee, AComputerWhoseWorkerIsLateHoldsUpNothingAndMovesOnceItIsDone) {
    Table table(0);
    table.host.computers.fill(true);
    servers::Workers& workers = servers::Workers::shared();
    workers.runInline(false);
    constexpr int kBusy = 8; // more than the workers
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    // A room that waited for the workers would wait until this lets them go, long after any busy host's step;
    // so would workers that did their jobs in place.
    std::jthread releaser([&](const std::stop_token& stop) {
        // The predicate stays false, so this wait ends after ten seconds or when a stop is
        // requested. The destructor of the jthread requests one too, so the workers are released
        // even if an assertion ends the test early.
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any().wait_for(lock, stop, std::chrono::seconds(10), [] { return false; });
        release.set_value();
    });
    std::vector<std::future<void>> busy;
    for (int job = 0; job < kBusy; ++job) {
        // Occupies the workers, so the computer's decision has to queue behind these jobs.
        busy.push_back(workers.run([released] { released.wait(); }));
    }

    std::atomic<int> decided = 0; // the busy jobs want no word
    workers.onFinished([&] {
        ++decided;
        decided.notify_all();
    });
    struct InPlaceAgain { // before `decided` is gone, even where an assertion ends the test
        ~InPlaceAgain() {
            servers::Workers::shared().onFinished({});
            servers::Workers::shared().runInline();
        }
    } inPlaceAgain;

    table.host.deal(table.referee);
    const std::size_t dealt = table.host.sent[0].size();
    // Goes past the pace while the decision is still queued; the call must come back without
    // waiting for it.
    table.host.timers.advance(table.host.options.computerPace + 0.2);
    EXPECT_EQ(released.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "the room waited for the worker";
    ASSERT_EQ(table.host.sent[0].size(), dealt) << "a call without a decision";

    releaser.request_stop();
    // The clock stands still from here on: the decision is made once the worker says it is done.
    decided.wait(0);
    // Hands the finished decision to the room on this thread. The pace is already over, so the
    // move is made now, without the clock moving.
    workers.deliver();
    EXPECT_GT(table.host.sent[0].size(), dealt) << "the first chooser has called";
}

// A worker can be done just before the pace is over, and say so only after the move has been made.
TEST(LandlordReferee, AWorkersWordThatComesAfterTheMoveMakesNoOther) {
    Table table(0);
    table.host.computers.fill(true);
    servers::Workers& workers = servers::Workers::shared();
    workers.runInline(false);
    std::atomic<int> decided = 0;
    workers.onFinished([&] {
        ++decided;
        decided.notify_all();
    });

    table.host.deal(table.referee);
    const u16 chooser = table.referee.hand().currentChair;
    // Leaves the chooser as the one computer. The next chair is then a person, so after the
    // chooser's call nothing more is sent unless the late word causes it.
    for (u16 chair = 0; chair < 3; ++chair) {
        table.host.computers[chair] = chair == chooser;
    }
    // The decision is ready before the clock moves, but its word is held back until deliver.
    decided.wait(0);
    table.host.timers.advance(table.host.options.computerPace + 0.2);
    ASSERT_NE(table.referee.hand().currentChair, chooser) << "the chooser has called";
    const std::size_t sent = table.host.sent[0].size();
    // The word now concerns a turn that is over; it must neither throw nor send.
    EXPECT_NO_THROW(workers.deliver());
    EXPECT_EQ(table.host.sent[0].size(), sent);
    // The callback refers to this test's local count, so it is taken off before that goes out of
    // scope.
    workers.onFinished({});
    workers.runInline();
}

TEST(LandlordReferee, ComputersPlayHandsWhoseRecordingsEndOnTheResult) {
    for (const u32 seed : test::seeds(20)) {
        SCOPED_TRACE(seed);
        // Odd seeds call by score and even ones by call or pass, so both ways are played.
        Table table(seed % 2 ? RULE_DDZ_CALL_SCORE : 0, seed);
        table.host.computers.fill(true);
        for (std::size_t hand = 1; hand <= 2; ++hand) {
            table.host.deal(table.referee);
            // Has to be enough for a whole hand at the computers' pace, since the next line
            // expects it finished.
            table.host.timers.advance(600);
            ASSERT_EQ(table.host.finishedHands.size(), hand);
            const auto result = table.last<CMD_S_GameConclude>();
            EXPECT_EQ(result.scores[0] + result.scores[1] + result.scores[2], 0);
            // The recording starts anew with each deal, as replay expects the deal at its head;
            // what it leaves in the hands must agree with the referee's own result.
            EXPECT_EQ(replay(table.host.recording), result.cardsLeft);
        }
    }
}

} // namespace
} // namespace servers::landlord
