#include "engine/audio/Audio.h"

#include "engine/backend/SoundCard.h"
#include "engine/storage/Files.h"
#include "tests/support/Hex.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

#include <cstring>
#include <thread>

using namespace engine;

namespace {

struct Sound : test::EngineTest {
    /// A tenth of a second of 16-bit mono at 44100 Hz, at a steady level.
    Sound() {
        Files::write(tone,
                     test::hex("52 49 46 46 98 22 00 00 57 41 56 45 66 6d 74 20 10 00 00 00 01 00 01 00 "
                               "44 ac 00 00 88 58 01 00 02 00 10 00 64 61 74 61 74 22 00 00 20*8820"));
    }

    const std::string tone = files().writablePath("tone.wav");
};

/// With a sound card that writes what it plays into a file.
struct Card : Sound {
    Card() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        audio.emplace(files(), openSoundCard());
    }

    /// Waits for a left channel whose latest sample passes `test`.
    [[nodiscard]] bool hears(const std::function<bool(int left)>& test) {
        return advanceUntil([&] {
            std::this_thread::sleep_for(std::chrono::duration<Seconds>(kFrame)); // it runs in real time
            const Bytes heard = files().read(output).value();
            if (const std::size_t count = heard.size() / sizeof sample; count > 0) {
                std::memcpy(&sample, &heard[(count - 1) * sizeof sample], sizeof sample);
            }
            return test(sample[0]);
        });
    }

    /// Plays for `seconds` in real time, and tells how many seconds have been heard in all.
    double play(Seconds seconds) {
        for (Seconds run = 0; run < seconds; run += kFrame) {
            std::this_thread::sleep_for(std::chrono::duration<Seconds>(kFrame));
            audio->update();
        }
        return double(files().read(output).value().size() / sizeof sample) / 44100;
    }

    /// What has been heard, a pair of samples a frame.
    std::vector<std::array<i16, 2>> heard() const {
        const Bytes bytes = files().read(output).value();
        std::vector<std::array<i16, 2>> frames(bytes.size() / sizeof sample);
        std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof sample);
        return frames;
    }

    /// The largest step from one sample to the next on either side, between two seconds of what was heard.
    static int largestStep(const std::vector<std::array<i16, 2>>& frames, double from, double to) {
        const auto at = [&frames](double second) {
            return std::min(frames.size(), static_cast<std::size_t>(std::max(second, 0.0) * 44100));
        };
        int most = 0;
        for (std::size_t frame = std::max<std::size_t>(at(from), 1); frame < at(to); ++frame) {
            for (const std::size_t side : {0, 1}) {
                most = std::max(most, std::abs(frames[frame][side] - frames[frame - 1][side]));
            }
        }
        return most;
    }

    const std::string output = files().writablePath("output.raw");
    std::optional<Audio> audio;
    std::array<i16, 2> sample{};
};

TEST(Volume, FollowsLoudness) {
    EXPECT_EQ(amplitudeOf(0), 0);
    EXPECT_EQ(amplitudeOf(1), 1);
    // Half the way is 20 dB down, and every tenth of it is as many decibels as the next.
    EXPECT_NEAR(20 * std::log10(amplitudeOf(0.5f)), -20, 0.01);
    for (int tenth = 2; tenth <= 10; ++tenth) {
        const double step =
            20 * std::log10(amplitudeOf(0.1f * float(tenth)) / amplitudeOf(0.1f * float(tenth - 1)));
        EXPECT_NEAR(step, 4, 0.01) << tenth;
    }
}

TEST_F(Sound, WithoutASoundCardFilesAreStillChecked) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    Audio audio(files(), openSoundCard());
    std::vector<std::string> played;
    audio.setListener([&played](std::string_view file) { played.emplace_back(file); });
    const test::ExpectedLog missing("absent.mp3");
    audio.playEffect("absent.mp3");
    audio.playMusic(tone, true);
    EXPECT_THAT(played, testing::ElementsAre(tone));
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(Sound, WithoutASoundCardOneLineSaysTheGamePlaysSilent) {
    const std::string config = files().writablePath("asound.conf");
    Files::write(config, "pcm.!default { type hw card \"absent\" }\n");
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    const std::size_t before = test::logLines().size();
    testing::internal::CaptureStderr();
    openSoundCard();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(testing::HasSubstr("ALSA lib")));
    const std::vector<std::string> lines = test::logLines();
    EXPECT_THAT(std::vector(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
                testing::ElementsAre(testing::HasSubstr("the game plays silent")));
    unsetenv("ALSA_CONFIG_PATH");
}

TEST_F(Card, PlaysAnEffectAtItsVolumeAndSide) {
    audio->setEffectsVolume(0.5f); // 20 dB down
    audio->playEffect(tone, {.loop = true, .pitch = 2, .pan = -1});
    EXPECT_TRUE(hears([](int left) { return std::abs(left - 0x2020 / 10) < 0x40; })) << sample[0];
    EXPECT_EQ(sample[1], 0);
}

