/*
 * Plays whole rooms from the lobby to their end, once for each calling mode and seed, and then
 * watches the replay of the last hand.
 */
#include "tests/support/rooms/LandlordRoom.h"

#include "tests/support/Seeds.h"

namespace test {
namespace {

/// The parameter is the caption of the calling mode.
class WholeLandlordRoom : public LandlordRoom, public testing::WithParamInterface<const char*> {};

TEST_P(WholeLandlordRoom, IsPlayedToItsEndAndPlayedBack) {
    ASSERT_NO_FATAL_FAILURE(enterLobby());
    for (const u32 seed : seeds(3)) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        playRoom(seed, GetParam());
        // Unlike ASSERT_NO_FATAL_FAILURE this also stops at an EXPECT that failed.
        ASSERT_FALSE(HasFailure());
        ASSERT_NO_FATAL_FAILURE(watchLastHand());
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, WholeLandlordRoom, testing::Values("叫地主", "叫分"),
                         [](const auto& row) { return row.index == 0 ? "CallLandlord" : "CallScore"; });

} // namespace
} // namespace test
