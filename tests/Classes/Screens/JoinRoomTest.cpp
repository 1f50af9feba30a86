/*
 * Checks the ways into a room that another player has opened: the keypad's buttons, the keyboard,
 * a call that fills the keypad in, and an invitation link. The fixture's peer opens the room while
 * the fixture is built, so its number is known before the client starts. Tests that end in a seat
 * compare the client's room with the one where the servers place the owner. Refusals are read from
 * the message box.
 */
#include "Classes/DeepLinker/QDDeepLinker.h"
#include "Classes/Screens/JoinGameLayer.h"
#include "tests/Classes/Screens/ScreensTest.h"
#include "tests/support/servers/Peer.h"

#include <thread>

namespace {

using namespace protocol;

constexpr auto kKeypadButton = "Button_CreateRoom";

class JoinRoom : public test::ScreensTest {
protected:
    void expectSeatedWithTheOwner() {
        // A failed ASSERT leaves only this helper, so the calling test would go on; the box's text
        // tells why no seat was given.
        ASSERT_TRUE(getsSeated()) << messageBoxText();
        EXPECT_EQ(room(), servers->rooms().placeOf(owner.user().userId).value().room);
    }

    /// The digits on the keypad's display, read from the names of their pictures.
    std::string display() const {
        std::string digits;
        for (int slot = 1; slot <= 6; ++slot) {
            if (const auto* const digit =
                    dynamic_cast<engine::Sprite*>(shown(fmt::format("number_{}", slot)))) {
                // The digit is the character before the last dot, so a name ending in "7.png" adds
                // 7. Slots that show no sprite add nothing.
                digits += digit->pictureName().at(digit->pictureName().rfind('.') - 1);
            }
        }
        return digits;
    }

    // Buttons 1 to 9 type their digit, 10 types 0, 11 deletes the last digit and 12 clears the
    // display.
    void pressKeys(std::initializer_list<int> keys) {
        for (const int key : keys) {
            tap(fmt::format("Button_{}", key));
        }
    }

    // Has to stand before number, whose initializer uses it: members are initialized in the order
    // of their declaration.
    test::Peer owner{*servers, u"房主"};
    u32 number = owner.createRoom(kKindLandlord);
};

TEST_F(JoinRoom, TheKeysEditTheNumberAndATouchOutsideCloses) {
    enterLobby();
    tap(kKeypadButton);
    // The first 11 meets an empty display and does nothing. Then 1, 2 gives 12, 11 leaves 1, and
    // 3, 10, 9 make it 1309.
    pressKeys({11, 1, 2, 11, 3, 10, 9});
    EXPECT_EQ(display(), "1309");
    screenshot("keypad");
    pressKeys({12, 8});
    EXPECT_EQ(display(), "8");

    // A touch on the display lies inside the keypad and must leave it open.
    tap("number_1");
    ASSERT_TRUE(shown<JoinGameLayer>());
    tapAt({100, 360});
    EXPECT_FALSE(shown<JoinGameLayer>());
}

TEST_F(JoinRoom, TheNumberKeysTypeAndTheBackspaceDeletes) {
    enterLobby();
    tap(kKeypadButton);
    for (const engine::Key key : {engine::Key::Digit1, engine::Key::Digit2, engine::Key::Backspace,
                                  engine::Key::Digit3, engine::Key::Digit0, engine::Key::Enter}) {
        pressKey(key);
    }
    EXPECT_EQ(display(), "130");
    pressKey(engine::Key::Backspace);
    pressKey(engine::Key::Backspace);
    pressKey(engine::Key::Backspace);
    // The fourth backspace for three digits falls on an empty display.
    pressKey(engine::Key::Backspace);
    EXPECT_EQ(display(), "");

    // Padding keeps leading zeros, so 42 would be typed as 000042. The sixth digit sends the
    // request, with no Enter.
    for (const char digit : fmt::format("{:06}", number)) {
        pressKey(static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (digit - '0')));
    }
    expectSeatedWithTheOwner();
}

TEST_F(JoinRoom, TheSixthDigitSeatsThePlayer) {
    enterLobby();
    typeRoomNumber(number);
    expectSeatedWithTheOwner();
}

