/*
 * Plays a whole game with one message per hand, and seats three players at it for the room tests.
 * A hand opens with deal(), which sets m_playing; the first claim clears it, scores the hand and
 * passes the result to the TableHost, through which the sending, timing and recording go. The
 * fixture's options put this referee in the rooms. Its startHand() readies all three players, so
 * seatAll() has to come first.
 */
#pragma once

#include "tests/support/servers/Peer.h"

#include <gmock/gmock.h>

namespace test {

/// The smallest game that exercises a room: whoever claims first takes 10 points from each of the others.
class CoinToss : public servers::Referee {
public:
    static constexpr u16 kClaim = 1;
    static constexpr u8 kPlaying = 100;
    static constexpr u32 kClaimItem = 9;
    static constexpr Seconds kReminderDelay = 1;

    static constexpr TCP_Command kDeal{protocol::kMainGame, 100};
    static constexpr TCP_Command kReminder{protocol::kMainGame, 101};
    static constexpr TCP_Command kHandEnd{protocol::kMainGame, 102};
    static constexpr TCP_Command kRoomEnd{protocol::kMainGame, 103};
    static constexpr TCP_Command kVoteResult{protocol::kMainGame, 110};
    static constexpr TCP_Command kVoteRequest{protocol::kMainGame, 111};
    static constexpr TCP_Command kVoteAnswer{protocol::kMainGame, 112};
    static constexpr TCP_Command kNetCheck{protocol::kMainGame, 113};
    static constexpr TCP_Command kChat{protocol::kMainGame, 114};

    /// Servers that play it under every kind, in rooms of two hands for three cards.
    static servers::Options options() {
        servers::Options options = TestServers::defaults();
        options.rooms.prices = {{2, 3}};
        options.rooms.makeReferee = [](servers::TableHost& host) { return std::make_unique<CoinToss>(host); };
        return options;
    }

    explicit CoinToss(servers::TableHost& host) : m_host(host) {}

    /// Its texts are written as the kind's own game writes them.
    protocol::TableCommands commands() const override {
        // The values are matched by position, so their order must follow TableCommands. The last
        // is true under the landlord kind alone.
        return {kVoteResult.wSubCmdID, kVoteRequest.wSubCmdID, kVoteAnswer.wSubCmdID,
                kNetCheck.wSubCmdID,   kChat.wSubCmdID,        m_host.kind() == protocol::kKindLandlord};
    }

    void deal() override {
        m_playing = true;
        m_host.beginRecording(m_host.room().handsPlayed());
        m_host.broadcast(kDeal.wSubCmdID, m_host.room());
        // Nothing here calls the reminder off when a claim comes first. The callback holds this,
        // so it must not run once the referee is gone.
        m_host.after(kReminderDelay, [this] { m_host.broadcast(kReminder.wSubCmdID, true); });
    }

    Verdict onMessage(u16 chair, u16 sub, ByteView) override {
        if (sub != kClaim) {
            return Verdict::Ignored;
        }
        // Reads and clears the flag in one step, so a second claim, or one before the deal, is
        // refused and a hand finishes only once.
        if (!std::exchange(m_playing, false)) {
            return Verdict::Refused;
        }
        protocol::PerSeat<i32> scores{};
        // Seats beyond the table's chairs stay at 0. With three chairs the scores start as -10
        // each and the claimer's becomes 10 * 2 = 20, so the hand sums to zero.
        std::fill_n(scores.begin(), m_host.limits().chairs, -10);
        scores[chair] = 10 * (m_host.limits().chairs - 1);
        m_host.record(kClaimItem, chair);
        m_host.finishHand(scores, {kHandEnd.wSubCmdID, protocol::encode(m_host.isLastHand())});
        return Verdict::Accepted;
    }

    Snapshot snapshot(u16) const override {
        // The chair plays no part: each seat is shown the same state, kPlaying while a claim is
        // open and 0 otherwise.
        return {m_playing ? kPlaying : u8{0}, protocol::encode(m_host.room())};
    }

    servers::GameMessage roomEnd(bool showNow) const override {
        return {kRoomEnd.wSubCmdID, protocol::encode(showNow)};
    }

private:
    servers::TableHost& m_host;
    bool m_playing = false;
};

/// Three players, of whom Ann has opened a three-seat room.
class ThreePlayers : public testing::Test {
protected:
    static constexpr u16 kKind = protocol::kKindLandlord;

    explicit ThreePlayers(servers::Options options = CoinToss::options()) : servers(std::move(options)) {}

    void seatAll() {
        bob.join(number);
        cat.join(number);
    }

    void startHand() {
        for (Peer* peer : {&ann, &bob, &cat}) {
            peer->ready();
        }
        servers.run(servers::Room::kPauseBetweenHands);
        for (Peer* peer : {&ann, &bob, &cat}) {
            peer->link().awaitBytes(CoinToss::kDeal, "the deal");
            peer->link().drain();
        }
    }

    void playHand(Peer& winner) {
        startHand();
        winner.play(CoinToss::kClaim);
    }

    // The order of these members matters: the peers are built on servers, and number comes from a
    // request that ann makes.
    TestServers servers;
    Peer ann{servers, u"Ann"};
    Peer bob{servers, u"Bob"};
    Peer cat{servers, u"Cat"};
    u32 number = ann.createRoom(kKind, 2, 0x42);
};

} // namespace test
