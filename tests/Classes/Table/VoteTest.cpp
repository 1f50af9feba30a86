/*
 * Checks the vote on dissolving a room. `request`, `agree` and `end` stand in for the server's
 * three messages, and the tests read the dialog's rows, buttons and countdown as well as the
 * answers sent back. The table opens the dialog on a request, marks each answer in it and closes
 * it on a result or when time runs out; the result then decides whether the player goes to the
 * lobby.
 */
#include "Classes/Table/DismissGameLayer.h"
#include "tests/Classes/Table/TableTest.h"

namespace test {
namespace {

using namespace protocol;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Vote : public TableTest {
protected:
    void request(u16 chair, i32 seconds) {
        receive(commands().dismissRequest, CMD_S_DismissRequest{chair, seconds});
    }
    void agree(u16 chair) { receive(commands().dismissAnswer, CMD_S_DismissAnswer{chair}); }

    void end(bool dissolved, u16 chair) {
        receive(commands().dismissResult, CMD_S_DismissResult{dissolved, chair, u"结果"});
        // Leaves the dialog a second to close before the test looks.
        advance(1);
    }

    bool isOpen() const { return shown<Table::DismissGameLayer>(); }
};

TEST_F(Vote, ListsTheOthersAndSendsTheAnswer) {
    sitDown(XZMJ::kTableOptions);
    // Comes before any request, so it must not count: chair 0 is still waiting below, while the
    // same answer from chair 2 after the request shows as agreed.
    agree(0);
    request(3, 180);
    agree(2);
    EXPECT_EQ(textOf("Text_Prompt"), "玩家【小白】申请解散房间，您是否同意？");
    EXPECT_EQ(textOf("Text_User1"), "【阿青】");
    EXPECT_EQ(textOf("Text_Status0"), "等待选择");
    EXPECT_EQ(textOf("Text_Status2"), "已同意");
    screenshot("vote");

    // The back key must not close the vote; the tap that follows needs the button still there.
    pressKey(engine::Key::Back);
    tap("Btn_Confirm");
    EXPECT_THAT(sent(kSubDismissAnswer), ElementsAre(Bytes{1}));
    EXPECT_FALSE(shown("Btn_Cancel"));
    // Answering removes the buttons, but the player's own row changes only when the server
    // confirms the answer.
    EXPECT_EQ(textOf("Text_Status1"), "等待选择");
    agree(kOwnChair);
    EXPECT_EQ(textOf("Text_Status1"), "已同意");
}

TEST_F(Vote, TheRequesterHasNoButtonsAndAnEmptyChairNoRow) {
    sitDown(DDH::kTableOptions, 0);
    tap("Btn_Dissolve");
    EXPECT_THAT(sent(kSubDismissRequest), ElementsAre(Bytes{}));
    request(kOwnChair, 60);
    EXPECT_THAT(textOf("Text_Prompt"), HasSubstr("您（阿青）"));
    EXPECT_FALSE(shown("Btn_Confirm"));
    // Rows are packed: without the empty chair 0 and the requester in chair 1, row 0 is chair 2
    // and row 1 is chair 3, which leaves no row 2.
    EXPECT_EQ(textOf("Text_User1"), "【小白】");
    EXPECT_FALSE(shown("Text_Status2"));
    screenshot("vote-own-request");
}

TEST_F(Vote, TheLandlordTableShowsFacesInPlaceOfNames) {
    sitDown(DDZ::kTableOptions);
    request(2, 180);
    agree(0);
    EXPECT_TRUE(shown("Sprite_user_1/Img_Head"));
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(*shown("Sprite_user_1/Img_Head")).pictureName(),
              "SharedRes/Img_Avatar.png")
        << "the face of a player whose picture has not come";
    EXPECT_FALSE(shown("Text_User0"));
    screenshot("vote-landlord");
    tap("Btn_Cancel");
    EXPECT_THAT(sent(kSubDismissAnswer), ElementsAre(Bytes{0}));

    // An answer from chair 3 runs into an assertion in `OnSubDismissAnswer`, which has to be
    // announced before the message arrives.
    const auto refused = expectAssertion("OnSubDismissAnswer");
    agree(3);
}

TEST_F(Vote, RunsOutAndThenBlocksNeitherTouchesNorTheNextRequest) {
    sitDown(TPSR::kTableOptions);
    request(0, 3);
    EXPECT_EQ(textOf("AtlasLabel_1"), "3");
    // A second request during a running vote is ignored: the countdown still reaches 0 after 3.5
    // seconds and doesn't start again from 99.
    request(2, 99);
    advance(3.5);
    EXPECT_EQ(textOf("AtlasLabel_1"), "0");
    advance(1);
    EXPECT_FALSE(isOpen());
    tap("Btn_Dissolve");
    EXPECT_EQ(sent(kSubDismissRequest).size(), 1U);

    // A negative time counts as 0, and the dialog goes away by itself about a second later.
    request(2, -5);
    EXPECT_EQ(textOf("AtlasLabel_1"), "0");
    EXPECT_EQ(table->getDialogCount(), 1);
    advance(1.1);
    EXPECT_FALSE(isOpen());
}

TEST_F(Vote, ASnapshotReplacesIt) {
    sitDown(TPTR::kTableOptions);
    request(0, 60);
    // Index 1 of `agreed` is the player's own chair, so the new dialog offers no buttons. The
    // count of one shows that it took the old one's place.
    table->pushDismissGameDialog(
        {.agreed = {false, true}, .running = true, .requester = 2, .secondsLeft = 42});
    EXPECT_EQ(table->getDialogCount(), 1);
    EXPECT_EQ(textOf("AtlasLabel_1"), "42");
    EXPECT_FALSE(shown("Btn_Confirm"));

    // With `running` left at its default the snapshot tells of no vote, which closes the dialog.
    table->pushDismissGameDialog({.agreed = {true, true}});
    EXPECT_FALSE(isOpen());
}

TEST_F(Vote, OnlyADissolveBeforeTheRoomsEndLeadsToTheLobby) {
    sitDown(XZMJ::kTableOptions);
    // First a vote that fails, then one that dissolves a room already over. Both show the result
    // and end the vote, but neither may navigate, as the empty list further down confirms.
    for (const bool roomEnded : {false, true}) {
        table->roomEnded = roomEnded;
        request(0, 60);
        end(roomEnded, kOwnChair);
        EXPECT_FALSE(isOpen());
        EXPECT_THAT(takeMessageBoxes(), ElementsAre("结果"));
        confirm();
    }
    EXPECT_EQ(table->votesEnded, 2);

    table->roomEnded = false;
    end(true, 0);
    EXPECT_THAT(takeMessageBoxes(), ElementsAre("结果"));
    EXPECT_THAT(navigation.went, IsEmpty());
    confirm();
    // Emptied while being read, so that the last check sees just its own navigation.
    EXPECT_THAT(std::exchange(navigation.went, {}), ElementsAre("lobby fade"));

    // When the result names the player's own chair, the lobby follows without a message box.
    end(true, kOwnChair);
    EXPECT_THAT(takeMessageBoxes(), IsEmpty());
    EXPECT_THAT(navigation.went, ElementsAre("lobby fade"));
}

} // namespace
} // namespace test
