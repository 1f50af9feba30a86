/*
 * Lays out landlord poker's messages so that one `fields` list serves both decoding and encoding.
 * The order in a list is the order on the wire, and the skips keep later fields at their offsets,
 * so moving either changes the format. Checks stand after the fields they judge, because a Reader
 * has no values before that. They bind only when reading, as Writer::require does nothing. Chairs
 * are judged against the limits given to the reader, which for this game are kLimits with its
 * three seats.
 */
#pragma once

#include "protocol/Table.h"
#include "protocol/landlord/CardFields.h"

/// The game messages of landlord poker. Each names its sub command as `kSub`.
namespace DDZ {

using protocol::kNoChair;

// These numbers lie clear of the `kSub` values of the server's messages below, which run from 100
// to 111.
inline constexpr protocol::TableCommands kTableCommands{.dismissResult = 116,
                                                        .dismissRequest = 117,
                                                        .dismissAnswer = 118,
                                                        .netCheck = 119,
                                                        .userChat = 120,
                                                        .chatTextIsUtf16 = true};

inline constexpr u32 RULE_DDZ_CALL_SCORE = 0x1; ///< Clear: the players call the landlord, not a score.
inline constexpr u32 RULE_DDZ_BOMB_CAP_2 = 0x2;
inline constexpr u32 RULE_DDZ_BOMB_CAP_3 = 0x4;
inline constexpr u32 RULE_DDZ_BOMB_CAP_4 = 0x8;

/// How many bombs of a hand double its multiple: the lowest cap that the rules name, 2 when they name none.
constexpr u8 bombCapOf(u32 rules) {
    // The tests run from the lowest cap upwards, so with several bits set the first match wins:
    // rules 0xC names caps 3 and 4 and gives 3.
    return rules & RULE_DDZ_BOMB_CAP_2   ? 2
           : rules & RULE_DDZ_BOMB_CAP_3 ? 3
           : rules & RULE_DDZ_BOMB_CAP_4 ? 4
                                         : 2;
}

inline constexpr u8 kHighestCall = 3;

enum class CallAction : u8 { Call = 1, Pass = 2 };

/// A called score; 0 is no call.
inline constexpr auto asCall = [](u8& score) { return protocol::atMost(score, kHighestCall); };

struct CMD_S_GameStart {
    static constexpr u16 kSub = 100;

    u16 currentChair = kNoChair; ///< Whose clock runs.
    CardList hand;
    CardList backCards;
    u16 multiple = 0;
    u8 baseScore = 0;
    u16 handNumber = 0;
    u16 totalHands = 0;
    u16 firstChooser = kNoChair; ///< Who gets the calling buttons.

    void fields(auto& io) {
        using namespace protocol;
        io(skip(2), asChairOrNone(currentChair), skip(5), fixedCards(hand, kDealtCards), skip(1),
           fixedCards(backCards, kBackCards), skip(6), multiple, baseScore, skip(8), handNumber, skip(4),
           totalHands, skip(4), asChairOrNone(firstChooser));
        // Only the receiver's hand must be face up. The back cards may arrive as kNoCard, which
        // fixedCards accepts.
        io.require(hand.isFaceUp());
    }
};

struct CMD_S_CallScore {
    static constexpr u16 kSub = 101;

    u16 currentChair = kNoChair;
    PerChair<u8> scores{};

    void fields(auto& io) { io(protocol::asChairOrNone(currentChair), protocol::each(scores, asCall)); }
};

struct CMD_S_CallBanker {
    static constexpr u16 kSub = 102;

    u16 currentChair = kNoChair;
    u8 chair = 0;        ///< Who acted.
    CallAction action{}; ///< An unknown one is no fault: it shows nothing.

    void fields(auto& io) {
        using namespace protocol;
        io(asChairOrNone(currentChair), asChair(chair), skip(1), action);
    }
};

struct CMD_S_BankerInfo {
    static constexpr u16 kSub = 103;

    u16 landlord = 0;
    u16 currentChair = kNoChair;
    u8 baseScore = 0;

    void fields(auto& io) {
        using namespace protocol;
        io(asChair(landlord), asChairOrNone(currentChair), skip(9), baseScore);
    }
};

struct CMD_S_OutCard {
    static constexpr u16 kSub = 107;

    u16 nextChair = kNoChair;
    u16 chair = 0;
    u16 multiple = 0;
    PerChair<u8> bombs{};
    CardList cards;

