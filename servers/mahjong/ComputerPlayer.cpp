/*
 * Picks a computer's move by trying it out: a kong, peng or discard is applied to a copy of the
 * seat, and the copy is judged by the live tiles that would win with it, then by the shape of its
 * suits. chooseMove settles the swap, the missing suit and an offered win by itself and leaves the
 * rest to a short-lived ComputerPlayer. The table is only read here; the returned move has yet to
 * be played.
 */
#include "servers/mahjong/ComputerPlayer.h"

namespace servers::mahjong {
namespace {

/// Tiles of one suit that belong together, as steps from the lowest, and what that is worth.
struct Group {
    QDFixedList<u8, kMeldSize> steps;
    int worth;
};

constexpr int kMeldWorth = 100;
const std::array<Group, 6> kGroups{{
    {{0, 0, 0}, kMeldWorth},
    {{0, 1, 2}, kMeldWorth},
    {{0, 0}, 40},
    {{0, 1}, 38},
    {{0, 2}, 30},
    {{0}, 0},
}};

/// One suit's counts, with room for a group to reach past the nine.
using SuitCounts = std::array<int, kValues + kMeldSize - 1>;

/// The worth of the best way to group the tiles. Middle tiles join more runs, so they get a little extra.
int worthOf(const SuitCounts& counts) {
    // The lowest tile must belong to some group, so trying the groups that start there covers the
    // ways to split the suit.
    const auto lowest =
        static_cast<int>(std::ranges::find_if(counts, [](int count) { return count > 0; }) - counts.begin());
    if (lowest >= kValues) {
        return 0;
    }
    int best = 0;
    for (const Group& group : kGroups) {
        SuitCounts rest = counts;
        int worth = group.worth;
        bool isHeld = true;
        // Taking a tile lowers its count at once, so {0, 0} needs two copies. The extra is 0 at
        // the ends, 1 beside them and 2 in between: 1-2-3 as a run gives 100 + 0 + 1 + 2 = 103, as
        // 1-2 and a lone 3 it gives 39 + 2 = 41.
        for (const u8 step : group.steps) {
            const int at = lowest + step;
            isHeld = isHeld && rest[static_cast<std::size_t>(at)]-- > 0;
            worth += std::min({at, kValues - 1 - at, 2});
        }
        // The single tile fits whenever a tile is left, so each call removes at least one and the
        // recursion ends.
        if (isHeld) {
            best = std::max(best, worth + worthOf(rest));
        }
    }
    return best;
}

/// How near a waiting hand is to a win. Being ready counts before any shape.
struct Outlook {
    // The defaulted comparison goes by declaration order, so this must stay ahead of the shape.
    int liveWinningTiles = 0;
    int shape = 0;
    auto operator<=>(const Outlook&) const = default;
};

struct Discard {
    Tile tile = kNoTile;
    Outlook outlook;
};

class ComputerPlayer {
public:
    ComputerPlayer(const HandState& state, const Judge& judge, u16 chair)
        : m_state(state), m_judge(judge), m_seat(state.seats[chair]) {}

    Move takeTurn() const {
        const Discard discard = bestDiscard(m_seat);
        // A kong is tried on the hand as it stands before the replacement draw, which is short of
        // one tile just as after a discard, so the two outlooks compare.
        for (const Tile tile : m_judge.kongChoices(m_state)) {
            if (keepsReady(withMeld(ACTION_GANG, tile), discard.outlook)) {
                return CMD_C_OperateCard{ACTION_GANG, tile};
            }
        }
        return CMD_C_OutCard{discard.tile};
    }

