#pragma once

#include "protocol/landlord/Messages.h"

/// The table as a returning player gets it; each snapshot names its game status as `kStatus`. The size of
/// every hand is right, but only the receiver's own is face up: the receiver checks that, as it knows its
/// chair.
namespace DDZ {

/// Every snapshot has this many bytes that nobody reads beside its room or vote block.
inline constexpr std::size_t kSnapshotGap = 52;

/// Between hands.
struct CMD_S_StatusFree {
    static constexpr u8 kStatus = 0;

    protocol::RoomInfo room;

    void fields(auto& io) { io(protocol::skip(10), room, protocol::skip(kSnapshotGap)); }
};

/// Calling, in either mode.
struct CMD_S_StatusCall {
    static constexpr u8 kStatus = 100;

    u16 currentChair = kNoChair;
    PerChair<bool> decided{};
    PerChair<u8> scores{};
    CardList backCards;
    PerChair<CardList> hands;
    u8 baseScore = 0;
    protocol::RoomInfo room;
    protocol::CMD_S_StatusDismissGame vote;

    void fields(auto& io) {
        using namespace protocol;
        io(skip(14), asChairOrNone(currentChair), skip(4), decided, each(scores, asCall), skip(3),
           fixedCards(backCards, kBackCards), dealtHands(hands), baseScore, room, vote.withoutClock(),
           skip(kSnapshotGap));
    }
};

/// Calling the landlord.
struct CMD_S_StatusCallBanker {
    static constexpr u8 kStatus = 101;

    u16 currentChair = kNoChair;
    PerChair<CardList> hands;
    CardList backCards;
    u8 baseScore = 0;
    u32 rules = 0;
    protocol::CMD_S_StatusDismissGame vote;

    void fields(auto& io) {
        using namespace protocol;
        io(skip(16), asChairOrNone(currentChair), skip(18), dealtHands(hands),
           fixedCards(backCards, kBackCards), baseScore, skip(16), rules, vote.withoutClock(),
           skip(kSnapshotGap));
    }
};

/// The landlord is known and play has not begun.
struct CMD_S_StatusBankerKnown {
    static constexpr u8 kStatus = 102;

    u16 currentChair = kNoChair;
    PerChair<u8> isLandlord{}; ///< 1 for the landlord.
    PerChair<CardList> hands;
    CardList backCards;
    u8 baseScore = 0;
    u32 rules = 0;
    protocol::CMD_S_StatusDismissGame vote;

    void fields(auto& io) {
        using namespace protocol;
        io(skip(12), asChairOrNone(currentChair), skip(11), isLandlord, skip(9), countedHands(hands),
           fixedCards(backCards, kBackCards), skip(17), baseScore, skip(16), rules, vote.withoutClock(),
           skip(kSnapshotGap));
    }

    /// kNoChair when no chair is marked.
    u16 landlord() const {
        const auto marked = std::ranges::find(isLandlord, 1);
        return marked == isLandlord.end() ? kNoChair : static_cast<u16>(marked - isLandlord.begin());
    }
};

struct CMD_S_StatusPlay {
    static constexpr u8 kStatus = 103;

    u16 landlord = 0;
    u16 currentChair = kNoChair;
    u16 multiple = 0;
    PerChair<u8> bombs{};
    u16 tableChair = kNoChair; ///< Who played `tableCards`.
    CardList tableCards;       ///< Empty when the current chair leads.
    PerChair<CardList> hands;
    CardList backCards;
    u8 baseScore = 0;
    protocol::RoomInfo room;
    protocol::CMD_S_StatusDismissGame vote;

    void fields(auto& io) {
        using namespace protocol;
        io(skip(10), asChair(landlord), asChairOrNone(currentChair), skip(8), multiple, skip(2), bombs,
           skip(12), asChairOrNone(tableChair), countOf(tableCards), cardsIn(tableCards, kMaxCards), skip(3),
           countedHands(hands), fixedCards(backCards, kBackCards), baseScore, skip(kSnapshotGap), room,
           vote.withoutClock());
        io.require(tableCards.isFaceUp() && (tableCards.empty() || tableChair != kNoChair));
    }
};

} // namespace DDZ
