#include "Classes/PlatForm/GameFrameEngine.h"
#include "engine/scene/Stage.h"
#include "protocol/Frame.h"
#include "protocol/landlord/Snapshots.h"
#include "tests/support/Hex.h"
#include "tests/support/LandlordCards.h"
#include "tests/support/hostile/HostileTest.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using namespace protocol;
using testing::Contains;
using testing::HasSubstr;

/// Messages that a game server had no cause to send, each of which the table has to refuse as a network
/// error while it goes on running.
class RefusedMessages : public HostileTest {
protected:
    void SetUp() override {
        servers->roomOptions().makeReferee = ::servers::makeReferee;
        ASSERT_NO_FATAL_FAILURE(enterLobby());
    }

    /// A new landlord table at which nobody sits yet: the servers fall silent once they have been asked for
    /// the room, and the creation is answered in their place.
    void openEmptyTable() {
        prepareRoom(1);
        ASSERT_NO_FATAL_FAILURE(tap("Button_JoinRoom"));
        advance(0.2);
        ASSERT_NO_FATAL_FAILURE(tap("CheckBox_game5"));
        beginAttack();
        wire.cutAt = TCP_Command{kMainUser, kSubCreateGameRoom};
        ASSERT_NO_FATAL_FAILURE(tap("Button_3"));
        ASSERT_TRUE(advanceUntil([this] { return wire.mode == Wiretap::Mode::Cut; }, kStall));
        say({kMainUser, kSubCreateResult}, encode(CreateResult{}));
        ASSERT_TRUE(
            advanceUntil([this] { return shown<CGameFrameEngine>() && !engine::stage().isChangingScene(); }));
        ASSERT_FALSE(shown<CGameFrameEngine>()->GetMeUserItem());
    }

    /// Speaks in the game server's place; the server itself is no longer heard.
    void say(TCP_Command command, const Bytes& body) {
        wire.send({settings().gamePort, command, body});
        catchUp();
        step();
    }

    /// Answers the message boxes until none is left, and returns their texts.
    std::vector<std::string> boxesShown() {
        std::vector<std::string> texts;
        for (int box = 0; box < 10 && !messageBoxText().empty(); ++box) {
            texts.push_back(confirmMessageBox());
            step();
        }
        return texts;
    }
};

/// A play snapshot whose every hand is face up, so that it suits whichever chair reads it.
Bytes playSnapshot() {
    DDZ::CMD_S_StatusPlay play{.landlord = 1, .currentChair = 1};
    for (u16 chair = 0; chair < DDZ::kSeatCount; ++chair) {
        for (std::size_t card = 0; card < DDZ::kDealtCards; ++card) {
            play.hands[chair].push_back(static_cast<DDZ::Card>(0x01 + card % 13 + 0x10 * chair));
        }
    }
    play.backCards = {0x4E, 0x4F, 0x31};
    play.hands[1].append(play.backCards);
    play.room = {.number = 123456, .handsPerRound = 6, .totalHands = 6};
    return encode(play, DDZ::kLimits);
}

TEST_F(RefusedMessages, ALandlordSnapshotForASeatThatIsNotThere) {
    ASSERT_NO_FATAL_FAILURE(openEmptyTable());
    say({kMainFrame, kSubGameStatus}, hex("67 00"));
    say({kMainGame, DDZ::CMD_S_PassCard::kSub}, hex("00 01 00 00 00"));
    say({kMainGame, DDZ::CMD_S_BankerInfo::kSub}, hex("01 00 01 00 00*9 01"));
    say({kMainFrame, kSubGameScene}, playSnapshot());
    EXPECT_THAT(boxesShown(), Contains(HasSubstr("main = 100, sub = 101")));
}

} // namespace
} // namespace test
