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
    const bool isKong = result.action == ACTION_GANG;
    const auto peng = std::ranges::find_if(seat.melds, [&](const tagWeaveItem& meld) {
        return meld.kind == ACTION_PENG && meld.centre == result.tile;
    });
    if (isKong && peng != seat.melds.end()) {
        *peng = {ACTION_GANG, result.tile, true, result.provider};
        return seat.Remove(Copies(result.tile, 1));
    }
    if (seat.melds.full()) {
        return false;
    }

    const bool takesDiscard = !isKong || result.provider != result.chair;
    const std::size_t fromHand = (isKong ? kCopies : kMeldSize) - (takesDiscard ? 1 : 0);
    seat.melds.push_back({result.action, result.tile, takesDiscard, result.provider});
    if (!seat.Remove(Copies(result.tile, fromHand))) {
        return false;
    }
    if (!isKong && seat.CountOf(result.tile) > 0 && !seat.heldPengTiles.full()) {
        seat.heldPengTiles.push_back(result.tile);
    }
    return seat.Total() <= kFullHand;
}

} // namespace

bool SeatState::Add(Tiles added) {
    const auto overflows = [&](Tile tile) {
        return CountOf(tile) + std::ranges::count(added, tile) > kCopies;
    };
    if (Total() + std::ssize(added) > kFullHand || (tiles && std::ranges::any_of(added, overflows))) {
        return false;
    }
    for (const Tile tile : added) {
        ++handSize;
        if (tiles) {
            ++(*tiles)[indexOf(tile)];
        }
    }
    return true;
}

bool SeatState::Remove(Tiles removed) {
    const auto isShort = [&](Tile tile) { return CountOf(tile) < std::ranges::count(removed, tile); };
    if (removed.size() >= handSize || (tiles && std::ranges::any_of(removed, isShort))) {
        return false;
    }
    for (const Tile tile : removed) {
        --handSize;
        if (tiles) {
            --(*tiles)[indexOf(tile)];
        }
    }
    return true;
}

void HandState::Deal(u16 bankerChair) {
    *this = HandState(*m_variant);
    banker = current = bankerChair;
    wall = m_variant->dialect.wallAfterDeal();
    for (u16 chair = 0; chair < ChairCount(); ++chair) {
        seats[chair].handSize = dealtSizes(banker)[chair];
    }
}

void HandState::Reveal(u16 chair, Tiles tiles) {
    seats[chair].tiles = m_variant->logic().SwitchToCardIndex(tiles);
    seats[chair].handSize = static_cast<u8>(tiles.size());
}

bool HandState::Restore(const CMD_S_StatusDispathThree& opening, u16 ownChair) {
    return Resume(opening.banker, opening.handSizes, opening.tiles, ownChair);
}

bool HandState::Restore(const CMD_S_StatusPlay& play, u16 ownChair) {
    const auto lacksWinningTile = [&](const CMD_S_UserChiHu& win) { return play.handSizes[win.winner] < 2; };
    if (std::ranges::any_of(play.wins, lacksWinningTile) ||
        !Resume(play.banker, play.handSizes, play.tiles, ownChair)) {
        return false;
    }
    current = play.current;
    wall = play.wall;
    discard = play.discard;
    wins = play.wins;
    seats[ownChair].heldPengTiles = play.heldPengTiles;
    for (u16 chair = 0; chair < ChairCount(); ++chair) {
        seats[chair].melds = play.melds[chair];
        seats[chair].river = play.rivers[chair];
        if (m_variant->dialect.hasMissingSuit) {
            seats[chair].missingSuit = play.missingSuits[chair];
        }
    }
    return true;
}

bool HandState::Resume(u16 bankerChair, const PerSeat<u8>& handSizes, Tiles ownTiles, u16 ownChair) {
    if (std::ranges::min(std::span(handSizes).first(seats.size())) == 0) {
        return false;
    }
    Deal(bankerChair);
    for (u16 chair = 0; chair < ChairCount(); ++chair) {
        seats[chair].handSize = handSizes[chair];
    }
    Reveal(ownChair, ownTiles);
    return true;
}

bool HandState::GiveSwapTiles(u16 chair, const SwapTiles& given) {
    return seats[chair].handSize >= kWaitingHand && seats[chair].Remove(given);
}

bool HandState::FinishSwap(const PerSeat<SwapTiles>& received) {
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
    if (!IsDealt() || wall == 0 || !seats[chair].Add(Copies(tile, 1))) {
        return false;
    }
    --wall;
    current = chair;
    return true;
}

bool HandState::Discard(const CMD_S_OutCard& out) {
    if (!seats[out.chair].Remove(Copies(out.tile, 1))) {
        return false;
    }
    discard = out;
    current = kNoChair;
    return true;
}

std::optional<CMD_S_OutCard> HandState::LandDiscard() {
    if (discard) {
        seats[discard->chair].river.push_back(discard->tile);
    }
    return std::exchange(discard, std::nullopt);
}

bool HandState::Meld(const CMD_S_OperateResult& result) {
    if (result.action == ACTION_PENG || result.action == ACTION_GANG) {
        SeatState seat = seats[result.chair];
        if (!AddMeld(seat, result)) {
            return false;
        }
        seats[result.chair] = std::move(seat);
        // A kong's turn begins with its replacement draw.
        current = result.action == ACTION_PENG ? result.chair : kNoChair;
    }
    if (result.action != ACTION_NONE) {
        discard.reset();
    }
    return true;
}

bool HandState::RevertKong(const CMD_S_BackGangWeave& robbed) {
    MeldList& melds = seats[robbed.chair].melds;
    if (robbed.meldIndex >= melds.size()) {
        return false;
    }
    melds[robbed.meldIndex].kind = ACTION_PENG;
    return true;
}

bool HandState::Win(const CMD_S_UserChiHu& win) {
    SeatState& seat = seats[win.winner];
    const bool hasWon = std::ranges::find(wins, win.winner, &CMD_S_UserChiHu::winner) != wins.end();
    if (hasWon || wins.full() || seat.handSize < (win.isSelfDrawn() ? 2 : 1)) {
        return false;
    }
    if (win.isSelfDrawn() ? seat.tiles && seat.CountOf(win.tile) == 0 : !seat.Add(Copies(win.tile, 1))) {
        return false;
    }
    wins.push_back(win);
    discard.reset();
    return true;
}

TileList HandState::TilesOf(u16 chair, Tile last) const {
    const SeatState& seat = seats[chair];
    QD_CHECK(seat.tiles, {});
    const CGameLogic& logic = m_variant->logic();
    TileList tiles = seat.missingSuit ? logic.SwitchToCardData(*seat.tiles, *seat.missingSuit)
                                      : logic.SwitchToCardData(*seat.tiles);
    if (tiles.remove(last)) {
        tiles.push_back(last);
    }
    return tiles;
}

bool HandState::IsConcealedKong(u16 chair, Tile tile) const {
    return std::ranges::any_of(seats[chair].melds, [tile](const tagWeaveItem& meld) {
        return meld.centre == tile && !meld.isPublic;
    });
}

} // namespace Mahjong
