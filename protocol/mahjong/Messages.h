#pragma once

#include "protocol/mahjong/Fields.h"

/// The game messages of all four mahjong games. A member that a game's layout lacks keeps its default. Read
/// and write them with `Dialect::limits`.
namespace protocol::mahjong {

/// What a seat may do with a tile; a mask of ACTION_NONE offers nothing.
struct Offer {
    u8 mask = ACTION_NONE;
    Tile tile = kNoTile;

    bool operator==(const Offer&) const = default;

    void fields(auto& io) {
        io(mask, asTileOrNone(tile));
        io.require(runsExist(mask, tile));
    }

    auto tileFirst() {
        return Adaptor{[this](auto& io) {
            io(asTileOrNone(tile), mask);
            io.require(runsExist(mask, tile));
        }};
    }
};

struct CMD_C_OutCard {
    static constexpr u16 kSub = 1;
    Tile tile = kNoTile;
    void fields(auto& io) { io(asTile(tile)); }
};

struct CMD_C_OperateCard {
    static constexpr u16 kSub = 3;
    u8 action = ACTION_NONE; ///< ACTION_NONE passes; a self-drawn win is ACTION_CHI_HU too.
    Tile tile = kNoTile;

    void fields(auto& io) { io(action, skip(layoutIn(io).wideAction ? 1 : 0), asTileOrNone(tile)); }
};

struct CMD_C_DingQue {
    static constexpr u16 kSub = 5;
    Suit suit = 0;
    void fields(auto& io) { io(asFirstTileOfSuit(suit)); }
};

struct CMD_C_DispathThreeCard {
    static constexpr u16 kSub = 8;
    SwapTiles tiles{};
    void fields(auto& io) { io(asSwapTiles(tiles)); }
};

struct CMD_S_GameStart {
    static constexpr Message kMessage = Message::GameStart;
    u16 banker = 0;
    u16 current = 0; ///< The banker where the layout names no chair; elsewhere it may be kNoChair.
    Offer offer;     ///< To the current chair, where the layout has it; some carry only its tile.
    TileList tiles;  ///< The receiver's 14 or 13.
    u16 handsPlayed = 0;
    u16 totalHands = 0;

    void fields(auto& io) {
        const Layout& layout = layoutIn(io);
        io(skip(layout.startHead), asChair(banker));
        switch (layout.startTurn) {
        case StartTurn::None:
            current = banker;
            break;
        case StartTurn::ChairAndTile:
            io(asChairOrNone(current), skip(1), asTileOrNone(offer.tile));
            break;
        case StartTurn::ChairAndOffer:
            io(asChairOrNone(current), offer);
            break;
        }
        io(ownHand(tiles, dealtSizes(banker)), handsPlayed, totalHands);
    }
};

struct CMD_S_OutCard {
    static constexpr Message kMessage = Message::OutCard;
    u16 chair = 0;
    Tile tile = kNoTile;

    bool operator==(const CMD_S_OutCard&) const = default;
    void fields(auto& io) { io(asChair(chair), asTile(tile)); }
};

struct CMD_S_SendCard {
    static constexpr Message kMessage = Message::SendCard;
    /// Its tile is the one drawn: kNoTile when only the turn moves, and a dummy for every other chair.
    Offer offer;
    u16 chair = 0; ///< kNoChair only when nothing is drawn.

    void fields(auto& io) {
        io(offer.tileFirst(), asChairOrNone(chair), skip(layoutIn(io).drawTail));
        io.require(chair != kNoChair || offer.tile == kNoTile);
    }
};

/// An offer on another seat's tile.
struct CMD_S_OperateNotify {
    static constexpr Message kMessage = Message::OperateNotify;
    Offer offer;
    void fields(auto& io) { io(skip(layoutIn(io).notifyHead), offer); }
};

struct CMD_S_OperateResult {
    static constexpr Message kMessage = Message::OperateResult;
    u16 chair = 0;
    u16 provider = 0;
    u8 action = ACTION_NONE;
    Tile tile = kNoTile; ///< kNoTile only with ACTION_NONE.

    void fields(auto& io) {
        io(asChair(chair), asChair(provider), action, asTileOrNone(tile));
        io.require((action == ACTION_NONE || tile != kNoTile) && runsExist(action, tile));
    }
};

struct CMD_S_UserChiHu {
    static constexpr Message kMessage = Message::UserChiHu;
    u16 winner = 0;
    u16 provider = 0; ///< The winner itself for a self-drawn win.
    Tile tile = kNoTile;
    u32 rights = 0;
    u16 fan = 0;
    u32 kind = ACTION_CHI_HU; ///< Only DDH's hand end tells ACTION_ZI_MO apart.

    bool isSelfDrawn() const { return provider == winner; }

    static constexpr std::size_t kReadBytes = 14;
    static constexpr std::size_t bytesFor(std::size_t seats) { return kReadBytes + 1 + seats * sizeof(i64); }

