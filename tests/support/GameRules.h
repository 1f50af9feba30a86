#pragma once

#include "protocol/GameKinds.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

/// What the rules of each game fix, as the players are told them. The tests take these values from here
/// rather than from the code under test, so that a value changed there shows.
namespace test::rules {

/// Seconds left on the own turn clock at which the alarm sounds.
inline constexpr std::array<u32, 2> kTwoWarnings{6, 3};
inline constexpr std::array<u32, 5> kCountdown{4, 3, 2, 1, 0};

struct Game {
    u16 kind = 0;
    std::string_view name; ///< By which the tests know the game.
    u16 seats = 0;

    // Mahjong.
    u8 tiles = 0;
    u8 wallAfterDeal = 0;
    bool hasSwap = false;
    bool hasMissingSuit = false;
    bool endsAtFirstWin = false;
    u32 claimSeconds = 0; ///< The own clock while a claim on a discard waits; 0 for none.
    bool clockBlinks = false;
    std::span<const u32> alarmsAt;
};

inline constexpr Game kBloodBattle{.kind = protocol::kKindBloodBattle,
                                   .name = "BloodBattle",
                                   .seats = 4,
                                   .tiles = 108,
                                   .wallAfterDeal = 55,
                                   .hasSwap = true,
                                   .hasMissingSuit = true,
                                   .clockBlinks = true,
                                   .alarmsAt = kTwoWarnings};

inline constexpr Game kDDH{.kind = protocol::kKindDDH,
                           .name = "DDH",
                           .seats = 4,
                           .tiles = 108,
                           .wallAfterDeal = 55,
                           .endsAtFirstWin = true,
                           .claimSeconds = 5,
                           .clockBlinks = true,
                           .alarmsAt = kTwoWarnings};

inline constexpr Game kThreeSuit{.kind = protocol::kKindThreeSuit,
                                 .name = "ThreeSuit",
                                 .seats = 3,
                                 .tiles = 108,
                                 .wallAfterDeal = 68,
                                 .hasSwap = true,
                                 .hasMissingSuit = true,
                                 .alarmsAt = kCountdown};

inline constexpr Game kTwoSuit{.kind = protocol::kKindTwoSuit,
                               .name = "TwoSuit",
                               .seats = 3,
                               .tiles = 72,
                               .wallAfterDeal = 32,
                               .hasSwap = true,
                               .alarmsAt = kCountdown};

inline constexpr Game kLandlord{.kind = protocol::kKindLandlord, .name = "Landlord", .seats = 3};

inline constexpr std::array kGames{kBloodBattle, kDDH, kThreeSuit, kTwoSuit, kLandlord};

/// The game of that kind; an empty one for a kind that does not exist.
constexpr Game of(u16 kind) {
    for (const Game& game : kGames) {
        if (game.kind == kind) {
            return game;
        }
    }
    return {};
}

// What every room shares.
inline constexpr std::size_t kLongestChatText = 255; ///< Bytes of UTF-8 or units of UTF-16.
inline constexpr std::size_t kLongestVoiceClip = 12999;
inline constexpr i32 kVoteSeconds = 180;
/// Hands of a room and the room cards they cost.
inline constexpr std::array<std::pair<u16, u16>, 3> kPrices{{{4, 2}, {8, 3}, {12, 4}}};

/// Where the room names no cap: the fans that a mahjong win counts, the bombs that double a landlord hand.
inline constexpr int kHighestFan = 4;
inline constexpr int kDoublingBombs = 2;
/// What each bomb that counts multiplies a landlord hand's stake by.
inline constexpr int kBombFactor = 2;

} // namespace test::rules
