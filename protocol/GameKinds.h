#pragma once

#include "QDCore/QDTypes.h"

#include <array>

namespace protocol {

inline constexpr u16 kKindLandlord = 40203;
inline constexpr u16 kKindBloodBattle = 50404;
inline constexpr u16 kKindDDH = 50504;
inline constexpr u16 kKindTwoSuit = 51103;
inline constexpr u16 kKindThreeSuit = 51203;

/// In the order in which the lobby offers them.
inline constexpr std::array kGameKinds{kKindBloodBattle, kKindDDH, kKindTwoSuit, kKindThreeSuit,
                                       kKindLandlord};

/// No game has more seats than this.
inline constexpr u16 kMaxSeats = 4;

/// One value for each chair of a table; a three-seat game leaves the last one unused.
template <typename Value>
using PerSeat = std::array<Value, kMaxSeats>;

/// The seats at a table of that kind; 0 for a kind that does not exist.
constexpr u16 chairCountOf(u16 kind) {
    switch (kind) {
    case kKindBloodBattle:
    case kKindDDH:
        return 4;
    case kKindTwoSuit:
    case kKindThreeSuit:
    case kKindLandlord:
        return 3;
    default:
        return 0;
    }
}

/// The field of a nickname, in UTF-16 units with the terminator.
inline constexpr std::size_t kNicknameUnits = 32;
/// The field of an avatar's address, in bytes with the terminator.
inline constexpr std::size_t kAvatarUrlSize = 256;

} // namespace protocol
