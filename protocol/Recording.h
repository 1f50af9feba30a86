#pragma once

#include "protocol/Fields.h"
#include "protocol/GameKinds.h"

/// A recorded hand is a run of items: the version, the room, the players, then the game's own.
namespace protocol {

inline constexpr u32 kRecordingVersion = 20160618;

inline constexpr u32 enRecord_version = 0; ///< Holds kRecordingVersion.
inline constexpr u32 enRecord_init_game = 1;
inline constexpr u32 enRecord_init_user = 2;

struct tagRecordItem {
    u32 type = 0;
    Bytes data;

    template <typename Io>
    void fields(Io& io) {
        auto size = static_cast<u32>(data.size());
        io(type, size);
        if constexpr (Io::kReading) {
            const ByteView taken = io.take(size);
            data.assign(taken.begin(), taken.end());
        } else {
            io.raw(data.data(), size);
        }
    }
};

struct Recording {
    std::vector<tagRecordItem> items;
    void fields(auto& io) { io(listToEnd(items)); }
};

struct tagInitGame {
    u32 kind = 0;
    i32 roomNumber = 0;
    u32 rules = 0;
    i32 inning =
        0; ///< Mahjong shows the low byte as the hands left, landlord poker all as the hand's number.
    void fields(auto& io) { io(kind, skip(4), roomNumber, rules, inning, skip(8)); }
};

/// The players by chair. The layout depends on the game, so it has an encoder and a decoder of its own.
struct tagInitUser {
    PerSeat<i32> scores{}; ///< Before the hand.
    PerSeat<std::u16string> nicknames;
    PerSeat<u32> userIds{};
    PerSeat<std::string> avatarUrls;
};

Bytes encodeInitUser(tagInitUser players, u16 kind);

/// Takes both forms of the item, with long and with short avatar addresses.
std::optional<tagInitUser> decodeInitUser(ByteView bytes, u16 kind);

} // namespace protocol
