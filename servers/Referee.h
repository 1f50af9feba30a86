#pragma once

#include "protocol/Table.h"
#include "servers/table/Dealer.h"
#include "servers/table/Timers.h"

/// The seam between a room and its game. The room owns the seats, getting ready, chat, the network check, the
/// dissolve vote, the running scores and its own end; the referee owns everything within a hand.
namespace servers {

using protocol::PerSeat;

struct GameMessage {
    u16 sub = 0;
    Bytes data;
};

/// What a room does for its referee.
class TableHost {
public:
    virtual ~TableHost() = default;

    virtual u16 kind() const = 0;
    protocol::Limits limits() const { return {protocol::chairCountOf(kind()), kind()}; }

    /// The room block of a snapshot. The hand in progress counts as played from just before its deal.
    virtual const protocol::RoomInfo& room() const = 0;
    bool isLastHand() const { return room().handsPlayed() == room().totalHands; }

    /// The vote block of a snapshot.
    virtual protocol::CMD_S_StatusDismissGame vote() const = 0;

    /// Each chair's score over the finished hands.
    virtual const PerSeat<i32>& totals() const = 0;

    /// The referee moves for these chairs, and for no others.
    virtual bool isComputer(u16 chair) const = 0;

    /// How long a computer player takes over a move.
    virtual Seconds computerPace() const = 0;
    /// How long a discard lies open before the hand goes on, whoever made it.
    virtual Seconds discardPause() const = 0;
    /// How long a win within a hand is shown before the turn moves on.
    virtual Seconds winPause() const = 0;

    virtual Dealer& dealer() = 0;

    /// The call is dropped when the hand is finished or the room closes first.
    virtual TimerId after(Seconds delay, std::function<void()> call) = 0;
    virtual void cancel(TimerId id) = 0;

    /// Nothing reaches a chair that is a computer's or offline.
    virtual void sendBytes(u16 chair, u16 sub, ByteView data) = 0;

    void send(u16 chair, u16 sub, const auto& message) {
        sendBytes(chair, sub, protocol::encode(message, limits()));
    }

    void broadcast(u16 sub, const auto& message) {
        const Bytes data = protocol::encode(message, limits());
        for (u16 chair = 0; chair < limits().chairs; ++chair) {
            sendBytes(chair, sub, data);
        }
    }

    /// Starts the hand's recording afresh with the version, the room (which shows `inning`) and the players.
    virtual void beginRecording(i32 inning) = 0;
    virtual void recordBytes(u32 type, Bytes data) = 0;
    void record(u32 type, const auto& item) { recordBytes(type, protocol::encode(item, limits())); }

    /// Stores the hand with its recording, and only then sends `announcement` to every chair, followed by the
    /// new totals and, after the last hand, by Referee::roomEnd. The referee must be between hands by now.
    virtual void finishHand(const PerSeat<i32>& scores, const GameMessage& announcement) = 0;
};

/// One game's rules at one table. It lives as long as its room.
class Referee {
public:
    enum class Verdict {
        Accepted,
        Ignored, ///< Too late, malformed or no move at all: the sender's table is still right.
        Refused  ///< The sender's table already shows the move, so the room sends it a fresh snapshot.
    };

    struct Snapshot {
        u8 status = 0;
        Bytes data;
    };

    virtual ~Referee() = default;

    virtual protocol::TableCommands commands() const = 0;

    /// Starts a hand. Every seat is taken and ready, and the last hand ended more than 2 s ago.
    virtual void deal() = 0;

    /// A game message from a person, at any time, that is not the room's own. Only an accepted one changes
    /// anything.
    virtual Verdict onMessage(u16 chair, u16 sub, ByteView data) = 0;

    /// The table as `chair` may see it, during a hand or between two.
    virtual Snapshot snapshot(u16 chair) const = 0;

    /// What the players have already seen added to their totals within the running hand.
    virtual PerSeat<i32> scoresInHand() const { return {}; }

    /// The totals over the finished hands. With `showNow` the room was dissolved, perhaps within a hand.
    virtual GameMessage roomEnd(bool showNow) const = 0;
};

} // namespace servers
