#pragma once

#include "protocol/Recording.h"
#include "servers/Referee.h"
#include "servers/rooms/RoomOptions.h"

namespace test {

/// A room without sockets, for trying a referee alone. It keeps whatever the referee hands it.
class TestTable : public servers::TableHost {
public:
    explicit TestTable(u16 kind, u32 rules = 0, u32 seed = 1);

    /// Counts the hand as the room does, then lets `referee` deal it.
    void deal(servers::Referee& referee);

    u16 kind() const override { return m_kind; }
    const protocol::RoomInfo& room() const override { return info; }
    protocol::CMD_S_StatusDismissGame vote() const override { return {}; }
    const protocol::PerSeat<i32>& totals() const override { return m_totals; }
    bool isComputer(u16 chair) const override { return computers.at(chair); }
    Seconds computerPace() const override { return options.computerPace; }
    Seconds discardPause() const override { return options.discardPause; }
    Seconds winPause() const override { return options.winPause; }
    servers::Dealer& dealer() override { return m_dealer; }
    servers::TimerId after(Seconds delay, std::function<void()> call) override;
    void cancel(servers::TimerId id) override { timers.cancel(id); }
    void sendBytes(u16 chair, u16 sub, ByteView data) override;
    void beginRecording(i32) override { recording.clear(); }
    void recordBytes(u32 type, Bytes data) override { recording.push_back({type, std::move(data)}); }
    void finishHand(const protocol::PerSeat<i32>& scores, const servers::GameMessage& announcement) override;

    servers::RoomOptions options; ///< Only its pace counts.
    protocol::RoomInfo info;
    protocol::PerSeat<bool> computers{};
    servers::Timers timers;
    protocol::PerSeat<std::vector<servers::GameMessage>> sent; ///< To the computers' chairs too.
    std::vector<protocol::tagRecordItem> recording;            ///< The game's own items of the latest hand.
    std::vector<protocol::PerSeat<i32>> finishedHands;

private:
    u16 m_kind;
    servers::Dealer m_dealer;
    protocol::PerSeat<i32> m_totals{};
};

} // namespace test
