#pragma once

#include "protocol/Recording.h"
#include "servers/rooms/DissolveVote.h"
#include "servers/rooms/RoomOptions.h"
#include "servers/store/Store.h"

namespace servers {

/// A private room, from its creation to its last hand or its dissolution.
class Room final : public TableHost {
public:
    /// What all rooms share.
    struct Services {
        const RoomOptions& options;
        Store& store;
        Dealer& dealer;
        const std::vector<Player>& computers;
        Timers& timers;                                ///< The room's own hang from them.
        const std::function<void(u32 number)>& closed; ///< Hears of each room as it closes.
    };

    /// What the owner ordered.
    struct Terms {
        RoomEntry entry;
        u16 hands = 0;
        u32 rules = 0;
        bool distinctAddresses = false; ///< No two persons may play from one IP address.
    };

    enum class Admission { Seated, Full, SameAddress };

    /// The client clears its table 2 s after a hand's end.
    static constexpr Seconds kPauseBetweenHands = 2.5;

    Room(const Services& services, const Terms& terms);

    Admission admit(const Player& player, Connection& connection);

    /// A seated player is back; an older connection of that player is sent to the lobby.
    void reconnect(u16 chair, Connection& connection);
    void disconnect(u16 chair);

    /// A message from a seated player. One that is malformed or out of place changes nothing.
    void onMessage(u16 chair, TCP_Command command, ByteView data);

    void advance(Seconds elapsed) { m_timers.advance(elapsed); }

    /// A closed room holds nobody any more and only waits to be destroyed.
    bool isClosed() const { return m_closed; }
    const Seating& seating() const { return m_seating; }
    Referee& referee() { return *m_referee; }

    u16 kind() const override { return m_terms.entry.kind; }
    const protocol::RoomInfo& room() const override { return m_info; }
    protocol::CMD_S_StatusDismissGame vote() const override { return m_vote.state(); }
    const PerSeat<i32>& totals() const override { return m_totals; }
    bool isComputer(u16 chair) const override;
    Seconds computerPace() const override { return m_services.options.computerPace; }
    Seconds discardPause() const override { return m_services.options.discardPause; }
    Seconds winPause() const override { return m_services.options.winPause; }
    Dealer& dealer() override { return m_services.dealer; }
    TimerId after(Seconds delay, std::function<void()> call) override;
    void cancel(TimerId id) override { m_timers.cancel(id); }
    void sendBytes(u16 chair, u16 sub, ByteView data) override;
    void beginRecording(i32 inning) override;
    void recordBytes(u32 type, Bytes data) override;
    void finishHand(const PerSeat<i32>& scores, const GameMessage& announcement) override;

private:
    void onGameMessage(u16 chair, u16 sub, ByteView data);
    void relayChat(u16 chair, ByteView data);

    void showTable(u16 chair);
    void sendSnapshot(u16 chair);
    void sendTotals(u16 chair);
    void broadcastGame(const GameMessage& message);

    void leave(u16 chair);
    void scheduleComputers();
    void seatComputers();
    void watchForAbandonment();

    void getReady(u16 chair);
    void endPause();
    void dealIfReady();

    void requestDissolution(u16 chair);
    void dissolve();
    void close();

    /// Stores a hand or, without a recording, the vote that ended the room, on the store's thread; `done`
    /// hears whether it was stored. A failure is logged.
    void save(const PerSeat<i32>& scores, Bytes recording, std::function<void(bool stored)> done);
    void announceHand(const PerSeat<i32>& scores, const GameMessage& announcement);

    Services m_services;
    Terms m_terms;
    protocol::RoomInfo m_info;
    Seating m_seating;
    Timers m_timers;
    TimerId m_fillTimer = 0;
    TimerId m_abandonTimer = 0;

    PerSeat<i32> m_totals{};
    protocol::Recording m_recording;
    /// The room's id in the store, known on the store's thread once its first hand is stored.
    std::shared_ptr<i64> m_storedId = std::make_shared<i64>(0);
    bool m_isInStore = false; ///< Its first hand has gone to the store.
    u16 m_finishedHands = 0;
    u16 m_endedHands = 0; ///< By the referee, stored or not; its calls end with each.
    bool m_pausing = false;
    bool m_closed = false;
    /// A finished hand is announced only once it is stored; until then a dissolution waits.
    bool m_isStoring = false;
    bool m_dissolvesAfterStoring = false;
    /// What the store's answer asks after, while the room lives.
    std::shared_ptr<Room*> m_self = std::make_shared<Room*>(this);

    std::unique_ptr<Referee> m_referee;
    DissolveVote m_vote;
};

} // namespace servers
