#pragma once

#include "servers/landlord/LandlordReferee.h"
#include "tests/support/rooms/RoomTest.h"

#include <random>

namespace test {

/// A scripted landlord player, who touches what is visible and compares the screen with the server.
class LandlordRoom : public virtual RoomTest {
public:
    /// The server's side of the table. It outlives the room, which closes with its last play.
    struct Truth {
        ::servers::landlord::Hand hand;
        DDZ::PerChair<DDZ::CardList> cards;
        protocol::PerSeat<i32> totals{};
        protocol::RoomInfo room;
    };

protected:
    /// From the lobby through a whole room and back. `callingMode` is the caption of that option.
    void playRoom(u32 seed, const std::string& callingMode);
    void watchLastHand();

private:
    u16 viewOf(u16 chair) const;
    bool isShown(std::string_view name, u16 index) const;
    int numberOn(std::string_view name, u16 index) const;
    DDZ::CardList cardsOn(std::string_view name, u16 view) const;

    /// Brings the client up to date and compares its screen with the server's table.
    void look();
    void expectTheHand();
    void expectTheStakes();
    void expectTheResult();
    std::string moment() const;

    /// Once for each kind of moment; but not in the last hand, whose end would close the room.
    bool wanderOff();

    /// False when nothing is asked of the player.
    bool move();
    void play();

    /// Selects the cards with one drag for each run of neighbours.
    void sweep(const DDZ::CardList& wanted);

    Truth m_truth;
    u16 m_chair = protocol::kNoChair;
    std::mt19937 m_random;
    std::set<std::string> m_trips;
};

} // namespace test
