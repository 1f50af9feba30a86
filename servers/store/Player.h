#pragma once

#include "protocol/Logon.h"

namespace servers {

/// The drawn faces that the web service offers. An even number is a woman's.
inline constexpr u32 kFaceCount = 12;
inline constexpr auto kFaceFolder = "/avatars";

struct Profile {
    std::string nickname;
    u8 gender = protocol::kGenderMan;
    std::string avatarUrl; ///< One without a host lies on the web service.

    static Profile withFace(std::string nickname, u32 face) {
        return {std::move(nickname), face % 2 == 0 ? protocol::kGenderWoman : protocol::kGenderMan,
                kFaceFolder + ("/" + std::to_string(face)) + ".png"};
    }
};

// What an account starts with. The rest is the open id, or the computer player's number.
inline constexpr auto kPersonAccount = "person:";
inline constexpr auto kComputerAccount = "computer:";

struct Player {
    /// A game id, the number that players see, is the user id plus this.
    static constexpr u32 kGameIdBase = 100000;

    u32 userId = 0;
    std::string account; ///< Empty for a guest.
    Profile profile;
    u32 roomCards = 0;

    u32 gameId() const { return kGameIdBase + userId; }
};

} // namespace servers