TEST_F(JoinRoom, AFilledInKeypadJoinsByItself) {
    enterLobby();
    tap(kKeypadButton);
    // Each call replaces the digits before it and skips other characters, so "12x456" leaves five
    // and the keypad stays open. Six zeros fill the display, but the empty message box at the end
    // shows that no refusal came of them.
    for (const auto& [noRoom, shows] : std::vector<std::pair<const char*, const char*>>{
             {"12x456", "12456"}, {"12345", "12345"}, {"000000", "000000"}, {"x", ""}}) {
        shown<JoinGameLayer>()->JoinRoom(noRoom);
        EXPECT_EQ(display(), shows) << noRoom;
    }
    EXPECT_FALSE(shown("number_3"));
    shown<JoinGameLayer>()->JoinRoom(std::to_string(number));
    expectSeatedWithTheOwner();
    EXPECT_EQ(messageBoxText(), "");
}

TEST_F(JoinRoom, AWrongNumberIsRefusedAndCanBeCorrected) {
    enterLobby();
    // Flipping the lowest bit gives a neighbouring number that is sure to differ: 123456 becomes
    // 123457 and the reverse.
    typeRoomNumber(number ^ 1);
    settle();
    screenshot("wrong_room");
    EXPECT_EQ(confirmMessageBox(), "房间不存在，请核对房间号。");
    EXPECT_EQ(display(), "");

    for (const char digit : fmt::format("{:06}", number)) {
        pressKeys({digit == '0' ? 10 : digit - '0'});
    }
    expectSeatedWithTheOwner();
}

TEST_F(JoinRoom, AFullRoomIsRefused) {
    // The owner and these two fill the room, so the client comes as the fourth.
    test::Peer second(*servers, u"老二");
    test::Peer third(*servers, u"老三");
    second.join(number);
    third.join(number);

    enterLobby();
    typeRoomNumber(number);
    EXPECT_EQ(confirmMessageBox(), lookUp("@roomfull1"));
    EXPECT_FALSE(room());
    EXPECT_TRUE(shown<JoinGameLayer>());
}

TEST_F(JoinRoom, ClosingTheKeypadGivesTheJoinUp) {
    enterLobby();
    typeRoomNumber(number);
    // The key has to come while the join is under way, after the room's address is awaited and
    // before a seat is taken.
    awaitRoomAddress();
    pressKey(engine::Key::Back);
    EXPECT_EQ(confirmMessageBox(), lookUp("@gameisfinish"));
    EXPECT_FALSE(room());
}

TEST_F(JoinRoom, ALinkFromAnotherThreadWaitsForTheLobby) {
    // Joining the thread first makes sure that the invitation is stored before the client
    // launches.
    std::thread([this] { desktop::Host::openInvitation(std::to_string(number)); }).join();
    launch();
    settle();
    tap("Login_Button_LogonWx");
    expectSeatedWithTheOwner();
    EXPECT_FALSE(QDDeepLinker::GetInstance()->IsDeepLinker());
}

TEST_F(JoinRoom, ALinkOpenedOverTheKeypadJoinsOnReturning) {
    enterLobby();
    advance(1);
    tap(kKeypadButton);
    // The link arrives in the background with the keypad still open, and is acted on only after
    // the return.
    enterBackground();
    desktop::Host::openInvitation(std::to_string(number));
    enterForeground();
    expectSeatedWithTheOwner();
    EXPECT_EQ(messageBoxText(), "");
}

TEST_F(JoinRoom, ALinkToAMissingRoomIsRefusedOnce) {
    desktop::Host::openInvitation(std::to_string(number ^ 1));
    enterLobby();
    EXPECT_EQ(confirmMessageBox(), "房间不存在，请核对房间号。");
    // The refused link is used up, so it cannot bring the same message again.
    EXPECT_FALSE(QDDeepLinker::GetInstance()->IsDeepLinker());
}

TEST_F(JoinRoom, ALinkWithoutANumberAsksForNothing) {
    desktop::Host::openInvitation("room");
    enterLobby();
    advance(2);
    EXPECT_EQ(messageBoxText(), "");
    // The link stays pending, yet it neither shows a message nor stands in the way of a number
    // typed by hand.
    EXPECT_TRUE(QDDeepLinker::GetInstance()->IsDeepLinker());

    typeRoomNumber(number);
    expectSeatedWithTheOwner();
}

} // namespace
