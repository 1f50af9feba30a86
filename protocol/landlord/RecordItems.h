#pragma once

#include "protocol/landlord/Messages.h"

/// What a recorded landlord hand holds after the room and the players.
namespace DDZ {

inline constexpr u32 enRecord_game_start_dispath_card = 3;
inline constexpr u32 enRecord_game_call_banker = 4;
inline constexpr u32 enRecord_game_call_score = 5;
inline constexpr u32 enRecord_game_banker_info = 6;
inline constexpr u32 enRecord_out_card = 7;
inline constexpr u32 enRecord_user_pass = 8;
inline constexpr u32 enRecord_new_turn = 9; ///< Of any size.

struct tagRecordDeal {
    PerChair<CardList> hands;

    void fields(auto& io) {
        io(protocol::skip(2), dealtHands(hands));
        io.require(std::ranges::all_of(hands, &CardList::isFaceUp));
    }
};

/// A call in either mode, which playback does not show.
struct tagRecordCall {
    void fields(auto& io) { io(protocol::skip(3)); }
};

struct tagRecordBankerInfo {
    u16 landlord = 0;
    CardList backCards;
    u8 baseScore = 0;

    void fields(auto& io) {
        using namespace protocol;
        io(asChair(landlord), skip(4), fixedCards(backCards, kBackCards), skip(4), baseScore);
        io.require(backCards.isFaceUp());
    }
};

struct tagRecordOutCard {
    u16 chair = 0;
    u16 multiple = 0;
    u16 bombs = 0; ///< Of this chair.
    CardList cards;

    void fields(auto& io) {
        io(protocol::asChair(chair), countOf<u16>(cards), multiple, bombs, cardsIn(cards, kMaxCards));
        io.require(cards.isFaceUp());
    }
};

struct tagRecordPass {
    u16 chair = 0;

    void fields(auto& io) { io(protocol::asChair(chair)); }
};

} // namespace DDZ