TEST_F(Card, PlaysTheGamesMusicAndPausesIt) {
    const auto loud = [](int left) { return std::abs(left) > 300; };
    files().addSearchPath("res");
    audio->playMusic("sound/bgm1.mp3", true);
    EXPECT_TRUE(hears(loud));
    audio->pauseMusic();
    EXPECT_TRUE(hears([this](int left) { return left == 0 && sample[1] == 0; }));
    audio->resumeMusic();
    EXPECT_TRUE(hears(loud));
}

TEST_F(Card, MusicNeitherStartsNorChangesNorPausesWithAClick) {
    files().addSearchPath("res");
    // When each tune was asked for, in seconds of what was heard.
    std::vector<double> changes{0};
    for (const auto* const tune :
         {"sound/bgm1.mp3", "sound/DDZ/back.mp3", "sound/bgm2.mp3", "sound/bgm1.mp3"}) {
        changes.back() = play(0);
        audio->playMusic(tune, true);
        EXPECT_TRUE(audio->isMusicPlaying());
        changes.push_back(play(1.6));
    }
    // A pause, and its end, count as changes too.
    audio->pauseMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    changes.push_back(play(1));
    audio->resumeMusic();
    changes.push_back(play(1.6));

    const std::vector<std::array<i16, 2>> frames = heard();
    const auto at = [&frames](double second) {
        return std::min(frames.size(), static_cast<std::size_t>(std::max(second, 0.0) * 44100));
    };
    const auto largest = [](std::size_t from, std::size_t to, auto measure) {
        int most = 0;
        for (std::size_t frame = std::max<std::size_t>(from, 1); frame < to; ++frame) {
            for (const std::size_t side : {0, 1}) {
                most = std::max(most, measure(frame, side));
            }
        }
        return most;
    };
    const auto largestStep = [&frames](double from, double to) {
        return Card::largestStep(frames, from, to);
    };
    const auto loudest = [&](std::size_t from, std::size_t to) {
        return largest(from, to, [&frames](std::size_t frame, std::size_t side) {
            return std::abs(frames[frame][side]);
        });
    };
    // The tunes' own steps once each is fully in, then the steps where one gives way to the next and that one
    // starts (each fade takes 0.4 s).
    int tunes = 0;
    for (std::size_t tune = 0; tune + 1 < changes.size(); ++tune) {
        tunes = std::max(tunes, largestStep(changes[tune] + 1, changes[tune + 1] - 0.05));
    }
    EXPECT_GT(tunes, 100);
    // The mixer's own pause is a cut, however small its step: the last 20 ms before the silence have to be
    // far quieter than the tune was.
    const std::size_t paused = at(changes[changes.size() - 3]);
    constexpr std::size_t kTwentyMilliseconds = 882;
    std::size_t silent = paused;
    while (silent < frames.size() && loudest(silent, silent + kTwentyMilliseconds) > 0) {
        silent += kTwentyMilliseconds / 4;
    }
    ASSERT_LT(silent, at(changes[changes.size() - 2]));
    EXPECT_LT(loudest(silent - kTwentyMilliseconds, silent) * 4, loudest(paused - 44100, paused));
    for (std::size_t tune = 0; tune + 1 < changes.size(); ++tune) {
        EXPECT_LE(largestStep(changes[tune] - 0.05, changes[tune] + 0.6), tunes)
            << "at " << changes[tune] << " s";
    }
}

TEST_F(Card, MusicThatIsRaisedFromSilenceFadesIn) {
    files().addSearchPath("res");
    audio->setMusicVolume(0);
    audio->playMusic("sound/bgm1.mp3", true);
    play(1);
    audio->setMusicVolume(1);
    play(1.6);
    const std::vector<std::array<i16, 2>> frames = heard();
    const auto loudest = [&frames](std::size_t from, std::size_t to) {
        int most = 0;
        for (std::size_t frame = from; frame < std::min(to, frames.size()); ++frame) {
            most = std::max({most, std::abs(int{frames[frame][0]}), std::abs(int{frames[frame][1]})});
        }
        return most;
    };
    const auto first =
        std::ranges::find_if(frames, [](const auto& frame) { return frame != std::array<i16, 2>{}; });
    ASSERT_NE(first, frames.end());
    const auto heardFrom = static_cast<std::size_t>(first - frames.begin());
    constexpr std::size_t kTwentyMilliseconds = 882;
    constexpr std::size_t kSecond = 44100;
    // Cut in at once, the first 20 ms would be as loud as the tune.
    EXPECT_LT(loudest(heardFrom, heardFrom + kTwentyMilliseconds) * 4,
              loudest(heardFrom + kSecond / 2, heardFrom + kSecond + kSecond / 2));
}

} // namespace
