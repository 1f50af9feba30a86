#pragma once

#include "protocol/mahjong/Messages.h"

/// The table as a client finds it on entering; `Dialect::phaseOf` says which one a status brings.
namespace protocol::mahjong {

struct CMD_S_StatusFree {
    u16 banker = kNoChair;
    RoomInfo room;
    CMD_S_StatusDismissGame vote;

    void fields(auto& io) { io(skip(layoutIn(io).freeHead), asChairOrNone(banker), room, vote); }
};

/// While the seats choose their swap tiles or their missing suits.
struct CMD_S_StatusDispathThree {
    u16 banker = 0;
    PerSeat<u8> handSizes{}; ///< Without the swap tiles that are put down.
    TileList tiles;          ///< The receiver's.
    PerSeat<bool> done{};
    RoomInfo room;
    CMD_S_StatusDismissGame vote;

    void fields(auto& io) {
        io(asChair(banker), perSeat(handSizes, asHandSize), ownHand(tiles, handSizes), perSeat(done), room,
           vote);
    }
};
using CMD_S_StatusDingQue = CMD_S_StatusDispathThree;

struct CMD_S_StatusPlay {
    u16 banker = 0;
    u16 current = kNoChair; ///< kNoChair while claims on a tile are open.
    Offer offer;            ///< To the receiver.
    u8 wall = 0;
    WinList wins;                         ///< So far, each with only its chairs and its tile.
    std::optional<CMD_S_OutCard> discard; ///< The one that waits in the middle; it is in no river.
    PerSeat<std::vector<Tile>> rivers;
    PerSeat<u8> handSizes{}; ///< A winner's includes the winning tile.
    TileList tiles;          ///< The receiver's.
    Tile drawn = kNoTile;    ///< The one of them that it has just drawn.
    PerSeat<MeldList> melds;
    PerSeat<Suit> missingSuits{};
    HeldPengTiles heldPengTiles; ///< The receiver's.
    RoomInfo room;
    CMD_S_StatusDismissGame vote;

    void fields(auto& io) {
        const Layout& layout = layoutIn(io);
        io(skip(layout.playHead), asChair(banker), asChairOrNone(current), offer.tileFirst(),
           atMost(wall, dialectIn(io).wallAfterDeal()));
        if (layout.playHasWins) {
            winFields(io);
        }
        discardFields(io, layout.riverCapacity);
        handFields(io);
        switch (layout.playSuits) {
        case SuitBytes::Shown:
            io(perSeat(missingSuits, asSuit));
            break;
        case SuitBytes::Unused:
            io(skip(io.limits().chairs));
            break;
        case SuitBytes::None:
            break;
        }
        if (layout.playHasHeldPengTiles) {
            io(slotsThenSize<u8>(heldPengTiles, kMaxMelds, asTile));
        }
        io(room, vote);
    }

private:
    void winFields(auto& io) {
        PerSeat<u16> winners{};
        PerSeat<u16> providers{};
        PerSeat<Tile> winningTiles{};
        auto count = static_cast<u16>(wins.size());
        for (u16 order = 0; order < count; ++order) {
            winners[order] = wins[order].winner;
            providers[order] = wins[order].provider;
            winningTiles[order] = wins[order].tile;
        }

        const u16 seats = io.limits().chairs;
        io(perSeat(winners), perSeat(providers), perSeat(winningTiles), atMost(count, seats));

        wins.clear();
        for (u16 order = 0; order < std::min(count, seats); ++order) {
            io.require(winners[order] < seats && providers[order] < seats && isTile(winningTiles[order]));
            wins.push_back({winners[order], providers[order], winningTiles[order]});
        }
    }

    void discardFields(auto& io, std::size_t riverCapacity) {
        CMD_S_OutCard waiting = discard.value_or(CMD_S_OutCard{kNoChair, kNoTile});
        io(asChairOrNone(waiting.chair), asTileOrNone(waiting.tile));
        if (waiting.chair != kNoChair && waiting.tile != kNoTile) {
            discard = waiting;
        }
        io(perSeat(rivers, [=](auto& river) { return sizeOf(river, riverCapacity); }),
           perSeat(rivers, [=](auto& river) { return slots(river, riverCapacity, asTile); }));
    }

    void handFields(auto& io) {
        io(perSeat(handSizes, asHandSize), ownHand(tiles, handSizes), asTileOrNone(drawn),
           perSeat(melds, asListSize),
           perSeat(melds, [](MeldList& row) { return slots(row, kMaxMelds, asMeld, kMeldBytes); }));
        for (u16 chair = 0; chair < kMaxSeats; ++chair) {
            io.require(handSizes[chair] + melds[chair].size() * kMeldSize <= kFullHand);
        }
    }
};

} // namespace protocol::mahjong
