/*
 * Holds what is known of a hand and checks each change before keeping it. An operation that can
 * fail returns false with the state as it was, either by testing first or by working on a copy. A
 * discard waits in `discard` until LandDiscard moves it to the river, or a meld or win takes it.
 * Seats whose tiles are unknown are tracked by count alone, so the tests on single tiles apply
 * only to revealed hands.
 */
#include "Classes/Mahjong/HandState.h"

namespace Mahjong {
namespace {

TileList Copies(Tile tile, std::size_t count) {
    TileList tiles;
    tiles.resize(count);
    std::ranges::fill(tiles, tile);
    return tiles;
}

/// Works on a copy of the seat, which is thrown away on a failure.
bool AddMeld(SeatState& seat, const CMD_S_OperateResult& result) {
    // A kong on an existing peng replaces that meld in place and takes one tile from the hand;
    // everything else needs a free slot in the list.
    const bool isKong = MainAction(result.action) == ACTION_GANG;
    const auto peng = std::ranges::find_if(seat.m_WeaveItemArray, [&](const tagWeaveItem& meld) {
        return meld.kind == ACTION_PENG && meld.centre == result.tile;
    });
    if (isKong && peng != seat.m_WeaveItemArray.end()) {
        *peng = {ACTION_GANG, result.tile, true, result.provider};
        return seat.Remove(Copies(result.tile, 1));
    }
    if (seat.m_WeaveItemArray.full()) {
        return false;
    }

    // A kong whose provider is the seat itself comes wholly from the hand and is stored as not
    // public.
    const bool takesDiscard = !isKong || result.provider != result.chair;
    // A peng takes 3 - 1 = 2 tiles from the hand, a kong on a discard 4 - 1 = 3, a concealed kong
    // all 4.
    const std::size_t fromHand = (isKong ? kCopies : kMeldSize) - (takesDiscard ? 1 : 0);
    seat.m_WeaveItemArray.push_back({MainAction(result.action), result.tile, takesDiscard, result.provider});
    if (!seat.Remove(Copies(result.tile, fromHand))) {
        return false;
    }
    // A copy left after a peng means that the seat could have made a kong and did not;
    // HandFlow::AllowedKongs reads this list.
    if (!isKong && seat.CountOf(result.tile) > 0 && !seat.m_cbHeldPengTile.full()) {
        seat.m_cbHeldPengTile.push_back(result.tile);
    }
    // A peng brings in a tile from outside, so a seat that already had a full hand is refused
    // here.
    return seat.Total() <= kFullHand;
}

} // namespace

// Tests everything before it changes anything. Copies within `added` count together: with three of
// a tile in hand, adding two more makes five and is refused.
bool SeatState::Add(Tiles added) {
    const auto overflows = [&](Tile tile) {
        return CountOf(tile) + std::ranges::count(added, tile) > kCopies;
    };
    if (Total() + std::ssize(added) > kFullHand || (tiles && std::ranges::any_of(added, overflows))) {
        return false;
    }
    for (const Tile tile : added) {
        ++m_cbHandCount;
        if (tiles) {
            ++(*tiles)[indexOf(tile)];
        }
    }
    return true;
}

// At least one tile must stay in the hand, so a seat with 4 can give up 3 at most. Equal tiles in
// `removed` are counted together, as in Add.
bool SeatState::Remove(Tiles removed) {
    const auto isShort = [&](Tile tile) { return CountOf(tile) < std::ranges::count(removed, tile); };
    if (removed.size() >= m_cbHandCount || (tiles && std::ranges::any_of(removed, isShort))) {
        return false;
    }
    for (const Tile tile : removed) {
        --m_cbHandCount;
        if (tiles) {
            --(*tiles)[indexOf(tile)];
        }
    }
    return true;
}

// Starts from an empty state and sets only the hand sizes; the faces come with Reveal.
void HandState::Deal(u16 bankerChair) {
    *this = HandState(*m_variant);
    m_wBankerChair = m_wCurrentChair = bankerChair;
    m_cbLeftCardCount = m_variant->dialect.wallAfterDeal();
    for (u16 chair = 0; chair < ChairCount(); ++chair) {
        seats[chair].m_cbHandCount = dealtSizes(m_wBankerChair)[chair];
    }
}

// Sets counts and hand size together so that they agree.
void HandState::Reveal(u16 chair, Tiles tiles) {
    seats[chair].tiles = m_variant->logic().SwitchToCardIndex(tiles);
    seats[chair].m_cbHandCount = static_cast<u8>(tiles.size());
}

// Turn and wall are those that Deal sets: the banker's turn and the full wall after the deal.
bool HandState::Restore(const CMD_S_StatusDispathThree& opening, u16 ownChair) {
    return Resume(opening.banker, opening.handSizes, opening.tiles, ownChair);
}

bool HandState::Restore(const CMD_S_StatusPlay& play, u16 ownChair) {
    // A winner's hand includes the winning tile, and another must remain once that is shown apart.
    const auto lacksWinningTile = [&](const CMD_S_UserChiHu& win) { return play.handSizes[win.winner] < 2; };
    // Resume comes last because it overwrites the hand; nothing after it can fail.
    if (std::ranges::any_of(play.wins, lacksWinningTile) ||
        !Resume(play.banker, play.handSizes, play.tiles, ownChair)) {
        return false;
    }
    m_wCurrentChair = play.current;
    m_cbLeftCardCount = play.wall;
    discard = play.discard;
    wins = play.wins;
    seats[ownChair].m_cbHeldPengTile = play.heldPengTiles;
    for (u16 chair = 0; chair < ChairCount(); ++chair) {
        seats[chair].m_WeaveItemArray = play.melds[chair];
        seats[chair].m_cbDiscardCard = play.rivers[chair];
        if (m_variant->dialect.hasMissingSuit) {
            seats[chair].m_cbMissingSuit = play.missingSuits[chair];
        }
    }
    return true;
}

bool HandState::Resume(u16 bankerChair, const PerSeat<u8>& handSizes, Tiles ownTiles, u16 ownChair) {
    // Only the seats in play are tested; entries beyond them are ignored.
    if (std::ranges::min(std::span(handSizes).first(seats.size())) == 0) {
        return false;
    }
    Deal(bankerChair);
    for (u16 chair = 0; chair < ChairCount(); ++chair) {
        seats[chair].m_cbHandCount = handSizes[chair];
    }
    // Comes after the sizes, so the own count follows the tiles themselves.
    Reveal(ownChair, ownTiles);
    return true;
}

// A seat with exactly kWaitingHand tiles falls below the limit by giving, so it cannot give twice.
bool HandState::GiveSwapTiles(u16 chair, const SwapTiles& given) {
    return seats[chair].m_cbHandCount >= kWaitingHand && seats[chair].Remove(given);
}

bool HandState::FinishSwap(const PerSeat<SwapTiles>& received) {
    // All seats receive or none does: the tiles go to a copy, which replaces the seats only when
    // every hand has accepted its share.
    std::vector<SeatState> swapped = seats;
    for (u16 chair = 0; chair < ChairCount(); ++chair) {
        if (!IsDealt() || !swapped[chair].Add(received[chair])) {
            return false;
        }
    }
    seats = std::move(swapped);
    return true;
}

bool HandState::Draw(u16 chair, Tile tile) {
    // Add stands last because it changes the seat; the wall shrinks only after it succeeds.
    if (!IsDealt() || m_cbLeftCardCount == 0 || !seats[chair].Add(Copies(tile, 1))) {
        return false;
    }
    --m_cbLeftCardCount;
    m_wCurrentChair = chair;
    return true;
}

bool HandState::Discard(const CMD_S_OutCard& out) {
    // After a discard, a claim offer or a kong, and in some snapshots, the turn is nobody's until a draw or a
    // meld gives it to a chair.
    const bool isOthersTurn = m_wCurrentChair != kNoChair && out.chair != m_wCurrentChair;
    if (isOthersTurn || !seats[out.chair].Remove(Copies(out.tile, 1))) {
        return false;
    }
    discard = out;
    m_wCurrentChair = kNoChair;
    return true;
}

// Returns the tile it moved, for the view to show. With no discard waiting it does nothing, so a
// second call is harmless.
std::optional<CMD_S_OutCard> HandState::LandDiscard() {
    if (discard) {
        seats[discard->chair].m_cbDiscardCard.push_back(discard->tile);
    }
    return std::exchange(discard, std::nullopt);
}

bool HandState::Meld(const CMD_S_OperateResult& result) {
    if (result.action & (ACTION_PENG | ACTION_GANG)) {
        SeatState seat = seats[result.chair];
        if (!AddMeld(seat, result)) {
            return false;
        }
        seats[result.chair] = std::move(seat);
        // A kong's turn begins with its replacement draw.
        m_wCurrentChair = MainAction(result.action) == ACTION_PENG ? result.chair : kNoChair;
    }
    // Any real action uses up the waiting discard; with ACTION_NONE it stays for LandDiscard.
    if (result.action != ACTION_NONE) {
        discard.reset();
    }
    return true;
}

// The fourth tile does not go back to the hand; a robbing winner gets a copy of it through Win.
bool HandState::RevertKong(const CMD_S_BackGangWeave& robbed) {
    MeldList& melds = seats[robbed.chair].m_WeaveItemArray;
    if (robbed.meldIndex >= melds.size()) {
        return false;
    }
    melds[robbed.meldIndex].kind = ACTION_PENG;
    return true;
}

bool HandState::Win(const CMD_S_UserChiHu& win) {
    SeatState& seat = seats[win.winner];
    const bool hasWon = std::ranges::find(wins, win.winner, &CMD_S_UserChiHu::winner) != wins.end();
    // A self-drawn tile is already in the hand, so two are needed; a discard is still to be added,
    // so one is enough. Either way the winner ends with at least two.
    if (hasWon || wins.full() || seat.m_cbHandCount < (win.isSelfDrawn() ? 2 : 1)) {
        return false;
    }
    // For a self-drawn win the tile must be among the hand's tiles if those are known; otherwise
    // it is added to the hand here.
    if (win.isSelfDrawn() ? seat.tiles && seat.CountOf(win.tile) == 0 : !seat.Add(Copies(win.tile, 1))) {
        return false;
    }
    wins.push_back(win);
    // Another seat can still win on the same tile, since each win names its own tile and provider.
    discard.reset();
    return true;
}

TileList HandState::TilesOf(u16 chair, Tile last) const {
    const SeatState& seat = seats[chair];
    QD_CHECK(seat.tiles, {});
    const CGameLogic& logic = m_variant->logic();
    TileList tiles = seat.m_cbMissingSuit ? logic.SwitchToCardData(*seat.tiles, *seat.m_cbMissingSuit)
                                          : logic.SwitchToCardData(*seat.tiles);
    // Moves one copy to the end: 1 2 3 5 with last 2 becomes 1 3 5 2. When the tile is not held,
    // the order stays.
    if (tiles.remove(last)) {
        tiles.push_back(last);
    }
    return tiles;
}

// AddMeld marks only kongs made wholly from the hand as not public, so the kind needs no test.
bool HandState::IsConcealedKong(u16 chair, Tile tile) const {
    return std::ranges::any_of(seats[chair].m_WeaveItemArray, [tile](const tagWeaveItem& meld) {
        return meld.centre == tile && !meld.isPublic;
    });
}

} // namespace Mahjong