    void fields(auto& io) {
        using namespace protocol;
        // The count leads the message and the cards end it. When reading, countOf first sizes the
        // list with empty slots and cardsIn then fills just that many, so the count must come
        // before the cards.
        io(countOf(cards), asChairOrNone(nextChair), asChair(chair), multiple, bombs, cardsIn(cards));
        // cardsIn alone would let kNoCard through. An empty list counts as face up, so a count of
        // 0 passes.
        io.require(cards.isFaceUp());
    }
};

struct CMD_S_PassCard {
    static constexpr u16 kSub = 108;

    bool newTurn = false; ///< The trick is closed and the next chair leads.
    u16 nextChair = kNoChair;
    u16 chair = 0;

    void fields(auto& io) { io(newTurn, protocol::asChairOrNone(nextChair), protocol::asChair(chair)); }
};

/// Opens the play.
struct CMD_S_BankerCard {
    static constexpr u16 kSub = 109;

    u16 landlord = 0;
    u16 currentChair = kNoChair;
    CardList hand; ///< The landlord's 20 cards; face down for the farmers.

    void fields(auto& io) {
        // The field has 20 slots for every receiver. No face-up check follows, since the farmers'
        // copy holds kNoCard throughout.
        io(protocol::asChair(landlord), protocol::asChairOrNone(currentChair), fixedCards(hand, kMaxCards));
    }
};

struct CMD_S_GameConclude {
    static constexpr u16 kSub = 110;

    bool isLastHand = false; ///< The result leads on to the room's totals.
    PerChair<i32> scores{};
    u8 baseScore = 0;
    PerChair<CardList> cardsLeft;
    PerChair<u16> bombs{};

    void fields(auto& io) {
        using namespace protocol;
        // All three counts precede the first card, so every hand has its size before the loop
        // below reads into it.
        io(isLastHand, skip(4), scores, baseScore, skip(6), countsOf(cardsLeft));
        std::size_t total = 0;
        for (CardList& hand : cardsLeft) {
            // Without a slot number cardsIn adds no padding, so the hands lie back to back. Hidden
            // cards are accepted here.
            io(cardsIn(hand));
            total += hand.size();
        }
        // Three hands of up to 20 cards could claim 60, more than the deck holds.
        io.require(total <= kDeckSize);
        // Padding fills the card area up to 54 bytes, so `bombs` starts at the same offset
        // whatever is left: hands of 0, 5 and 12 cards take 17 bytes and skip 37. The min keeps
        // the unsigned subtraction from wrapping, because a failed require does not stop the walk.
        io(skip(kDeckSize - std::min(total, kDeckSize)), bombs);
    }
};

struct CMD_S_GameBigEnd {
    static constexpr u16 kSub = 111;

    bool showNow = false;
    PerChair<i32> bestScores{};
    PerChair<u8> bombs{};
    PerChair<u8> losses{};
    PerChair<u8> wins{};
    PerChair<i32> totals{};

    void fields(auto& io) { io(showNow, bestScores, bombs, losses, wins, totals); }
};

// The client's own numbers, here and below, leave out 10 to 13, which Table.h gives to the
// requests shared by all games.
struct CMD_C_CallBanker {
    static constexpr u16 kSub = 2;

    CallAction action = CallAction::Pass;

    void fields(auto& io) {
        io(action);
        // Unlike in CMD_S_CallBanker, an unknown action refuses the whole message.
        io.require(action == CallAction::Call || action == CallAction::Pass);
    }
};

struct CMD_C_OutCard {
    static constexpr u16 kSub = 5;

    CardList cards;

    void fields(auto& io) {
        io(countOf(cards), cardsIn(cards));
        // A play must name real cards; passing has its own message, CMD_C_PassCard.
        io.require(cards.isFaceUp());
    }
};

struct CMD_C_PassCard {
    static constexpr u16 kSub = 6;

    // With no fields, `decode` accepts only an empty body.
    void fields(auto&) {}
};

struct CMD_C_SameIPExit {
    static constexpr u16 kSub = 15;

    u16 chair = 0;

    void fields(auto& io) { io(protocol::asChair(chair)); }
};

struct CMD_C_CallScore {
    static constexpr u16 kSub = 18;

    u16 chair = 0;
    u8 score = 0;

    void fields(auto& io) { io(protocol::asChair(chair), asCall(score)); }
};

} // namespace DDZ
