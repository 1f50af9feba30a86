/*
 * Plays whole hands against the referee with stacked decks and checks what the seats are offered,
 * told and charged. A test builds a table whose deck fixes each hand and the first draws, sends
 * encoded client messages through the referee, moves a simulated clock past the pauses between
 * turns, then compares server state, decoded snapshots or sent messages with the expected ones.
 * The order matters throughout: the deck is stacked before the deal, and time has to pass before
 * the next turn exists. Deck strings list chair 0's 14 tiles, 13 for each further chair, then the
 * wall in drawing order. One test skips the table and asks the judge directly which tiles a hand
 * waits for.
 */
#include "protocol/mahjong/Snapshots.h"
#include "tests/servers/mahjong/Table.h"
#include "tests/support/GameRules.h"
#include "tests/support/Tiles.h"

#include <gtest/gtest.h>

#include <map>

namespace servers::mahjong {
namespace {

using Verdict = Referee::Verdict;
using Scores = PerSeat<i32>;
using test::tile;

// Has to exceed the pauses that the referee puts between turns, or the helpers would act before
// the next seat has its turn. The tests below measure about 0.4 after a discard and 1.5 after a
// win.
constexpr Seconds kLongerThanAnyPause = 3;
constexpr Suit kWan = 0;

// Hands that want nothing of what the tests discard.
const std::string kIdle = " 111222333444w 9w ";
// Each idle hand is 13 tiles of wan, the suit that Played has every seat give up, so neither can
// win or meld where a missing suit is chosen. Together they use three of each wan from 1 to 8 and
// two 9w, so both fit into one deck. A seat that keeps such a hand to the end counts as a flower
// pig.
const std::string kAlsoIdle = " 555666777888w 9w ";

/// People on every chair and a hand-set deck: the hands by chair, then the wall. Play goes 0, 3, 2, 1.
struct Played : Table {
    // The stack must be set before the deal that consumes it. The loop tests the phase before each
    // choice, so it does nothing in games or rules that do not open with choosing a missing suit.
    Played(const Dialect& dialect, u32 rules, const std::string& deck) : Table(dialect, rules) {
        dealer().stack(test::tiles(deck));
        deal(referee);
        for (u16 chair = 0; chair < game.seats() && state().phase == Phase::MissingSuit; ++chair) {
            move(chair, CMD_C_DingQue{kWan});
        }
        // Lets the opening pauses run out, so that a test starts with the banker able to move.
        // Tests that measure those pauses use Table itself.
        wait();
    }

    // Sends the message in its encoded form, so decoding and the legality checks both run. It
    // neither checks the verdict nor moves the clock, which suits tests of refusals and of offers
    // that are still open.
    template <typename Struct>
    Verdict move(u16 chair, const Struct& message) {
        return referee.onMessage(chair, Struct::kSub, protocol::encode(message, limits()));
    }

    void wait() { timers.advance(kLongerThanAnyPause); }

    // Requires acceptance and then runs the pause out. If nobody can claim the tile, the next seat
    // has already drawn on return; if somebody can, play is still waiting for the answer.
    void discard(u16 chair, std::string_view text) {
        EXPECT_EQ(move(chair, CMD_C_OutCard{tile(text)}), Verdict::Accepted) << text;
        wait();
    }

    // The tile must match the one in the seat's offer. With several claimants the referee keeps an
    // accepted claim until the others have answered, so one call need not settle the discard.
    void act(u16 chair, u8 action, std::string_view text) {
        EXPECT_EQ(move(chair, CMD_C_OperateCard{action, tile(text)}), Verdict::Accepted) << text;
        wait();
    }

    /// Everybody discards what it draws and passes, until `done`.
    void idleUntil(auto done) {
        // With a condition that is never true this runs until the phase leaves Play, which is how
        // the tests empty a wall.
        while (!done() && state().phase == Phase::Play) {
            // Passes go out for every chair and their verdicts are dropped, because most chairs
            // have nothing to answer. Echoing the tile of the seat's own offer matters: a pass
            // that names another tile is ignored.
            for (u16 chair = 0; chair < game.seats(); ++chair) {
                move(chair, CMD_C_OperateCard{ACTION_NONE, state().seats[chair].offer.tile});
            }
            // The passes may already have fulfilled the condition, and a discard now would spoil
            // the state that the caller wants to inspect. Discarding the drawn tile keeps each
            // hand as it was dealt.
            if (state().current != kNoChair && !done()) {
                move(state().current, CMD_C_OutCard{state().drawn});
            }
            wait();
        }
    }

    u8 offer(u16 chair) const { return state().seats[chair].offer.mask; }
    // Decodes the snapshot made for this chair, so it shows what that player may see, whereas
    // state() shows the server's full knowledge.
    CMD_S_StatusPlay view(u16 chair) const {
        return read<CMD_S_StatusPlay>(referee.snapshot(chair).data, chair);
    }

