/*
 * Builds recordings in memory and plays them back in the real client, as the player on chair 2
 * sees them. start loads a recording through ParserRecord, opens the playback from the lobby and
 * stops shortly after the landlord is known. From then on one item is played a second, so a test
 * advances by whole seconds and checks the screen between two items. Chair 0 is seat 0 here, chair
 * 1 is seat 2 and the viewer is seat 1.
 */
#include "Classes/GameDDZ/DDZGameRecord.h"
#include "Classes/Record/ParserRecord.h"
#include "Classes/Screens/HallSence.h"
#include "engine/scene/Input.h"
#include "protocol/landlord/RecordItems.h"
#include "rules/GameDDZ/DDZGameLogic.h"
#include "tests/support/Hex.h"
#include "tests/support/LandlordCards.h"
#include "tests/support/client/ClientTest.h"

namespace DDZ {
namespace {

using protocol::tagRecordItem;
using test::cards;

tagRecordItem item(u32 type, const auto& content) {
    return {type, protocol::encode(content, kLimits)};
}

/// Seen from chair 2, so chair 0 is on the right.
class LandlordPlayback : public test::ClientTest {
protected:
    /// Plays up to the landlord's item, which names chair 0; `rest` follows one item a second.
    void start(const std::vector<tagRecordItem>& rest) {
        ASSERT_NO_FATAL_FAILURE(enterLobby());
        const protocol::tagInitUser players{.scores = {6, -3, -3},
                                            .nicknames = {u"东风破", u"小白", u"阿青"}};
        // The order matters: version, game and players come first, then the deal, then the
        // landlord, and each later item changes a table that these have set up.
        protocol::Recording recording{{
            item(protocol::enRecord_version, protocol::kRecordingVersion),
            item(protocol::enRecord_init_game, protocol::tagInitGame{protocol::kKindLandlord, 123456, 0, 2}),
            {protocol::enRecord_init_user, protocol::encodeInitUser(players, protocol::kKindLandlord)},
            item(enRecord_game_start_dispath_card,
                 tagRecordDeal{
                     {cards("33334444555566667"), cards("77788889999TTTTJJ"), cards("JJQQQQKKKKAAAA222")}}),
            item(enRecord_game_banker_info, tagRecordBankerInfo{0, cards("2bB"), 3}),
        }};
        recording.items.insert(recording.items.end(), rest.begin(), rest.end());
        const Bytes blob = protocol::encode(recording);
        ASSERT_TRUE(ParserRecord::GetInstance()->LoadRecord(std::string(blob.begin(), blob.end())));
        // The argument is the chair from which the recording is watched.
        ASSERT_TRUE(ParserRecord::GetInstance()->InitRecordGame(2));
        shown<CHallSence>()->pushDialog(Navigation::Get().CreatePlayback(protocol::kKindLandlord));
        advance(0.5);
        tap("Button_2");
        ASSERT_TRUE(advanceUntil([this] { return shown("landlord2_0"); }));
        // Half a second past the landlord's item puts the checks of a test midway between two
        // items, where small shifts in time do no harm.
        advance(0.5);
    }

    std::string valuesOn(std::string_view name) const {
        return test::values(CardList(dynamic_cast<CCardControl&>(*shown(name)).GetCardData()));
    }
};

TEST_F(LandlordPlayback, ShowsEveryHandAndEachMoveOfATrick) {
    start({item(enRecord_out_card, tagRecordOutCard{0, 2, 1, cards("3333")}),
           item(enRecord_user_pass, tagRecordPass{1}),
           {enRecord_new_turn, {}},
           item(enRecord_out_card, tagRecordOutCard{1, 2, 0, cards("A")})});
    EXPECT_EQ(textOf("Text_Name0"), "东风破");
    // All hands are open in a playback, and the landlord's 17 cards already include the three back
    // cards.
    EXPECT_EQ(valuesOn("Hand0"), "Bb276666555544443333");
    EXPECT_EQ(valuesOn("BackCards"), "Bb2");
    EXPECT_FALSE(shown("Button_GN") || shown("Btn_IM") || shown("Image_cardbg0"));
    const engine::Vec2 pause = shown("Button_3")->screenBox().center();
    engine::input().touchDown(pause);
    EXPECT_FLOAT_EQ(shown("Button_3")->scale(), 1.3f) << "while it is pressed";
    // Cancelling lets go without a tap, so the playback is not paused and the waits below still
    // count items.
    engine::input().cancelTouch();
    EXPECT_FLOAT_EQ(shown("Button_3")->scale(), 1.5f);

    // Two items have been played by now, the four threes and the pass of chair 1. The third second
    // brings the new turn, which clears both.
    advance(2);
    screenshot("landlord-playback");
    EXPECT_EQ(valuesOn("Hand0"), "Bb27666655554444");
    EXPECT_EQ(valuesOn("Played0"), "3333");
    EXPECT_EQ(textOf("Text_zha0"), "1");
    EXPECT_TRUE(shown("Img_Box2"));
    advance(1);
    EXPECT_FALSE(shown("Played0") || shown("Img_Box2"));
    advance(1);
    // Chair 1 was dealt sevens to jacks, so the ace is not among its cards. Unlike at a live
    // table, the play is not refused, and the row ends up empty.
    EXPECT_EQ(valuesOn("Hand2"), "") << "it did not hold that card";
}

TEST_F(LandlordPlayback, SkipsBadItemsAndGoesOn) {
    // The first six items must each be skipped and the last one played. The first names a landlord
    // again with a multiple of 1, and Text_difen still reads 3 afterwards, so it was not applied
    // even in part.
    start({item(enRecord_game_banker_info, tagRecordBankerInfo{0, cards("2bB"), 1}),
           {enRecord_user_pass, test::hex("03 00")},
           {enRecord_out_card, test::hex("00 00 15 00 01 00 00 00 33*20")},
           {enRecord_out_card, test::hex("00 00 01 00 01 00 00 00 7f 00*19")},
           {enRecord_game_start_dispath_card, test::hex("00 00 33")},
           {77, {}},
           {enRecord_user_pass, test::hex("02 00 ff")}});
    // Both guards are set up before time moves on, as the assertions are raised while the items
    // are played.
    const auto skipped = test::expectAssertion("DoParser");
    const auto misfit = test::expectAssertion("Read");
    // Seven items at one a second fit into eight seconds.
    advance(8);
    EXPECT_EQ(skipped.count(), 6);
    EXPECT_EQ(valuesOn("Hand0"), "Bb276666555544443333");
    EXPECT_EQ(textOf("Text_difen"), "3");
    EXPECT_TRUE(shown("Img_Box1")) << "an item that is too long still counts";
}

TEST_F(LandlordPlayback, EndsWithItsSceneAndGivesTheLobbyBack) {
    start({item(enRecord_user_pass, tagRecordPass{1})});
    // One item is still to come when the scene goes. Nothing may play it afterwards, so after
    // three seconds the parser has not finished.
    shown<CDDZGameRecord>()->removeFromParent();
    advance(3);
    EXPECT_FALSE(ParserRecord::GetInstance()->IsFinished());
    EXPECT_EQ(SenceManager::GetInstance()->GetCurrentSence(), SenceStatus::Hall);
}

} // namespace
} // namespace DDZ
