#pragma once

#include "protocol/Logon.h"

/// The create-room server: the directory that knows which game server hosts which room.
namespace protocol {

inline constexpr u16 kCreateRoomPort = 6320;

inline constexpr u16 kMainCreateRoom = 20000;
inline constexpr u16 kSubQuerySeat = 100;
inline constexpr u16 kSubSeatResult = 101;
inline constexpr u16 kSubReserveRoom = 102;
inline constexpr u16 kSubRoomReserved = 103; ///< A RoomAddress.
inline constexpr u16 kSubFindRoom = 104;
inline constexpr u16 kSubRoomFound = 105;       ///< A RoomAddress.
inline constexpr u16 kSubDirectoryText = 106;   ///< A ServerText.
inline constexpr u16 kSubParametersBegin = 107; ///< No body.
inline constexpr u16 kSubParameters = 108;      ///< Asked without a body, answered with GameParameters.
inline constexpr u16 kSubParametersEnd = 109;   ///< No body.

struct GameServerAddress {
    static constexpr std::size_t kHostUnits = 32;

    u16 kind = 0;
    u16 port = 0;
    std::u16string host;
    void fields(auto& io) { io(kind, port, fixedText(host, kHostUnits)); }
};

/// Whether the player still has a seat in some room.
struct SeatQuery {
    u32 userId = 0;
    void fields(auto& io) { io(userId); }
};

struct SeatResult {
    bool inRoom = false;
    GameServerAddress server;
    void fields(auto& io) { io(inRoom, server); }
};

/// Asks for the number of a new room; the game server then opens the room under it.
struct ReserveRoom {
    u16 kind = 0;
    u32 userId = 0;
    void fields(auto& io) { io(kind, userId); }
};

struct FindRoom {
    u32 userId = 0;
    u32 roomNumber = 0;
    void fields(auto& io) { io(userId, roomNumber); }
};

struct RoomAddress {
    u32 roomNumber = 0;
    GameServerAddress server;
    void fields(auto& io) { io(roomNumber, server); }
};

/// A room of so many hands costs so many room cards.
struct tagCustomDeducte {
    u16 innings = 0;
    u16 cost = 0;
    void fields(auto& io) { io(innings, cost); }
    bool operator==(const tagCustomDeducte&) const = default;
};

struct GameParameter {
    u16 kind = 0;
    tagCustomDeducte price;
    void fields(auto& io) { io(kind, price); }
};

struct GameParameters {
    std::vector<GameParameter> entries;
    void fields(auto& io) { io(listToEnd(entries)); }
};

} // namespace protocol