    // Empties the chair's record as it reads it, so a second call reports only what was sent in
    // between.
    std::vector<u16> subsTo(u16 chair) {
        std::vector<u16> subs;
        std::ranges::transform(std::exchange(sent[chair], {}), std::back_inserter(subs), &GameMessage::sub);
        return subs;
    }
};

/// `top` for the hands and the wall's first tiles, then the rest of the set, and `last` as the wall's last
/// tile; chair 1 draws it when nobody claims.
std::string endingWith(const Dialect& game, const std::string& top, std::string_view last) {
    // Starts from a full set and takes away the tiles already placed, so the finished deck holds
    // each tile kCopies times. This needs `top` and `last` together to use no tile more often than
    // that.
    std::map<Tile, int> left;
    for (Suit suit = game.firstSuit; suit < kSuits; ++suit) {
        for (u8 value = 1; value <= kValues; ++value) {
            left[tileOf(suit, value)] = kCopies;
        }
    }
    // `last` is taken out together with `top`, otherwise it would turn up once too often. With
    // three suits there are 108 tiles, 53 of them dealt, which leaves 55 draws in the order 3, 2,
    // 1, 0: thirteen full rounds and three more, so the last falls to chair 1.
    for (const Tile dealt : test::tiles(top + std::string(last))) {
        --left[dealt];
    }
    std::string deck = top + " ";
    for (const auto& [rest, count] : left) {
        for (int copy = 0; copy < count; ++copy) {
            // The letters follow the suit numbers: 0 is w, 1 is t and 2 is b.
            deck += std::to_string(valueOf(rest)) + "wtb"[suitOf(rest)];
        }
    }
    return deck + " " + std::string(last);
}

// Chair 0 can discard 5t. Chairs 1 and 2 wait for it, and chair 2 could peng it.
const std::string kTwoWinners = kIdle + "5t" + "46t 123456789b 11t" + "55t 123456789b 99t" + kAlsoIdle;

TEST(MahjongReferee, TwoSeatsWinOnOneTileAndPlayGoesOn) {
    Played table(kBloodBattle, RULE_FAN_CAP_3, kTwoWinners);
    // Both winners have plain hands: 5t fills the gap in chair 1's 46t, and makes chair 2's 55t a
    // triplet beside the pair of 99t.
    table.discard(0, "5t");
    EXPECT_EQ(table.last<CMD_S_OperateNotify>(2).offer, (Offer{ACTION_CHI_HU | ACTION_PENG, tile("5t")}));
    EXPECT_EQ(table.view(2).current, kNoChair);
    EXPECT_EQ(table.view(2).discard, (CMD_S_OutCard{0, tile("5t")}));

    table.act(1, ACTION_CHI_HU, "5t");
    // Once one seat has won on the tile it can no longer be melded, so peng drops out of chair 2's
    // offer while the win stays open. The tile already counts in chair 1's hand and is gone from
    // the table.
    EXPECT_EQ(table.view(2).offer.mask, ACTION_CHI_HU);
    EXPECT_EQ(table.view(2).handSizes[1], kFullHand);
    EXPECT_FALSE(table.view(2).discard);

    table.act(2, ACTION_CHI_HU, "5t");
    // A plain hand is worth 1 and the discarder pays each winner, hence -2. Play resumes with the
    // seat after chair 1, which is chair 0, and the claimed tile does not stay in its river.
    EXPECT_EQ(table.state().winScores, (Scores{-2, 1, 1, 0}));
    EXPECT_EQ(table.state().current, 0);
    EXPECT_TRUE(table.state().seats[0].river.empty());
}

TEST(MahjongReferee, PlayWaitsForADiscardToBeSeenAndLongerForAWin) {
    // Each case holds chair 1's answer, the pause that should follow and the chair that plays
    // next. After a pass that is chair 3, next to the discarder; after chair 1's win it is chair
    // 0, next to the winner.
    for (const auto& [action, seen, next] :
         {std::tuple(ACTION_NONE, 0.4, 3), std::tuple(ACTION_CHI_HU, 1.5, 0)}) {
        Played table(kBloodBattle, 0, kTwoWinners);
        table.move(0, CMD_C_OutCard{tile("5t")});
        table.move(2, CMD_C_OperateCard{ACTION_NONE, tile("5t")});
        table.move(1, CMD_C_OperateCard{action, tile("5t")});
        // Looks 0.1 before and 0.1 after the expected moment, so a pause that is too short fails
        // as surely as one that is too long.
        table.timers.advance(seen - 0.1);
        EXPECT_EQ(table.state().current, kNoChair) << action;
        table.timers.advance(0.2);
        EXPECT_EQ(table.state().current, next) << action;
    }
}

TEST(MahjongReferee, AWinBeatsAPengWhicheverComesFirst) {
    for (const bool pengFirst : {true, false}) {
        Played table(kBloodBattle, 0, kTwoWinners);
        table.discard(0, "5t");
        // A peng that comes first is accepted but not carried out, because chair 1 may still win;
        // the pause inside act() must not carry it out either. In the other order the peng is
        // accepted and then yields to the win.
        table.act(pengFirst ? 2 : 1, pengFirst ? ACTION_PENG : ACTION_CHI_HU, "5t");
        table.act(pengFirst ? 1 : 2, pengFirst ? ACTION_CHI_HU : ACTION_PENG, "5t");
        EXPECT_EQ(table.state().wins.size(), 1U);
        EXPECT_TRUE(table.state().seats[2].melds.empty());
        EXPECT_EQ(table.state().current, 0);
    }
}

TEST(MahjongReferee, DDHEndsWithItsFirstWinnersAndTheWinnerBanks) {
    Played table(kDDH, 0, kTwoWinners);
    table.discard(0, "5t");
    table.act(1, ACTION_CHI_HU, "5t");
    // One win does not end the hand while another seat may still win on the same discard.
    EXPECT_TRUE(table.finishedHands.empty());
    table.act(2, ACTION_CHI_HU, "5t");
    EXPECT_EQ(table.finishedHands, std::vector{(Scores{-2, 1, 1, 0})});
    EXPECT_EQ(table.last<CMD_S_GameEnd>().wins.size(), 2U);
    table.deal(table.referee);
    // Of the two winners, chair 2 comes first after the discarder in the order 0, 3, 2, 1.
    EXPECT_EQ(table.last<CMD_S_GameStart>().banker, 2);
}

TEST(MahjongReferee, AHandWithoutAWinnerLeavesTheBank) {
    Played table(kDDH, 0, kTwoWinners);
    table.discard(0, "5t");
    table.act(2, ACTION_CHI_HU, "5t");
    table.act(1, ACTION_NONE, "5t");
    // The first round shows that chair 2 got the bank by winning. It is then played out with
    // everybody passing, so the second deal shows that a hand without a winner leaves the bank
    // there.
    for (int hand = 0; hand < 2; ++hand) {
        table.deal(table.referee);
        EXPECT_EQ(table.last<CMD_S_GameStart>().banker, 2);
        table.wait();
        table.idleUntil([] { return false; });
    }
}

TEST(MahjongReferee, TheBankersDrawIsTheLastTileOfItsHandWithTheMissingSuitLast) {
    // Both games deal chair 0 the same 14 tiles. By tile order 5t comes after 9w, so it is last in
    // DDH; where wan is the missing suit, the wan tiles are moved behind it and 9w is last.
    for (const auto& [game, drawn] : {std::pair{&kBloodBattle, "9w"}, {&kDDH, "5t"}}) {
        const Played table(*game, 0, kTwoWinners);
        EXPECT_EQ(table.view(0).drawn, tile(drawn)) << game->kind;
        EXPECT_EQ(table.view(1).drawn, kNoTile) << game->kind;
    }
}

TEST(MahjongReferee, TheFirstTurnWaitsForTheDealToBeSeen) {
    // Without room for the banker's offer in the deal, a draw brings it once the deal has been seen.
    Table table(kTwoSuit, 0);
    table.dealer().stack(test::tiles("1111t 123456789b 9t"));
    table.deal(table.referee);
    // Nothing may be drawn at 0.5, and the offer must have come by 1.0. Its tile is kNoTile since
    // the banker already holds 14 tiles and draws nothing.
    table.timers.advance(0.5);
    EXPECT_TRUE(table.sent[0].back().sub != kTwoSuit.subOf(Message::SendCard));
    table.timers.advance(0.5);
    EXPECT_EQ(table.last<CMD_S_SendCard>().offer, (Offer{ACTION_GANG, kNoTile}));
}

TEST(MahjongReferee, TwoSeatsThatRobOneKongUndoItOnce) {
    // Chairs 1 and 2 wait for 5t; chair 3 pengs it and adds the fourth.
    Played table(kBloodBattle, 0,
                 kIdle + "5t" + "46t 123456789b 11t" + "46t 123456789b 99t" + "55t 123456789b 29t" +
                     "888t 5t");
    table.discard(0, "5t");
    table.act(1, ACTION_NONE, "5t");
    table.act(2, ACTION_NONE, "5t");
    table.act(3, ACTION_PENG, "5t");
    table.discard(3, "2t");
    // Chairs 2, 1 and 0 draw and discard the three 8t, then chair 3 draws the 5t that can grow its
    // peng.
    table.idleUntil([&] { return table.state().current == 3; });
    table.act(3, ACTION_GANG, "5t");
    table.sent = {};
    table.act(1, ACTION_CHI_HU, "5t");
    table.act(2, ACTION_CHI_HU, "5t");
    // The kong's payments are returned once although two seats rob it, so the scores in hand end
    // at zero. Each robber wins a plain hand with one fan for the robbery, worth 2, and chair 3
    // pays both.
    EXPECT_EQ(std::ranges::count(table.subsTo(0), *kBloodBattle.subOf(Message::BackGangScore)), 1);
    EXPECT_EQ(table.referee.scoresInHand(), Scores{});
    EXPECT_EQ(table.state().winScores, (Scores{0, 2, 2, -4}));
}

TEST(MahjongReferee, IllegalAndStaleMovesChangeNothing) {
    Played table(kBloodBattle, 0, kTwoWinners);
    // The pause after the move would bring out an effect that is merely delayed. Comparing the
    // snapshot bytes covers everything the chair can see, and the empty record shows that chair 0
    // was told nothing.
    const auto expectNoEffect = [&](u16 chair, const auto& message, Verdict verdict) {
        const Bytes before = table.referee.snapshot(chair).data;
        table.sent = {};
        EXPECT_EQ(table.move(chair, message), verdict);
        table.wait();
        EXPECT_EQ(table.referee.snapshot(chair).data, before);
        EXPECT_TRUE(table.sent[0].empty());
    };
    // In turn: a seat that is not on turn, a tile that is not held, a code that is no tile, a win
    // without a winning hand, a kong of only three tiles, and two messages that belong to phases
    // already over.
    expectNoEffect(1, CMD_C_OutCard{tile("4t")}, Verdict::Refused);
    expectNoEffect(0, CMD_C_OutCard{tile("4t")}, Verdict::Refused);
    expectNoEffect(0, CMD_C_OutCard{0x31}, Verdict::Ignored);
    expectNoEffect(0, CMD_C_OperateCard{ACTION_CHI_HU, tile("5t")}, Verdict::Refused);
    expectNoEffect(0, CMD_C_OperateCard{ACTION_GANG, tile("1w")}, Verdict::Refused);
    expectNoEffect(0, CMD_C_DingQue{1}, Verdict::Ignored);
    expectNoEffect(0, CMD_C_DispathThreeCard{{1, 1, 1}}, Verdict::Ignored);
    // From here chairs 1 and 2 have offers open. An action outside the offer, or two actions at
    // once, is refused, while an answer about another tile or from a seat without an offer is
    // ignored.
    table.discard(0, "5t");
    expectNoEffect(0, CMD_C_OutCard{tile("1w")}, Verdict::Refused);
    expectNoEffect(1, CMD_C_OperateCard{ACTION_PENG, tile("5t")}, Verdict::Refused);
    expectNoEffect(2, CMD_C_OperateCard{ACTION_PENG | ACTION_CHI_HU, tile("5t")}, Verdict::Refused);
    expectNoEffect(1, CMD_C_OperateCard{ACTION_NONE, tile("6t")}, Verdict::Ignored);
    expectNoEffect(3, CMD_C_OperateCard{ACTION_CHI_HU, tile("5t")}, Verdict::Ignored);
}

TEST(MahjongReferee, AnAddedKongCanBeRobbedExceptInDDH) {
    // Chair 3 pengs 5t and draws the fourth a round later; chair 1 lets the first pass.
    const std::string deck =
        kIdle + "5t" + "46t 123456789b 11t" + kAlsoIdle + "55t 123456789b 29t" + "888t 5t";
    const auto addKong = [](Played& table) {
        table.discard(0, "5t");
        table.act(1, ACTION_NONE, "5t");
        table.act(3, ACTION_PENG, "5t");
        table.discard(3, "2t");
        table.idleUntil([&] { return table.state().current == 3; });
        table.sent = {};
        table.act(3, ACTION_GANG, "5t");
    };

    Played robbed(kBloodBattle, 0, deck);
    addKong(robbed);
    // The kong is paid as soon as it is declared, 1 from each other seat, before chair 1 has
    // answered. A robbery therefore has to pay it back, which the changes below mirror.
    EXPECT_EQ(robbed.referee.scoresInHand(), (Scores{-1, -1, -1, 3}));
    robbed.act(1, ACTION_CHI_HU, "5t");
    EXPECT_EQ(robbed.last<CMD_S_BackGangScore>().changes, (PerSeat<i64>{1, 1, 1, -3}));
    EXPECT_EQ(robbed.last<CMD_S_UserChiHu>().rights, CHIHU_PINGHU | CHIHU_QIANGGANGHU);
    // The exact list fixes both the number and the order of the messages that chair 1 gets from
    // the kong to the end of the win.
    EXPECT_EQ(robbed.subsTo(1), (std::vector<u16>{104, 108, 103, 121, 109, 107, 102}));
    // The meld falls back to a peng, because the fourth tile went to the robber.
    EXPECT_EQ(robbed.state().seats[3].melds[0].kind, ACTION_PENG);
    EXPECT_EQ(robbed.state().winScores, (Scores{0, 2, 0, -2}));
    EXPECT_EQ(robbed.referee.scoresInHand(), Scores{});

    Played spared(kBloodBattle, 0, deck);
    addKong(spared);
    spared.act(1, ACTION_NONE, "5t");
    EXPECT_EQ(spared.state().current, 3);

    Played safe(kDDH, 0, deck);
    addKong(safe);
    // Chair 1 is never asked here, although 5t would complete its hand, so the kong goes through
    // without an answer.
    EXPECT_EQ(safe.subsTo(1), (std::vector<u16>{105, 102}));
}

TEST(MahjongScoring, TheTileAfterAnAddedKongIsAFlowerOnTheKong) {
    // Chair 3 pengs 5t, adds the fourth, which chair 1 lets pass, and draws 9t to win.
    Played table(kBloodBattle, 0,
                 kIdle + "5t" + "46t 123456789b 11t" + kAlsoIdle + "55t 123456789b 29t" + "888t 5t 9t");
    table.discard(0, "5t");
    table.act(1, ACTION_NONE, "5t");
    table.act(3, ACTION_PENG, "5t");
    table.discard(3, "2t");
    table.idleUntil([&] { return table.state().current == 3; });
    table.act(3, ACTION_GANG, "5t");
    table.act(1, ACTION_NONE, "5t");
    // Chair 3 keeps 9t single beside its kong and the run in b, so the replacement 9t makes the
    // pair.
    table.act(3, ACTION_CHI_HU, "9t");
    EXPECT_EQ(table.last<CMD_S_UserChiHu>().rights, CHIHU_PINGHU | CHIHU_GANGSHANGHUA);
}

// Chair 3 can kong chair 0's 5t, and then waits for 2t; so does chair 1.
const std::string kFedKong = kIdle + "5t" + "13t 123456789b 77t" + kAlsoIdle + "555t 123456789b 2t";

TEST(MahjongReferee, APengMadeWithTheFourthInHandNeverGrows) {
    Played table(kBloodBattle, 0, kFedKong + "8888t");
    table.discard(0, "5t");
    table.act(3, ACTION_PENG, "5t");
    table.discard(3, "9b");
    // Chairs 2, 1, 0 and 3 draw one 8t each, so chair 3 is on turn again with the 5t still in its
    // hand. It held that tile when it chose peng over kong, which is why no later turn offers the
    // kong.
    table.idleUntil([&] { return table.state().current == 3; });
    EXPECT_EQ(table.offer(3), ACTION_NONE);
    EXPECT_EQ(table.view(3).heldPengTiles, HeldPengTiles{tile("5t")});
    EXPECT_EQ(table.move(3, CMD_C_OperateCard{ACTION_GANG, tile("5t")}), Verdict::Refused);
}

TEST(MahjongReferee, InDDHAPengGrowsOnlyWithTheTileJustDrawn) {
    // Chair 3 pengs 5t, keeps the fourth when it draws it, and draws again.
    const std::string deck =
        kIdle + "5t" + "46t 123456789b 11t" + kAlsoIdle + "55t 123456789b 29t" + "888t 5t 333t 1w";
    // Here the fourth 5t is drawn after the peng, and chair 3 discards 9t instead of adding it.
    // When its next draw is 1w, the kong needs a tile from the hand: Blood Battle still offers it,
    // DDH does not.
    for (const auto& [game, grows] : {std::pair{&kBloodBattle, true}, {&kDDH, false}}) {
        Played table(*game, 0, deck);
        table.discard(0, "5t");
        table.act(1, ACTION_NONE, "5t");
        table.act(3, ACTION_PENG, "5t");
        table.discard(3, "2t");
        table.idleUntil([&] { return table.state().current == 3; });
        table.discard(3, "9t");
        table.idleUntil([&] { return table.state().current == 3; });
        EXPECT_EQ((table.offer(3) & ACTION_GANG) != 0, grows) << game->kind;
    }
}

TEST(MahjongScoring, AnEmptyWallChargesNobodyInDDH) {
    // Chair 3 never gets ready.
    Played table(kDDH, 0, kIdle + "5t" + "13t 123456789b 77t" + kAlsoIdle + "555t 11144477b 29t" + "8t");
    table.idleUntil([] { return false; });
    EXPECT_EQ(table.last<CMD_S_GameEnd>().scores, PerSeat<i64>{});
}

TEST(MahjongScoring, AWinOnTheReplacementFollowsTheRoomsRules) {
    // The hand has a gen and the kong's flower: 2 fans.
    const std::vector<std::pair<u32, Scores>> cases{
        {0, {-4, 0, 0, 4}},
        {RULE_DIANGANG_ZIMO, {-8, -8, -8, 24}},
        {RULE_DIANGANG_ZIMO | RULE_FAN_CAP_2, {-4, -4, -4, 12}},
        {RULE_DIANGANG_ZIMO | RULE_ZIMO_JIADI, {-5, -5, -5, 15}},
    };
    for (const auto& [rules, scores] : cases) {
        Played table(kBloodBattle, rules, kFedKong + "2t");
        table.discard(0, "5t");
        table.act(3, ACTION_GANG, "5t");
        EXPECT_EQ(table.last<CMD_S_SendCard>(3).offer, (Offer{ACTION_CHI_HU, tile("2t")}));
        // Only the drawing seat learns which tile it drew.
        EXPECT_NE(table.last<CMD_S_SendCard>(1).offer.tile, tile("2t"));
        table.act(3, ACTION_CHI_HU, "2t");
        EXPECT_EQ(table.state().winScores, scores) << rules;
        // The 2 that chair 0 paid for the kong are kept apart from the win scores.
        EXPECT_EQ(table.referee.scoresInHand(), (Scores{-2, 0, 0, 2}));
    }
}

TEST(MahjongScoring, AWinOnTheDiscardAfterAKongMayTakeItsIncome) {
    // Without a rule the win is worth 2, one fan above a plain hand. The first rule adds the 2
    // that the kong earned, and the second also counts the kong as a fan, doubling the win to 4
    // before the 2 are added.
    for (const auto& [rules, points] :
         {std::pair{0U, 2}, {RULE_HUJIAO_ZHUANYI, 2 + 2}, {RULE_HUJIAO_ZHUANYI_GEN, 4 + 2}}) {
        Played table(kBloodBattle, rules, kFedKong + "8t");
        table.discard(0, "5t");
        table.act(3, ACTION_GANG, "5t");
        table.discard(3, "2t");
        table.act(1, ACTION_CHI_HU, "2t");
        EXPECT_EQ(table.state().winScores, (Scores{0, points, 0, -points})) << rules;
    }
}

TEST(MahjongScoring, AWinIsWorthNoMoreThanTheRoomsCapOfFans) {
    // Chair 1 waits for 6t with pure seven pairs and a gen: 5 fans.
    const std::string deck = kIdle + "6t" + "1111223344556t" + "55t 123456789b 99t" + kAlsoIdle;
    // When several cap rules are set the lowest one holds, so caps 2 and 4 together give 2. Points
    // double with each fan: a cap of 3 makes the win worth 1 << 3 = 8.
    const std::vector<std::pair<u32, int>> cases{{0, test::rules::kHighestFan},
                                                 {RULE_FAN_CAP_2, 2},
                                                 {RULE_FAN_CAP_3, 3},
                                                 {RULE_FAN_CAP_4, 4},
                                                 {RULE_FAN_CAP_2 | RULE_FAN_CAP_4, 2},
                                                 {RULE_FAN_CAP_3 | RULE_FAN_CAP_4, 3},
                                                 {RULE_FAN_CAP_2 | RULE_FAN_CAP_3, 2}};
    for (const auto& [rules, fan] : cases) {
        Played table(kBloodBattle, rules, deck);
        table.discard(0, "6t");
        table.act(1, ACTION_CHI_HU, "6t");
        EXPECT_EQ(table.last<CMD_S_UserChiHu>().fan, fan) << rules;
        EXPECT_EQ(table.state().winScores, (Scores{-(1 << fan), 1 << fan, 0, 0})) << rules;
    }
}

TEST(MahjongScoring, OnlyTheFirstTurnsWinHeavenOrEarth) {
    // The banker is dealt a winning hand.
    Played heaven(kBloodBattle, RULE_TIAN_DI_HU,
                  "111222333444t 99t" + kIdle + "123456789b 5557t" + kAlsoIdle);
    heaven.act(0, ACTION_CHI_HU, "9t");
    EXPECT_EQ(heaven.last<CMD_S_UserChiHu>().rights, CHIHU_TIANHU);

    // Chair 1 waits for 5t, but has discarded by the time that chair 0 gives it.
    Played late(kBloodBattle, RULE_TIAN_DI_HU,
                kIdle + "9t" + "46t 123456789b 11t" + "123t 123456789b 7t" + kAlsoIdle + "1w 2w 8t 5t");
    // One full round in turn order, each seat throwing the tile it just drew from the wall, before
    // chair 0 discards the 5t.
    for (const auto& [chair, text] : {std::pair{0, "9t"}, {3, "1w"}, {2, "2w"}, {1, "8t"}, {0, "5t"}}) {
        late.discard(static_cast<u16>(chair), text);
    }
    late.act(1, ACTION_CHI_HU, "5t");
    EXPECT_EQ(late.last<CMD_S_UserChiHu>().rights, CHIHU_PINGHU);

    // Chair 2 has not discarded yet when it wins on chair 3's discard, but chair 3 has melded.
    Played melded(kBloodBattle, RULE_TIAN_DI_HU,
                  kIdle + "5t" + kAlsoIdle + "13t 123456789b 77t" + "55t 123456789b 29t");
    melded.discard(0, "5t");
    melded.act(3, ACTION_PENG, "5t");
    melded.discard(3, "2t");
    melded.act(2, ACTION_CHI_HU, "2t");
    EXPECT_EQ(melded.last<CMD_S_UserChiHu>().rights, CHIHU_PINGHU);
}

TEST(MahjongScoring, OptionalPatternsCountOnlyWhenChosen) {
    // Chair 1 is concealed, has 1 to 9 of tong and waits for the five between 4t and 6t.
    const std::string deck = kIdle + "5t" + "46t 123456789b 11t" + kAlsoIdle;
    // Each chosen pattern that fits adds a fan and so doubles the base of 1: two patterns give 4.
    // The last case is a win on the banker's first discard, held at 3 fans by the cap, so 8.
    const std::vector<std::pair<u32, i32>> cases{{RULE_DIANPAO_KE_PINGHU, 1},
                                                 {RULE_JIAXINWU, 2},
                                                 {RULE_YITIAOLONG | RULE_JIAXINWU, 4},
                                                 {RULE_MENQING_ZHONGZHANG, 2},
                                                 {RULE_TIAN_DI_HU | RULE_FAN_CAP_3, 8}};
    for (const auto& [rules, points] : cases) {
        Played table(kThreeSuit, rules, deck);
        table.discard(0, "5t");
        table.act(1, ACTION_CHI_HU, "5t");
        EXPECT_EQ(table.state().winScores[1], points) << rules;
    }

    Played plain(kThreeSuit, 0, deck);
    // Uses move() because discard() would let the pause pass, and the missing offer has to be seen
    // on the discard itself. With no rule chosen this plain hand may not be won on a discard.
    plain.move(0, CMD_C_OutCard{tile("5t")});
    EXPECT_EQ(plain.offer(1), ACTION_NONE);
}

TEST(MahjongScoring, AnEmptyWallChargesFlowerPigsAndSeatsThatAreNotReady) {
    // Chairs 0 and 2 keep their missing suit. Chair 1 waits on a plain hand; chair 3 kongs but never gets
    // ready.
    Played table(kBloodBattle, RULE_FAN_CAP_2,
                 kIdle + "5t" + "13t 123456789b 77t" + kAlsoIdle + "555t 11144477b 29t" + "8t");
    table.discard(0, "5t");
    table.act(3, ACTION_GANG, "5t");
    table.idleUntil([] { return false; });

    const auto end = table.last<CMD_S_GameEnd>();
    // A flower pig is not also listed as not ready, so the two sets do not overlap.
    EXPECT_EQ(end.huaZhu, (PerSeat<bool>{true, false, true, false}));
    EXPECT_EQ(end.daJiao, (PerSeat<bool>{false, false, false, true}));
    EXPECT_EQ(end.kongsFed, (Scores{1, 0, 0, 0}));
    // The cap of 2 fans is 4 points, which each pig pays to chairs 1 and 3, so -8 each and +8
    // each. Chair 3 also pays chair 1 its plain wait of 1. The 2 earned by the kong are handed
    // back, or chair 0 would stand at -10.
    EXPECT_EQ(end.scores, (PerSeat<i64>{-8, 8 + 1, -8, 8 - 1}));
}

TEST(MahjongReferee, NobodyMeldsTheMissingSuit) {
    // Chair 0 holds four 1w and discards 5w, of which chair 3 holds three; wan is everybody's missing suit.
    Played table(kBloodBattle, 0,
                 std::string(" 1111222333444w 5w ") + "46t 123456789b 11t" + "55t 123456789b 99t" +
                     kAlsoIdle);
    EXPECT_EQ(table.offer(0), ACTION_NONE);
    EXPECT_EQ(table.move(0, CMD_C_OperateCard{ACTION_GANG, tile("1w")}), Verdict::Refused);
    table.move(0, CMD_C_OutCard{tile("5w")});
    EXPECT_EQ(table.offer(3), ACTION_NONE);
    // Nothing was offered to chair 3, so its claim is ignored, and it gets the turn merely as the
    // next seat after chair 0.
    EXPECT_EQ(table.move(3, CMD_C_OperateCard{ACTION_PENG, tile("5w")}), Verdict::Ignored);
    table.wait();
    EXPECT_EQ(table.state().current, 3);
}

TEST(MahjongReferee, NobodyKongsWhenTheWallIsEmpty) {
    // Chair 1 draws the last tile, 5t; either it or chair 2 holds the other three.
    for (const bool ownKong : {true, false}) {
        const std::string mine = ownKong ? "555t 123456789b 9t" : "46t 123456789b 11t";
        const std::string theirs = ownKong ? "46t 123456789b 11t" : "555t 123456789b 9t";
        Played table(kBloodBattle, 0,
                     endingWith(kBloodBattle, kIdle + "1w" + mine + theirs + kAlsoIdle, "5t"));
        table.idleUntil([&] { return table.state().wall.empty(); });
        // Stops the test if the turn order went wrong, since the later checks would then look at
        // the wrong seat.
        ASSERT_EQ(table.state().current, 1);
        // A kong needs a replacement tile, which an empty wall cannot give. Chair 1 with all four
        // 5t is therefore offered nothing, and chair 2 with three of them is offered only the
        // peng.
        EXPECT_EQ(table.offer(1), ownKong ? ACTION_NONE : ACTION_CHI_HU);
        if (ownKong) {
            continue;
        }
        table.discard(1, "5t");
        EXPECT_EQ(table.offer(2), ACTION_PENG);
    }
}

TEST(MahjongScoring, TheLastTileWinsAFanMore) {
    // Chair 1 waits for 5t, which is the wall's last tile: a plain hand, the last tile and self-drawn.
    Played table(kBloodBattle, 0,
                 endingWith(kBloodBattle,
                            kIdle + "1w" + "46t 123456789b 11t" + "55t 123456789b 99t" + kAlsoIdle, "5t"));
    table.idleUntil([&] { return table.state().wall.empty(); });
    ASSERT_EQ(table.state().current, 1);
    table.act(1, ACTION_CHI_HU, "5t");
    // The self-draw is not among the rights but shows in the score: last tile and self-draw are 2
    // fans, so 4 from each of three seats.
    EXPECT_EQ(table.last<CMD_S_UserChiHu>().rights, CHIHU_PINGHU | CHIHU_HAIDILAOYUE);
    EXPECT_EQ(table.state().winScores, (Scores{-4, 12, -4, -4}));
}

TEST(MahjongScoring, AWaitOnTilesThatAreAllHeldIsNoWait) {
    // Chair 3 kongs 5t and then waits for it alone.
    Played table(kBloodBattle, 0,
                 kIdle + "5t" + "123t 123456789b 8t" + "123t 123456789b 7t" + "555t 46t 123456b 99b" + "1w");
    table.discard(0, "5t");
    table.act(3, ACTION_GANG, "5t");
    table.discard(3, "1w");
    table.idleUntil([] { return false; });
    // Chair 3's 46t could be completed only by a 5t, and its own kong holds all four. It is
    // settled as not ready even though its hand has the shape of a waiting one.
    EXPECT_TRUE(table.last<CMD_S_GameEnd>().daJiao[3]);
}

TEST(MahjongScoring, AWaitCountsEachTileOfARunOnce) {
    // No game of ours makes a run, but a wait is told for any meld: 123w holds one 1w and one 3w.
    struct Case {
        std::string hand;
        std::string waits;
    };
    for (const u16 kind : {protocol::kKindBloodBattle, protocol::kKindDDH}) {
        const Judge judge(kind, 0);
        // In the first hand 1w is held once in the run and once in the hand, so it can still come;
        // counting the run as three 1w would rule it out. In the second, 3w would also complete
        // the hand, but three in the hand and one in the run are all four.
        for (const auto& [hand, waits] : {Case{"1w 456w 456t 999t", "1w"}, {"333w 45w 456t 99t", "6w 9t"}}) {
            Seat seat{.missingSuit = Suit{2}};
            for (const Tile held : test::tiles(hand)) {
                ++seat.hand[indexOf(held)];
            }
            seat.melds.push_back({.kind = ACTION_LEFT_CHI, .centre = tile("1w"), .isPublic = true});
            const std::vector<Tile> found = judge.winningTiles(seat);
            EXPECT_EQ(Bytes(found.begin(), found.end()), test::tiles(waits)) << kind << " " << hand;
        }
    }
}

TEST(MahjongScoring, ASeatThatIsNotReadyPaysTheBestWaitOfEachThatIs) {
    // Chairs 0 and 2 keep wan, and chair 3 never gets ready. Chair 1 waits for 5b, seven pairs worth 2 fans,
    // and for 8b, a plain hand; or for 7t alone, pure seven pairs worth 4.
    struct Case {
        u32 rules;
        std::string waiting;
        i64 cap;
        i64 wait;
    };
    // The second wait has 4 fans but is capped at 2, so both cases charge 4. In the first, the
    // plain wait on 8b would be worth 1 and must not be the one used.
    for (const auto& [rules, waiting, cap, wait] :
         {Case{RULE_FAN_CAP_3, "11223344t 56677b", 8, 4}, {RULE_FAN_CAP_2, "1122334455667t", 4, 4}}) {
        Played table(kBloodBattle, rules, kIdle + "9t" + waiting + kAlsoIdle + "1369t 123456789b");
        table.idleUntil([] { return false; });
        const auto end = table.last<CMD_S_GameEnd>();
        EXPECT_EQ(end.daJiao, (PerSeat<bool>{false, false, false, true}));
        // For the first case this is -16, 20, -16 and 12: two pigs pay 8 to each of chairs 1 and
        // 3, and chair 3 pays 4 to chair 1.
        EXPECT_EQ(end.scores, (PerSeat<i64>{-2 * cap, 2 * cap + wait, -2 * cap, 2 * cap - wait})) << waiting;
        EXPECT_EQ(end.otherScores, end.scores);
    }
}

TEST(MahjongScoring, AnEmptyWallSettlesEachPairingOfSeats) {
    // What each seat is when the wall is empty, by the hand that it keeps: ready for a plain hand worth 1 or
    // for seven pairs worth 4, not ready, or a flower pig that keeps wan, everybody's missing suit.
    struct Kind {
        std::string hand;
        i64 wait = 0;
        bool isReady = false;
        bool isPig = false;
    };
    // Not ready and flower pig come in two versions with different tiles, so that two such seats
    // can share a table without needing more than four of a tile.
    const std::map<char, Kind> kinds{{'R', {"13t 123456789b 77t", 1, true}},
                                     {'S', {"11223344t 56677b", 4, true}},
                                     {'N', {"1369t 123456789b"}},
                                     {'M', {"4556788t 133589b"}},
                                     {'P', {kIdle, 0, false, true}},
                                     {'Q', {kAlsoIdle, 0, false, true}}};
    constexpr i64 kCap = 8;
    // Between them the tables set each of ready, not ready and flower pig against each.
    for (const std::string seats : {"RSNM", "PQRN", "NPSQ", "MRPS", "SMQP"}) {
        std::string deck;
        for (std::size_t chair = 0; chair < seats.size(); ++chair) {
            // The banker's extra 9w is its drawn tile, since wan sorts last, and so goes out with
            // its first discard and leaves the listed hand.
            deck += " " + kinds.at(seats[chair]).hand + (chair == 0 ? " 9w " : " ");
        }
        Played table(kBloodBattle, RULE_FAN_CAP_3, deck);
        table.idleUntil([] { return false; });

        // A flower pig pays the cap to each that is none; a seat that is not ready pays each that is its
        // wait.
        PerSeat<i64> scores{};
        PerSeat<bool> pigs{};
        PerSeat<bool> notReady{};
        for (u16 payer = 0; payer < seats.size(); ++payer) {
            const Kind& paying = kinds.at(seats[payer]);
            pigs[payer] = paying.isPig;
            notReady[payer] = !paying.isPig && !paying.isReady;
            for (u16 payee = 0; payee < seats.size(); ++payee) {
                const Kind& paid = kinds.at(seats[payee]);
                // The pig test comes first because a pig is not ready either and must not pay
                // twice. Pigs pay each other nothing, and neither do two seats that are not ready.
                // For "RSNM", N and M each pay 1 to R and 4 to S, giving 2, 8, -5 and -5.
                const i64 charge = paying.isPig && !paid.isPig                        ? kCap
                                   : !paying.isReady && !paying.isPig && paid.isReady ? paid.wait
                                                                                      : 0;
                scores[payer] -= charge;
                scores[payee] += charge;
            }
        }
        const auto end = table.last<CMD_S_GameEnd>();
        EXPECT_EQ(end.scores, scores) << seats;
        EXPECT_EQ(end.huaZhu, pigs) << seats;
        EXPECT_EQ(end.daJiao, notReady) << seats;
    }
}

TEST(MahjongScoring, AKongWhoseIncomeWentToAWinIsNotChargedAgain) {
    // Chair 3 kongs, keeps wan and so stays a flower pig, and gives chair 1 its win on the next discard.
    Played table(kBloodBattle, RULE_HUJIAO_ZHUANYI, kFedKong + "1w");
    table.discard(0, "5t");
    table.act(3, ACTION_GANG, "5t");
    table.discard(3, "2t");
    table.act(1, ACTION_CHI_HU, "2t");
    table.idleUntil([] { return false; });
    // Chair 0's 2 for the kong stay paid, and chair 3 passes them on to chair 1 on top of the 2
    // for the win. Taking the kong back as well would leave chair 0 at 0 and chair 3 at -4. Chair
    // 1 has already won, so the pigs owe it nothing.
    EXPECT_EQ(table.last<CMD_S_GameEnd>().scores, (PerSeat<i64>{-2, 2 + 2, 0, 2 - 2 - 2}));
}

TEST(MahjongScoring, AKongsIncomeGoesOnlyToTheFirstOfTwoWinners) {
    // Chairs 1 and 2 both win on the 2t that chair 3 discards after its kong.
    Played table(kBloodBattle, RULE_HUJIAO_ZHUANYI,
                 kIdle + "5t" + "13t 123456789b 77t" + "13t 123456789b 99t" + "555t 123456789b 2t" + "8t");
    table.discard(0, "5t");
    table.act(3, ACTION_GANG, "5t");
    table.discard(3, "2t");
    table.act(1, ACTION_CHI_HU, "2t");
    table.act(2, ACTION_CHI_HU, "2t");
    // Chair 1 claims first and takes the kong's 2, although chair 2 sits nearer to chair 3 in turn
    // order. Both wins are still worth 2 each, so chair 3 pays 6.
    EXPECT_EQ(table.state().winScores, (Scores{0, 2 + 2, 2, -2 - 2 - 2}));
}

TEST(MahjongReferee, EachGameOffersTheBankersFirstMoveItsOwnWay) {
    const std::string deck = "1111t 123456789b 9t";
    // The same four 1t reach the banker in whichever message opens its game's first turn: the
    // deal, the end of choosing suits, or a draw that carries no tile. The other seats' copy has
    // an empty offer.
    EXPECT_EQ(Played(kDDH, 0, deck).last<CMD_S_GameStart>().offer.mask, ACTION_GANG);
    EXPECT_EQ(Played(kThreeSuit, 0, deck).last<CMD_S_DingQueFinish>().offer.mask, ACTION_GANG);
    EXPECT_EQ(Played(kThreeSuit, 0, deck).last<CMD_S_DingQueFinish>(1).offer, Offer{});
    EXPECT_EQ(Played(kTwoSuit, 0, deck).last<CMD_S_SendCard>().offer, (Offer{ACTION_GANG, kNoTile}));
}

TEST(MahjongReferee, TheSwapTakesThreeHeldTilesOfOneSuitAndLeavesTimeForItsAnimation) {
    Played table(kTwoSuit, RULE_HUANSANZHANG, "123456789t 12345b 123456789t 1234b 123456789t 1234b");
    // The first choice mixes two suits, and the second names 0x11 twice while chair 0 holds only
    // one.
    EXPECT_EQ(table.move(0, CMD_C_DispathThreeCard{{0x11, 0x12, 0x21}}), Verdict::Refused);
    EXPECT_EQ(table.move(0, CMD_C_DispathThreeCard{{0x11, 0x11, 0x12}}), Verdict::Refused);
    table.sent = {};
    for (u16 chair = 0; chair < 3; ++chair) {
        // Each chair gives a different third tile, 0x13, 0x14 and 0x15, so the tiles received
        // reveal whose they were. A second choice from the same chair is ignored even though it
        // would be legal on its own.
        EXPECT_EQ(table.move(chair, CMD_C_DispathThreeCard{{0x11, 0x12, tileOf(1, 3 + chair)}}),
                  Verdict::Accepted);
        EXPECT_EQ(table.move(chair, CMD_C_DispathThreeCard{{0x17, 0x18, 0x19}}), Verdict::Ignored);
    }
    // Chair 0 must not get back the tile that it gave away itself.
    EXPECT_NE(table.last<CMD_S_DispathThreeCardFinish>().received[2], 0x13);
    table.timers.advance(2);
    // Two seconds after the last choice nothing has followed the swap's own messages; the banker's
    // turn comes only after the further wait.
    EXPECT_EQ(table.subsTo(0), (std::vector<u16>{112, 112, 112, 113}));
    table.wait();
    EXPECT_EQ(table.last<CMD_S_SendCard>().offer.tile, kNoTile);
}

} // namespace
} // namespace servers::mahjong