    Move answerClaim() const {
        const auto [mask, tile] = m_seat.offer;
        const Outlook now = outlookOf(m_seat);
        if ((mask & ACTION_GANG) && keepsReady(withMeld(ACTION_GANG, tile), now)) {
            return CMD_C_OperateCard{ACTION_GANG, tile};
        }
        // A peng is followed by a discard, so it is judged by the best hand left after one. An
        // equal outlook is not enough to claim.
        const bool pengHelps = bestDiscard(withMeld(ACTION_PENG, tile)).outlook > now;
        // A pass names the tile too, as Hand::answerClaim matches it with the offer.
        return CMD_C_OperateCard{pengHelps ? ACTION_PENG : ACTION_NONE, tile};
    }

private:
    Seat withMeld(u8 kind, Tile tile) const {
        Seat seat = m_seat;
        u8& held = seat.hand[indexOf(tile)];
        // A kong uses up what the hand holds: four when concealed, three on a discard, one when
        // added to a peng. A peng takes two.
        held = kind == ACTION_GANG ? 0 : held - (kMeldSize - 1);
        if (tagWeaveItem* peng = seat.findPeng(tile)) {
            peng->kind = kind;
        } else {
            seat.melds.push_back({kind, tile});
        }
        return seat;
    }

    bool keepsReady(const Seat& seat, Outlook before) const {
        return before.liveWinningTiles == 0 || outlookOf(seat).liveWinningTiles > 0;
    }

    Discard bestDiscard(Seat seat) const {
        const TileList tiles = m_judge.logic().SwitchToCardData(seat.hand);
        const auto isMissing = [&](Tile tile) { return suitOf(tile) == seat.missingSuit; };
        const bool holdsMissing = std::ranges::any_of(tiles, isMissing);
        Discard best;
        for (const Tile tile : tiles) {
            // With missing-suit tiles in hand the others are skipped; without them nothing is
            // skipped.
            if (isMissing(tile) != holdsMissing) {
                continue;
            }
            // The tile is taken out of this copy for the trial and put back below, so the next
            // trial starts from the full hand.
            --seat.hand[indexOf(tile)];
            if (const Outlook outlook = outlookOf(seat); best.tile == kNoTile || outlook > best.outlook) {
                best = {tile, outlook};
            }
            ++seat.hand[indexOf(tile)];
        }
        return best;
    }

    // Expects a hand short of one tile, as winningTiles() adds the winning one itself. Finished
    // melds score like complete groups in hand.
    Outlook outlookOf(const Seat& seat) const {
        Outlook outlook{.shape = static_cast<int>(seat.melds.size()) * kMeldWorth};
        for (const Tile tile : m_judge.winningTiles(seat)) {
            outlook.liveWinningTiles += unseenCopies(tile);
        }
        for (Suit suit = 0; suit < kSuits; ++suit) {
            if (suit != seat.missingSuit) {
                SuitCounts counts{};
                std::copy_n(seat.hand.begin() + suit * kValues, kValues, counts.begin());
                outlook.shape += worthOf(counts);
            }
        }
        return outlook;
    }

    int unseenCopies(Tile tile) const {
        // Counts from the real hand, not the one tried out, so a tile about to be discarded still
        // counts as seen. One held and one in a river leave 4 - 2 = 2.
        std::ptrdiff_t seen = m_seat.hand[indexOf(tile)];
        for (const Seat& seat : m_state.seats) {
            seen += std::ranges::count(seat.river, tile);
            for (const tagWeaveItem& meld : seat.melds) {
                seen += std::ranges::count(m_judge.logic().GetWeaveCard(meld.kind, meld.centre), tile);
            }
        }
        return kCopies - static_cast<int>(seen);
    }

    const HandState& m_state;
    const Judge& m_judge;
    const Seat& m_seat;
};

} // namespace

Move chooseMove(const HandState& state, const Judge& judge, u16 chair) {
    const Seat& seat = state.seats[chair];
    if (state.phase == Phase::Swap) {
        const TileList tiles = judge.logic().SelectDispathThreeCard(seat.hand);
        return CMD_C_DispathThreeCard{{tiles[0], tiles[1], tiles[2]}};
    }
    if (state.phase == Phase::MissingSuit) {
        return CMD_C_DingQue{judge.logic().SelectDingQue(seat.hand)};
    }
    if (seat.offer.mask & ACTION_CHI_HU) {
        return CMD_C_OperateCard{ACTION_CHI_HU, seat.offer.tile};
    }
    const ComputerPlayer player(state, judge, chair);
    return chair == state.current ? player.takeTurn() : player.answerClaim();
}

} // namespace servers::mahjong
