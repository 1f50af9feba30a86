#pragma once

#include "protocol/Fields.h"
#include "protocol/mahjong/Dialect.h"

/// The adaptors of the mahjong messages.
namespace protocol::mahjong {

/// The dialect that a reader or writer speaks.
const Dialect& dialectIn(const auto& io) {
    return dialectOf(io.limits().kind);
}

/// Where its bytes stand.
const Layout& layoutIn(const auto& io) {
    return dialectIn(io).layout;
}

inline constexpr auto asTile = [](Tile& tile) { return checked(tile, isTile); };

inline constexpr auto asTileOrNone = [](Tile& tile) {
    return checked(tile, [](Tile value) { return value == kNoTile || isTile(value); });
};

inline constexpr auto asSwapTiles = [](SwapTiles& tiles) { return each(tiles, asTile); };

/// The number of a seat's hidden tiles.
inline constexpr auto asHandSize = [](u8& count) { return atMost(count, kFullHand); };

/// A suit, which travels in the high four bits of a byte.
inline auto suitByte(Suit& suit, u8 lowBits) {
    return Adaptor{[&suit, lowBits](auto& io) {
        Tile byte = tileOf(suit, lowBits);
        io(byte);
        suit = suitOf(byte);
        io.require(suit < kSuits);
    }};
}
inline constexpr auto asSuit = [](Suit& suit) { return suitByte(suit, 0); };
inline constexpr auto asFirstTileOfSuit = [](Suit& suit) { return suitByte(suit, 1); };

/// Whether every run that `actions` name exists around `tile`.
constexpr bool runsExist(u8 actions, Tile tile) {
    return (actions & kAnyChi & ~possibleChis(tile)) == 0;
}

inline constexpr std::size_t kMeldBytes = 5;
inline constexpr auto asMeld = [](tagWeaveItem& meld) {
    return Adaptor{[&meld](auto& io) {
        io(meld.kind, asTile(meld.centre), meld.isPublic, asChair(meld.provider));
        io.require(std::has_single_bit(meld.kind) && meld.kind <= ACTION_GANG &&
                   runsExist(meld.kind, meld.centre));
    }};
};

/// A list's size as one byte. It sizes the list for `slots`, which follows later in the message.
inline auto sizeOf(auto& list, std::size_t most) {
    return Adaptor{[&list, most](auto& io) {
        auto size = static_cast<u8>(list.size());
        io(atMost(size, most));
        list.resize(std::min<std::size_t>(size, most));
    }};
}
inline constexpr auto asListSize = [](auto& list) { return sizeOf(list, list.capacity()); };

/// A list of known size in a field with room for `capacity` elements. The rest of the field is not read.
inline auto slots(auto& list, std::size_t capacity, auto adapt, std::size_t elementBytes = 1) {
    return Adaptor{[&list, capacity, adapt, elementBytes](auto& io) {
        io(each(list, adapt), skip((capacity - list.size()) * elementBytes));
    }};
}

/// The same for a list whose size, a `Count`, follows the field.
template <typename Count>
auto slotsThenSize(auto& list, std::size_t capacity, auto adapt, std::size_t elementBytes = 1) {
    return Adaptor{[&list, capacity, adapt, elementBytes]<typename Io>(Io& io) {
        auto size = static_cast<Count>(list.size());
        if constexpr (Io::kReading) {
            Reader field(io.take(capacity * elementBytes), io.limits());
            io(atMost(size, capacity));
            list.resize(io.ok() ? size : 0);
            field(each(list, adapt));
            io.require(field.ok());
        } else {
            io(slots(list, capacity, adapt, elementBytes), size);
        }
    }};
}

/// A hand of known size in its 14 bytes. No tile comes more than four times.
inline constexpr auto asHand = [](TileList& tiles) {
    return Adaptor{[&tiles](auto& io) {
        io(slots(tiles, kFullHand, asTile));
        io.require(std::ranges::all_of(
            tiles, [&](Tile tile) { return std::ranges::count(tiles, tile) <= kCopies; }));
    }};
};

/// The receiver's hand; `sizes` holds every chair's number of tiles.
inline auto ownHand(TileList& tiles, const PerSeat<u8>& sizes) {
    return Adaptor{[&tiles, &sizes]<typename Io>(Io& io) {
        if constexpr (Io::kReading) {
            io.require(io.limits().receiver < io.limits().chairs);
            tiles.resize(io.ok() ? sizes[io.limits().receiver] : 0);
        }
        io(asHand(tiles));
    }};
}

/// How many tiles the deal gives to each chair.
constexpr PerSeat<u8> dealtSizes(u16 banker) {
    PerSeat<u8> sizes{};
    for (u16 chair = 0; chair < kMaxSeats; ++chair) {
        sizes[chair] = chair == banker ? kFullHand : kWaitingHand;
    }
    return sizes;
}

} // namespace protocol::mahjong
