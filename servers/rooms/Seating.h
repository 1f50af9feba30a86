#pragma once

#include "protocol/Frame.h"
#include "servers/net/Connection.h"
#include "servers/store/Player.h"

namespace servers {

/// Each client is told of one table only: its own.
inline constexpr u16 kOwnTable = 0;

struct Seat {
    Player player;
    bool isComputer = false;
    Connection* connection = nullptr; ///< Null for a computer and while the player is offline.
    u32 ipAddress = 0;
    bool isWatching = false; ///< The client has built its table and has been shown the state of it.
    bool isReady = false;
};

/// Who sits where. Every change is announced to the seats that are watching.
class Seating {
public:
    explicit Seating(u16 chairs) : m_seats(chairs) {}

    u16 chairs() const { return static_cast<u16>(m_seats.size()); }
    const std::optional<Seat>& operator[](u16 chair) const { return m_seats.at(chair); }

    /// The first chair with a seat for which `matches` holds.
    std::optional<u16> find(const auto& matches) const {
        for (u16 chair = 0; chair < chairs(); ++chair) {
            if (m_seats[chair] && matches(*m_seats[chair])) {
                return chair;
            }
        }
        return std::nullopt;
    }
    std::optional<u16> chairOf(u32 userId) const;
    std::optional<u16> emptyChair() const;
    bool allReady() const;
    u8 statusOf(u16 chair) const;

    void take(u16 chair, Seat seat);
    void vacate(u16 chair);

    /// With null the player is offline. Either way the table has to be shown anew and ready pressed again.
    void connect(u16 chair, Connection* connection);
    void setReady(u16 chair);

    /// A hand begins or has ended: nobody is ready any more.
    void setPlaying(bool playing);
    bool isPlaying() const { return m_playing; }

    /// Shows the chair every seat, its own first. From now on it is watching.
    void introduceTo(u16 chair);

    /// Reaches only a chair that is watching.
    void sendBytes(u16 chair, TCP_Command command, ByteView data) const;
    void broadcastBytes(TCP_Command command, ByteView data) const;

    void send(u16 chair, TCP_Command command, const auto& message) const {
        sendBytes(chair, command, protocol::encode(message));
    }
    void broadcast(TCP_Command command, const auto& message) const {
        broadcastBytes(command, protocol::encode(message));
    }

private:
    protocol::tagTableUserInfo describe(u16 chair) const;
    void announce(u16 sub, u16 chair) const;

    std::vector<std::optional<Seat>> m_seats;
    bool m_playing = false;
};

} // namespace servers