    void fields(auto& io) {
        io(asChair(winner), asChair(provider), asTile(tile), skip(1), rights, skip(2), fan,
           skip(bytesFor(io.limits().chairs) - kReadBytes));
    }
};
using WinList = QDFixedList<CMD_S_UserChiHu, kMaxSeats>;

struct CMD_S_GangScore {
    static constexpr Message kMessage = Message::GangScore;
    PerSeat<i64> changes{};
    void fields(auto& io) { io(skip(7), perSeat(changes)); }
};

/// Takes a robbed kong's score back: the changes are added as they stand.
struct CMD_S_BackGangScore {
    static constexpr Message kMessage = Message::BackGangScore;
    PerSeat<i64> changes{};
    void fields(auto& io) { io(perSeat(changes)); }
};

/// A robbed kong is a peng again.
struct CMD_S_BackGangWeave {
    static constexpr Message kMessage = Message::BackGangWeave;
    u16 chair = 0;
    u8 meldIndex = 0; ///< For the receiver to check against that chair's melds.
    void fields(auto& io) { io(asChair(chair), meldIndex); }
};

/// A chair has chosen its missing suit.
struct CMD_S_DingQue {
    static constexpr Message kMessage = Message::DingQue;
    u16 chair = 0;
    void fields(auto& io) { io(asChair(chair)); }
};

struct CMD_S_DingQueFinish {
    static constexpr Message kMessage = Message::DingQueFinish;
    u16 current = 0;
    Offer offer; ///< To the current chair.
    PerSeat<Suit> missingSuits{};
    void fields(auto& io) { io(asChair(current), offer, perSeat(missingSuits, asSuit)); }
};

/// A chair has put down its three tiles.
struct CMD_S_DispathThreeCard {
    static constexpr Message kMessage = Message::DispathThreeCard;
    u16 chair = 0;
    void fields(auto& io) { io(asChair(chair)); }
};

struct CMD_S_DispathThreeCardFinish {
    static constexpr Message kMessage = Message::DispathThreeCardFinish;
    SwapTiles received{};
    PerSeat<u8> partners{}; ///< Whose tiles each chair got, where the layout names them.

    void fields(auto& io) {
        const Layout& layout = layoutIn(io);
        io(asSwapTiles(received));
        if (layout.namesSwapPartners) {
            io(perSeat(partners, asChair));
        } else {
            io(skip(layout.swapTail));
        }
    }
};

struct CMD_S_GameEnd {
    static constexpr Message kMessage = Message::GameEnd;
    /// Every meld of every other seat.
    static constexpr i32 kMaxKongsFed = (kMaxSeats - 1) * kMaxMelds;

    bool isLastHand = false;
    WinList wins;               ///< In their order; in the PerChair form by chair, all on one tile.
    PerSeat<TileList> hands;    ///< A winner's includes the winning tile.
    PerSeat<i64> otherScores{}; ///< Never shown, but blood-battle's end sound follows them.
    PerSeat<i64> scores{};
    PerSeat<u8> genCounts{};
    PerSeat<bool> huaZhu{};  ///< Charged for still holding its missing suit.
    PerSeat<bool> daJiao{};  ///< Charged for not being ready.
    PerSeat<i32> kongsFed{}; ///< Discards that became another seat's kong. Below 0 counts as none.

    void fields(auto& io) {
        io(isLastHand);
        switch (layoutIn(io).end) {
        case EndForm::WinList:
            winListFields(io);
            break;
        case EndForm::PerChair:
            perChairFields(io);
            break;
        }
    }

private:
    void winListFields(auto& io) {
        const u16 seats = io.limits().chairs;
        io(slotsThenSize<u16>(wins, seats, asItIs, CMD_S_UserChiHu::bytesFor(seats)),
           perSeat(hands, asListSize), perSeat(hands, asHand), perSeat(otherScores), perSeat(scores),
           perSeat(genCounts));
        if (layoutIn(io).endHasHuaZhu) {
            io(perSeat(huaZhu));
        }
        const auto asKongsFed = [](i32& count) {
            return checked(count, [](i32 n) { return n <= kMaxKongsFed; });
        };
        io(perSeat(daJiao), perSeat(kongsFed, asKongsFed));
    }

    template <typename Io>
    void perChairFields(Io& io) {
        u16 provider = wins.empty() ? kNoChair : wins.front().provider;
        Tile tile = wins.empty() ? kNoTile : wins.front().tile;
        PerSeat<u32> kinds{};
        PerSeat<u32> rights{};
        PerSeat<i32> narrowScores{};
        for (const CMD_S_UserChiHu& win : wins) {
            kinds[win.winner] = win.kind;
            rights[win.winner] = win.rights;
        }
        std::ranges::copy(scores, narrowScores.begin());

        io(asChairOrNone(provider), asTileOrNone(tile), perSeat(kinds), perSeat(rights),
           perSeat(narrowScores), perSeat(hands, asListSize), perSeat(hands, asHand));

        if constexpr (Io::kReading) {
            for (u16 chair = 0; chair < kMaxSeats; ++chair) {
                if (kinds[chair] != 0) {
                    wins.push_back({chair, provider, tile, rights[chair], 0, kinds[chair]});
                }
            }
            io.require(wins.empty() || (provider != kNoChair && tile != kNoTile));
            std::ranges::copy(narrowScores, scores.begin());
            otherScores = scores;
        }
    }
};

struct CMD_S_GameBigEnd {
    static constexpr Message kMessage = Message::GameBigEnd;
    static constexpr std::size_t kCounters = 5;

    bool showNow = false;
    std::array<PerSeat<u8>, kCounters> counters{}; ///< Never shown.
    PerSeat<i32> totals{};

    void fields(auto& io) {
        io(showNow, each(counters, [](auto& row) { return perSeat(row); }), perSeat(totals),
           skip(io.limits().chairs));
    }
};

} // namespace protocol::mahjong
