/*
 * Checks voice messages from the held talk button to the clip heard at a seat. The helpers work
 * the button by touch and let time pass; the fake phone writes the recording, reports its end and
 * lists the clips it was asked to play. A clip keeps playing until `endClip`, so the tests decide
 * when the queue moves on. Paused background music serves as the sign that recording or playing is
 * still going on.
 */
#include "Classes/PlatForm/SpeekLayer.h"
#include "Classes/ThirdParty/platform/Android/JavaLayer.h"
#include "core/ui/QDDictionary.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Input.h"
#include "engine/storage/Files.h"
#include "tests/Classes/Table/TableTest.h"
#include "tests/support/Hex.h"

namespace test {
namespace {

using namespace protocol;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

class Voice : public TableTest {
protected:
    engine::Vec2 button() const { return table->find("Btn_Chat")->position(); }

    void press(Seconds duration) {
        engine::input().touchDown(button());
        advance(duration);
    }

    /// To that far above the button's edge.
    void slide(float distance) {
        // Measured from the button's top edge: 40 above it still sends the clip, 60 cancels it.
        engine::input().touchMove(table->find("Btn_Chat")->screenBox().at(engine::anchor::kTop) +
                                  engine::Vec2{0, distance});
    }

    void release() {
        // The finger lifts over the button wherever `slide` had taken it, so a cancel must have
        // been remembered from the movement. The short wait lets the layer finish.
        engine::input().touchUp(button());
        advance(0.2);
    }

    void talk(Seconds duration) {
        press(duration);
        release();
    }

    void endClip(bool failed = false) {
        phone.endClip(failed);
        // Gives the queue time to start the next clip, which plain `phone.endClip` doesn't.
        advance(0.2);
    }

    void expectNothingCameOfIt() {
        EXPECT_THAT(sent(kSubUserChat), IsEmpty());
        // `played` gathers clips over the whole test, so a test that has heard one must clear it
        // before calling this.
        EXPECT_THAT(phone.played, IsEmpty());
        EXPECT_FALSE(musicPaused());
    }

