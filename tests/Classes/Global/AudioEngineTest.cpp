/*
 * Checks how AudioEngine decides which music and effects are started, with a listener that notes
 * each file as it starts. The cases cover repeated and replaced music, volumes from the store,
 * music that is off for a while, and calls that arrive as posted messages, which take effect in
 * the next frame.
 */
#include "Classes/Global/AudioEngine.h"

#include "core/message/QDMessageMGT.h"
#include "engine/audio/Audio.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/Hex.h"
#include "tests/support/platform/PlatformTest.h"

#include <thread>

using test::Lines;

namespace {

const std::string kLobby = "sound/bgm1.mp3";
const std::string kTable = "sound/bgm2.mp3";
const std::string kEffect = "sound/win.mp3";

struct Sound : test::PlatformTest {
    Sound() {
        engine::audio().setListener([this](std::string_view file) { played.emplace_back(file); });
    }

    static AudioEngine& sound() { return *AudioEngine::GetInstance(); }

    Lines played;
};

TEST_F(Sound, PlayingMusicGoesOnAndTheLastOneComesBackWithItsLoopFlag) {
    sound().playBackgroundMusic(kLobby, true);
    // A request for the music that is already running is ignored. It would otherwise show as a
    // second kLobby in the list.
    sound().playBackgroundMusic(kLobby, true);
    sound().playBackgroundMusic(kTable, false);
    // Whether music counts as playing tells the loop flags apart here: kTable was started without
    // one, and kLobby must come back with its own.
    EXPECT_FALSE(engine::audio().isMusicPlaying());
    sound().playLastBackgroundMusic();
    EXPECT_TRUE(engine::audio().isMusicPlaying());
    EXPECT_EQ(played, (Lines{kLobby, kTable, kLobby}));
}

TEST_F(Sound, WhatIsStoredAsSilentStaysOffUntilThePlayerTurnsItUp) {
    engine::store().set("_musicVolume", 0.0);
    engine::store().set("_effectsVolume", 0.0);
    sound().playBackgroundMusic(kLobby);
    sound().setEffectsVolume(0.25f);
    // The new effects volume alone does not make this audible. The same call is heard further
    // down, after the flush.
    sound().playEffect(kEffect);
    EXPECT_EQ(played, Lines{});

    sound().setBackgroundMusicVolume(0.5f);
    sound().flush();
    sound().playEffect(kEffect);
    EXPECT_EQ(played, (Lines{kLobby, kEffect}));
    EXPECT_EQ(engine::audio().musicVolume(), 0.5f);
    // A second store reads the files afresh, which proves that the flush has written the value.
    // 0.25 and 0.5 are exact as float and double, so they can be compared directly.
    EXPECT_EQ(engine::KeyValueStore(engine::files()).get("_effectsVolume").asNumber(), 0.25);
}

TEST_F(Sound, MusicThatWasSwitchedOffComesBackAsTheCurrentScreens) {
    sound().playBackgroundMusic(kLobby);
    sound().setBackgroundMusicVolume(0);
    sound().flush();
    // Nothing is heard now, but the request is remembered: when the volume goes up, this music
    // starts and not kLobby. The pause and the resume in between must not leave it paused.
    sound().playBackgroundMusic(kTable);
    sound().pauseBackgroundMusic();
    sound().ResumeBackgroundMusic();
    sound().setBackgroundMusicVolume(1);
    EXPECT_EQ(played, (Lines{kLobby, kTable}));
    EXPECT_FALSE(engine::audio().isMusicPaused());
}

TEST_F(Sound, AStoredVolumeThatIsNoneCountsAsFull) {
    engine::store().set("_musicVolume", -3.0);
    // A text where a number is expected is treated like a negative number.
    engine::store().set("_effectsVolume", "loud");
    EXPECT_EQ(sound().getBackgroundMusicVolume(), 1);
    EXPECT_EQ(sound().getEffectsVolume(), 1);
}

TEST_F(Sound, AnotherThreadsMusicReplacesTheCurrentInTheNextFrame) {
    sound().playBackgroundMusic(kLobby);
    std::jthread([] {
        sound().playBackgroundMusic(kTable, true);
        sound().playEffect(kEffect);
    }).join();
    // The thread has been joined, so its calls are made, yet they wait for the next frame. They
    // then run in the order in which they were made.
    EXPECT_EQ(played, Lines{kLobby});
    step();
    EXPECT_EQ(played, (Lines{kLobby, kTable, kEffect}));
    EXPECT_TRUE(engine::audio().isMusicPlaying());
}

TEST_F(Sound, APostedCallWithoutAWholeNameIsDropped) {
    // The first use creates the engine. It has to exist before the messages are posted, or nobody
    // would refuse them.
    sound();
    const auto refusals = test::expectAssertion();
    for (const auto payload : {"00*19", "00*20", "00*16 02 00 00 00 61"}) {
        QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_AUDIO, LOCAL_CMD_PLAY_MUSIC,
                                                      test::hex(payload));
    }
    step();
    // One refusal for each payload: a bad message does not keep the next from being looked at.
    EXPECT_EQ(refusals.count(), 3);
    EXPECT_EQ(played, Lines{});
}

} // namespace
