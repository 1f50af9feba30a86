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

    const std::string output = files().writablePath("output.raw");
    std::optional<Audio> audio;
    std::array<i16, 2> sample{};
};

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
    audio->setEffectsVolume(0.5f);
    audio->playEffect(tone, {.loop = true, .pitch = 2, .pan = -1});
    EXPECT_TRUE(hears([](int left) { return std::abs(left - 0x1010) < 0x40; })) << sample[0];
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
    const auto play = [this](Seconds seconds) {
        for (Seconds run = 0; run < seconds; run += kFrame) {
            std::this_thread::sleep_for(std::chrono::duration<Seconds>(kFrame));
            audio->update();
        }
        return double(files().read(output).value().size() / sizeof sample) / 44100;
    };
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

    const Bytes heard = files().read(output).value();
    std::vector<std::array<i16, 2>> frames(heard.size() / sizeof sample);
    std::memcpy(frames.data(), heard.data(), frames.size() * sizeof sample);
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
    const auto largestStep = [&](double from, double to) {
        return largest(at(from), at(to), [&frames](std::size_t frame, std::size_t side) {
            return std::abs(frames[frame][side] - frames[frame - 1][side]);
        });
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

} // namespace
