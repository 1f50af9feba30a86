/*
 * Lets computer players finish mahjong hands, two to a table, for several game kinds and seeds,
 * and checks the table as it goes. A hand is dealt and then moved on by advancing the table's
 * timers; between steps the tiles are counted and one chair's snapshot is decoded. Once the hand
 * is over, its recording is replayed and compared with the real hands, the sent messages are
 * decoded, and the scores must sum to zero.
 */
#include "protocol/mahjong/Records.h"
#include "protocol/mahjong/Snapshots.h"
#include "tests/servers/mahjong/Table.h"

#include <gtest/gtest.h>

#include <numeric>

namespace servers::mahjong {
namespace {

constexpr u32 kSeeds = 12;
constexpr Seconds kStep = 0.5;
// At 0.5 seconds a step, 1000 steps give a hand 500 seconds on the table's timers before it counts
// as stalled.
constexpr int kMostSteps = 1000;

void expectEveryTileOnce(const Table& table) {
    const HandState& state = table.state();
    std::vector<Tile> tiles(state.wall.begin(), state.wall.end());
    const auto add = [&](const auto& more) { tiles.insert(tiles.end(), more.begin(), more.end()); };
    for (const Seat& seat : state.seats) {
        add(table.referee.judge().logic().SwitchToCardData(seat.hand));
        add(seat.river);
        if (seat.given) {
            add(*seat.given);
        }
        for (const tagWeaveItem& meld : seat.melds) {
            add(table.referee.judge().logic().GetWeaveCard(meld.kind, meld.centre));
        }
    }
    // A discard that still waits for an answer lies in no river yet, so without it the total would
    // be one short.
    if (const auto discard = state.waitingDiscard()) {
        tiles.push_back(discard->tile);
    }
    // Winners on one tile each hold it.
    const std::size_t shared = tiles.size() - table.game.tileCount();
    // The subtraction is unsigned, so a missing tile wraps to a huge number and fails here too.
    // With three winners up to two surplus tiles pass; with one or none the total must match
    // exactly.
    ASSERT_LT(shared, std::max<std::size_t>(state.wins.size(), 1));
    // The total alone would miss one tile replaced by another, so each kind from the game's first
    // suit on must also reach its number of copies.
    for (u8 index = table.game.firstSuit * kValues; index < kTileKinds; ++index) {
        ASSERT_GE(std::ranges::count(tiles, tileAt(index)), kCopies);
    }
}

/// Every read throws unless the bytes decode.
void readMessage(const Table& table, u16 chair, const GameMessage& message) {
    // The arguments only carry their types. The fold stops at the first type whose number matches
    // the message, and the comma drops the decoded struct and yields true. A number that no type
    // claims leaves false.
    const auto readIfNamed = [&]<typename... Struct>(Struct...) {
        return ((table.game.subOf(Struct::kMessage) == message.sub &&
                 (table.read<Struct>(message.data, chair), true)) ||
                ...);
    };
    EXPECT_TRUE(readIfNamed(CMD_S_GameStart{}, CMD_S_OutCard{}, CMD_S_SendCard{}, CMD_S_OperateNotify{},
                            CMD_S_OperateResult{}, CMD_S_GameEnd{}, CMD_S_UserChiHu{}, CMD_S_GangScore{},
                            CMD_S_BackGangScore{}, CMD_S_BackGangWeave{}, CMD_S_DingQue{},
                            CMD_S_DingQueFinish{}, CMD_S_DispathThreeCard{}, CMD_S_DispathThreeCardFinish{}))
        << message.sub;
}

void readSnapshot(const Table& table, u16 chair) {
    const auto [status, bytes] = table.referee.snapshot(chair);
    const Phase phase = table.game.phaseOf(status).value();
    if (phase == Phase::Free) {
        table.read<CMD_S_StatusFree>(bytes, chair);
        return;
    }
    const TileList tiles = phase == Phase::Play ? table.read<CMD_S_StatusPlay>(bytes, chair).tiles
                                                : table.read<CMD_S_StatusDingQue>(bytes, chair).tiles;
    EXPECT_EQ(table.referee.judge().logic().SwitchToCardIndex(tiles), table.state().seats[chair].hand);
}

/// The hands to which the recording leads.
PerSeat<TileCounts> replay(const Table& table) {
    PerSeat<TileCounts> hands{};
    const auto add = [&](u16 chair, const auto& tiles, int copies) {
        for (const Tile tile : tiles) {
            // Removal works by wrapping: -1 becomes 255, and a byte count of 3 plus 255 ends at 2.
            hands[chair][indexOf(tile)] += static_cast<u8>(copies);
        }
    };
    for (const auto& [type, bytes] : table.recording) {
        for (u16 chair = 0; chair < table.game.seats(); ++chair) {
            if (type == enRecord_game_start_dispath_card) {
                add(chair, table.read<RecordedDeal>(bytes).hands[chair], 1);
            } else if (type == enRecord_user_dispath_card_finish) {
                add(chair, table.read<RecordedSwapResult>(bytes).received[chair], 1);
            }
        }
        if (type == enRecord_user_dispath_card) {
            const auto swap = table.read<RecordedSwap>(bytes);
            add(swap.chair, swap.given, -1);
        } else if (type == enRecord_send_card || type == enRecord_out_card) {
            const auto move = table.read<RecordedDraw>(bytes);
            add(move.chair, std::array{move.tile}, type == enRecord_send_card ? 1 : -1);
        } else if (type == enRecord_user_option_result) {
            // The names bind by position, so they must follow the order of the struct's fields.
            const auto [chair, provider, action, tile] = table.read<CMD_S_OperateResult>(bytes);
            // A gang takes all copies held at that moment: 4 when concealed, 3 when a discard
            // completes it, 1 when added to an earlier triplet. Otherwise two tiles join the
            // discard.
            const int taken = action == ACTION_GANG ? hands[chair][indexOf(tile)] : 2;
            // A win on another chair's tile adds that tile to the hand; a self-drawn one was
            // already added by its draw record.
            add(chair, std::array{tile}, action == ACTION_CHI_HU ? provider != chair : -taken);
        }
    }
    return hands;
}

void playHand(Table& table) {
    table.sent = {};
    table.deal(table.referee);
    for (int step = 0; table.state().phase != Phase::Free; ++step) {
        ASSERT_LT(step, kMostSteps) << "the hand stalls";
        ASSERT_NO_FATAL_FAILURE(expectEveryTileOnce(table));
        table.timers.advance(kStep);
        // The chairs take turns, and the last step reads the snapshot of a finished hand.
        readSnapshot(table, static_cast<u16>(step % table.game.seats()));
    }

    const PerSeat<TileCounts> replayed = replay(table);
    for (u16 chair = 0; chair < table.game.seats(); ++chair) {
        EXPECT_EQ(replayed[chair], table.state().seats[chair].hand);
        for (const GameMessage& message : table.sent[chair]) {
            readMessage(table, chair, message);
        }
    }
    const PerSeat<i32>& scores = table.finishedHands.back();
    EXPECT_EQ(std::accumulate(scores.begin(), scores.end(), 0), 0);
    EXPECT_EQ(table.last<CMD_S_GameEnd>().isLastHand, table.isLastHand());
}

class MahjongSelfPlay : public testing::TestWithParam<u16> {};

TEST_P(MahjongSelfPlay, ComputersFinishEveryHandAndWinMost) {
    u32 won = 0;
    for (u32 seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        Table table(dialectOf(GetParam()), Dealer(seed).below(RULE_DIANPAO_KE_PINGHU * 2), seed);
        table.computers.fill(true);
        table.info.totalHands = 2;
        while (!table.isLastHand()) {
            // A fatal assertion leaves only playHand itself; without this check a stalled hand
            // would be played again and again.
            ASSERT_NO_FATAL_FAILURE(playHand(table));
            won += table.state().wins.empty() ? 0 : 1;
        }
    }
    // For each game kind, 12 seeds of 2 hands make 24, of which 18 need a winner. A hand with
    // several winners counts once.
    EXPECT_GE(won, kSeeds * 2 * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Games, MahjongSelfPlay,
                         testing::Values(protocol::kKindBloodBattle, protocol::kKindDDH,
                                         protocol::kKindThreeSuit, protocol::kKindTwoSuit),
                         testing::PrintToStringParamName());

} // namespace
} // namespace servers::mahjong
