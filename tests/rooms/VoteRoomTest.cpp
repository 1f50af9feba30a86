/*
 * Starts a vote to dissolve a room and measures frame by frame how long each count of agreed
 * answers stays on the screen, until the dialog is gone.
 */
#include "Classes/PlatForm/VolumeDialog.h"
#include "Classes/Table/DismissGameLayer.h"
#include "core/ui/QDDictionary.h"
#include "tests/support/rooms/MahjongRoom.h"

namespace test {
namespace {

using namespace protocol::mahjong;

class VoteAmongComputers : public MahjongRoom {};

TEST_F(VoteAmongComputers, ShowsEachAnswerBeforeTheRoomEnds) {
    const Seconds gap = servers->roomOptions().voteAnswerGap;
    ASSERT_NO_FATAL_FAILURE(enterLobby());
    ASSERT_NO_FATAL_FAILURE(openRoom(kDDH.kind, 1));
    ASSERT_NO_FATAL_FAILURE(playUntil([&] { return state().phase == Phase::Play; }));
    tap("Btn_Set");
    tap(*shown<VolumeDialog>()->find("Btn_Dissolve"));

    // How many rows read as agreed, and for how long each count was on the screen.
    const std::string agreed = lookUp("@dismissaction1");
    const auto agreedRows = [&] {
        const auto* const dialog = shown<Table::DismissGameLayer>();
        int count = 0;
        for (int row = 0; dialog && row < 3; ++row) {
            count += textOf(fmt::format("Text_Status{}", row)) == agreed ? 1 : 0;
        }
        // -1 means that there is no dialog, which must not be taken for a vote that nobody has
        // agreed to yet.
        return dialog ? count : -1;
    };
    ASSERT_TRUE(advanceUntil([&] { return agreedRows() == 0; }));
    // The count of 0 is already on the screen here, so its entry exists before the first frame is
    // measured.
    std::vector<std::pair<int, Seconds>> shownFor{{0, 0}};
    constexpr int kMostFrames = 400;
    for (int frame = 0; frame < kMostFrames && agreedRows() >= 0; ++frame) {
        step();
        if (const int count = agreedRows(); count == shownFor.back().first) {
            shownFor.back().second += kFrame;
        } else if (count >= 0) {
            shownFor.emplace_back(count, 0);
        }
    }
    ASSERT_EQ(agreedRows(), -1) << "the vote never ended";
    // The counts 0, 1, 2 and 3, each once: two answers shown in the same frame would skip a count
    // and leave fewer entries.
    ASSERT_EQ(shownFor.size(), 4U);
    for (int count = 0; count < 4; ++count) {
        SCOPED_TRACE(fmt::format("{} agreed", count));
        EXPECT_EQ(shownFor[count].first, count);
        // Half the gap leaves room for frames lost at either end of a count.
        EXPECT_GT(shownFor[count].second, gap / 2);
    }
}

} // namespace
} // namespace test