    static bool musicPaused() { return engine::audio().isMusicPaused(); }
};

TEST_F(Voice, AClipIsSentAndHeardOnceAtTheOwnSeat) {
    sitDown(XZMJ::kTableOptions);
    press(2.6);
    EXPECT_TRUE(musicPaused());
    EXPECT_TRUE(shown("speekframe4"));
    EXPECT_FALSE(shown("speekframe5"));
    screenshot("voice-speaking");
    slide(40);
    release();
    EXPECT_FALSE(shown<SpeekLayer>());
    // The last three bytes are the phone's default microphone content.
    const Bytes message = hex("04 01 00 00 00 00 00 01 02 03");
    EXPECT_THAT(sent(kSubUserChat), ElementsAre(message));
    EXPECT_TRUE(shown("VoiceMark2"));
    EXPECT_TRUE(musicPaused());

    // The server returns the clip to its speaker too. If that copy were queued, one `endClip`
    // would not be enough to free the music.
    receiveBytes(commands().userChat, message);
    endClip();
    EXPECT_THAT(phone.played, SizeIs(1));
    EXPECT_FALSE(shown("Bubble2"));
    EXPECT_FALSE(musicPaused());
}

TEST_F(Voice, AShortOrCancelledRecordingIsDropped) {
    sitDown(XZMJ::kTableOptions);
    talk(0.9);
    EXPECT_TRUE(shown("Node_Waring/Text_1"));
    screenshot("voice-too-short");
    advance(0.9);
    EXPECT_FALSE(shown<SpeekLayer>());
    expectNothingCameOfIt();

    // Going back to the edge doesn't undo a cancel. The second round holds the button for 14
    // seconds in all, past the ten-second limit, which must not send a cancelled clip either.
    for (const Seconds afterwards : {1, 12}) {
        press(2);
        slide(60);
        slide(0);
        EXPECT_TRUE(shown("Node_tip"));
        screenshot("voice-cancelled");
        advance(afterwards);
        release();
        EXPECT_FALSE(shown<SpeekLayer>());
        expectNothingCameOfIt();
    }
    // One stop for the short recording and one for each cancelled one, even where the limit passed
    // meanwhile.
    EXPECT_EQ(phone.stops, 3);
}

TEST_F(Voice, TenSecondsStopAndSendOnceWhateverBecameOfTheClipBefore) {
    sitDown(DDZ::kTableOptions);
    // Too short, so its warning is still up when the next press begins; the closing of that
    // warning must not take the new recording with it.
    talk(0.3);
    press(9.9);
    EXPECT_TRUE(shown("Node_Speek"));
    EXPECT_THAT(sent(kSubUserChat), IsEmpty());
    // Takes the press from 9.9 to 10.1 seconds, over the limit, with the finger still down.
    // Lifting it later must neither stop nor send a second time.
    advance(0.2);
    EXPECT_TRUE(shown("Node_Waring/Text_2"));
    screenshot("voice-too-long");
    EXPECT_THAT(sent(kSubUserChat), SizeIs(1));
    advance(3);
    EXPECT_FALSE(shown<SpeekLayer>());
    slide(10);
    release();
    EXPECT_THAT(sent(kSubUserChat), IsEmpty());
    EXPECT_EQ(phone.stops, 2);

    talk(1.2);
    EXPECT_THAT(sent(kSubUserChat), SizeIs(1));
}

TEST_F(Voice, AFailedOrOversizedRecordingSendsAndPlaysNothing) {
    sitDown(XZMJ::kTableOptions);
    // A clip of exactly the maximum size still goes out; one byte more, further down, doesn't.
    phone.microphone = Bytes(kMaxVoiceClip, 7);
    talk(1.2);
    ASSERT_THAT(sent(kSubUserChat), ElementsAre(SizeIs(13006)));
    endClip();
    phone.played.clear();

    // In turn no file written, an empty file and one byte too many. Each talk lasts 1.2 seconds,
    // so it isn't dropped for being too short.
    for (const auto& recorded : {std::optional<Bytes>(), {Bytes()}, {Bytes(kMaxVoiceClip + 1)}}) {
        phone.microphone = recorded;
        talk(1.2);
        expectNothingCameOfIt();
    }

    EXPECT_THAT(takeMessageBoxes(), IsEmpty());

    phone.microphone = Bytes{1};
    press(1.2);
    // The failure arrives in the middle of a press. The layer stays until the finger lifts, and
    // nothing is sent although the phone still writes a byte to the file.
    Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventRecordFailed("unplugged");
    step();
    EXPECT_TRUE(shown<SpeekLayer>());
    EXPECT_THAT(takeMessageBoxes(), ElementsAre(lookUp("@recordfailed")));
    release();
    EXPECT_FALSE(shown<SpeekLayer>());
    expectNothingCameOfIt();

    phone.startsRecording = false;
    press(0.1);
    EXPECT_TRUE(shown<SpeekLayer>());
    EXPECT_THAT(takeMessageBoxes(), ElementsAre(lookUp("@recordfailed")));
    release();
    EXPECT_FALSE(shown<SpeekLayer>());
    expectNothingCameOfIt();

    phone.startsRecording = true;
    talk(1.2);
    EXPECT_THAT(sent(kSubUserChat), SizeIs(1));
}

TEST_F(Voice, ClipsPlayInTheirOrderEachFromItsOwnFile) {
    sitDown(XZMJ::kTableOptions);
    // Starts playing at once and isn't ended until the loop below, so the three later clips have
    // to queue behind it.
    receiveChat({CHAT_VOICE, 2, 0, {10}});
    for (const u8 own : {11, 12}) {
        phone.microphone = Bytes{own};
        talk(1.2);
    }
    receiveChat({CHAT_VOICE, 2, 0, {13}});

    u8 content = 10;
    // File names carry the chair and a count per chair. The contents 10 to 13 show both the order
    // of arrival and that no waiting clip was overwritten by a later one.
    for (const auto& [chair, file] : {std::pair<u16, std::string>{2, "/UserSpeek_2_0.v"},
                                      {1, "/UserSpeek_1_0.v"},
                                      {1, "/UserSpeek_1_1.v"},
                                      {2, "/UserSpeek_2_1.v"}}) {
        EXPECT_THAT(phone.played.back(), EndsWith(file));
        EXPECT_EQ(engine::files().read(phone.played.back()), Bytes{content++});
        EXPECT_TRUE(shown(seatNode("VoiceMark", chair)));
        // With chairs 1 and 2 taking part, 3 - chair is the other one.
        EXPECT_FALSE(shown(seatNode("VoiceMark", 3 - chair)));
        EXPECT_TRUE(musicPaused());
        screenshot(seatNode("voice-mark", chair));
        endClip();
    }
    EXPECT_FALSE(musicPaused());
}

TEST_F(Voice, TheQueueMovesOnAfterAClipThatIsRefusedOrBreaks) {
    sitDown(DDH::kTableOptions);
    // Refused at once, yet it uses up the name ending in `_0_0.v`, so the next clip from chair 0
    // ends in `_0_1.v`.
    phone.clipsToRefuse = 1;
    receiveChat({CHAT_VOICE, 0, 0, {1}});
    EXPECT_FALSE(musicPaused());

    for (const u16 chair : {0, 2, 3}) {
        receiveChat({CHAT_VOICE, chair, 0, {1}});
    }
    // The clip from chair 0 breaks, the one from chair 2 is refused, and the queue must reach
    // chair 3 in that single move.
    phone.clipsToRefuse = 1;
    endClip(true);
    EXPECT_THAT(phone.played, ElementsAre(EndsWith("_0_1.v"), EndsWith("_3_0.v")));
    endClip(true);
    EXPECT_FALSE(shown(seatNode("Bubble", 3)));
    EXPECT_FALSE(musicPaused());
}

TEST_F(Voice, AFloodOfClipsIsCutShort) {
    sitDown(XZMJ::kTableOptions);
    for (int flood = 0; flood < 50; ++flood) {
        receiveChat({CHAT_VOICE, 2, 0, {1}});
    }
    // Ends clips until the music is free, which means the queue is empty. Of the 50 received 32
    // are played, the first one included.
    for (int ended = 0; ended < 50 && musicPaused(); ++ended) {
        endClip();
    }
    EXPECT_THAT(phone.played, SizeIs(32));
}

TEST_F(Voice, TheLandlordTableHoldsClipsBackWhileThePlayerRecords) {
    sitDown(DDZ::kTableOptions);
    press(0.1);
    receiveChat({CHAT_VOICE, 0, 0, {1}});
    advance(0.5);
    EXPECT_THAT(phone.played, IsEmpty());
    release();
    EXPECT_THAT(phone.played, SizeIs(1));
    endClip();
    EXPECT_FALSE(musicPaused());

    receiveChat({CHAT_VOICE, 0, 0, {1}});
    advance(0.5);
    EXPECT_THAT(phone.played, SizeIs(2));
    // The clip is still playing here, yet the music runs on, unlike at the XZMJ table.
    EXPECT_FALSE(musicPaused());
    screenshot("voice-mark-landlord");
}

TEST_F(Voice, TheTalkButtonOfThreeSeatsRestsForASecond) {
    sitDown(TPSR::kTableOptions);
    talk(1.2);
    screenshot("voice-resting");
    // Falls into the rest and starts no recording. Counted from the first release 0.2 + 0.5 + 0.2
    // seconds have gone by, and the 0.2 below make it 1.1, enough for the next press to count.
    talk(0.5);
    EXPECT_EQ(phone.stops, 1);
    advance(0.2);
    talk(0.5);
    EXPECT_EQ(phone.stops, 2);
}

TEST_F(Voice, LeavingTheTableStopsTheRecorderAndFreesTheMusic) {
    sitDown(XZMJ::kTableOptions);
    receiveChat({CHAT_VOICE, 0, 0, {1}});
    press(2);
    // Replaces the table while one clip plays and another is being recorded. The recorder must be
    // stopped once, its clip dropped and the music released.
    show(engine::create<engine::Layer>());
    endClip();
    EXPECT_EQ(phone.stops, 1);
    EXPECT_THAT(sent(kSubUserChat), IsEmpty());
    EXPECT_FALSE(musicPaused());
}

} // namespace
} // namespace test
