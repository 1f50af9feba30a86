#include "core/message/QDNotificationCenter.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ListView.h"
#include "protocol/GameKinds.h"
#include "tests/support/GameNames.h"
#include "tests/support/rooms/LandlordRoom.h"
#include "tests/support/rooms/MahjongRoom.h"

namespace test {
namespace {

using Census = std::map<std::string, std::size_t>;

Census takeCensus() {
    return {{"nodes", engine::Node::liveCount()},
            {"textures", engine::Texture::liveCount()},
            {"observers", QDNotificationCenter::GetInstance()->observerCount()},
            {"timers", engine::scheduler().timerCount()}};
}

class FiftyRooms : public MahjongRoom, public LandlordRoom {
protected:
    /// From the lobby through a room, with its chat and its results, and back.
    void visit(u16 kind, u32 seed) {
        m_hasChatted = false;
        if (kind == protocol::kKindLandlord) {
            const auto mahjongReferee = servers->roomOptions().makeReferee;
            playRoom(seed, "叫地主");
            servers->roomOptions().makeReferee = mahjongReferee;
        } else {
            ASSERT_NO_FATAL_FAILURE(openRoom(kind, seed));
            playToTheLobby();
        }
        ASSERT_TRUE(m_hasChatted);
    }

    /// As soon as the table takes touches, the room is cut short and the player says something.
    void step(Seconds elapsed = kFrame) override {
        ClientTest::step(elapsed);
        if (!m_hasChatted && !engine::stage().isChangingScene() && shown("Btn_IM")) {
            m_hasChatted = true;
            // The lobby offers no room of a single hand.
            const_cast<protocol::RoomInfo&>(room()->room()).totalHands = 1;
            tap("Btn_IM");
            ASSERT_TRUE(shown<engine::ListView>());
            tap(*shown<engine::ListView>()->rows().front());
        }
    }

private:
    bool m_hasChatted = false;
};

TEST_F(FiftyRooms, LeaveNoMoreAliveThanOneRoomOfEachGame) {
    constexpr u32 kRooms = 50;
    ASSERT_NO_FATAL_FAILURE(enterLobby());

    // A game's first room fills caches that stay.
    Census limit;
    for (u32 number = 0; number < kRooms; ++number) {
        const u16 kind = protocol::kGameKinds[number % protocol::kGameKinds.size()];
        SCOPED_TRACE(fmt::format("room {}, of {} dealt from seed {}", number + 1, gameName(kind), number));
        ASSERT_NO_FATAL_FAILURE(visit(kind, number));
        for (const auto& [what, alive] : takeCensus()) {
            if (number < protocol::kGameKinds.size()) {
                limit[what] = std::max(limit[what], alive);
            }
            EXPECT_LE(alive, limit[what]) << what;
        }
    }
}

} // namespace
} // namespace test
