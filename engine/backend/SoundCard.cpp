#include "engine/backend/SoundCard.h"

#include "QDCore/QDLog.h"
#include "QDCore/QDTypes.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kSamplesPerBlock = 1024;
constexpr int kEffectsAtOnce = 16;
constexpr int kAllChannels = -1;
constexpr int kAnyChannel = -1;
constexpr int kForever = -1;
/// Music fades in and out over this time, so that it never starts or stops in the middle of a wave. The mixer
/// sets its volume once a block (23 ms), so that it moves in 17 steps, each smaller than the steps of the
/// tunes' waves.
constexpr int kFadeMilliseconds = 400;
/// The longest time that one step of a change of the music's volume stands for: a block of the mixer.
constexpr double kLongestVolumeStep = double{kSamplesPerBlock} / kSampleRate;

struct MixDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

/// ALSA writes every step of a failed search for a card to standard error. While the card is opened it says
/// nothing, so that a machine without one hears of it once, from us. Its library is the one SDL loads.
class QuietAlsa {
public:
    QuietAlsa() : m_library(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        if (m_library) {
            m_setHandler = reinterpret_cast<SetHandler>(dlsym(m_library, "snd_lib_error_set_handler"));
        }
        if (m_setHandler) {
            m_setHandler(&ignore);
        }
    }
    ~QuietAlsa() {
        if (m_setHandler) {
            m_setHandler(nullptr);
        }
        if (m_library) {
            dlclose(m_library);
        }
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                             ...);
    using SetHandler = int (*)(Handler);

    static void ignore(const char*, int, const char*, int, const char*, ...) {}

    void* m_library;
    SetHandler m_setHandler = nullptr;
};

void reportUnplayable(const std::string& path) {
    QDLog::error("cannot play {}: {}", path, Mix_GetError());
}

/// A decoded effect at one pitch.
class Effect {
public:
    Effect(const std::string& path, float pitch) : m_chunk(Mix_LoadWAV(path.c_str())) {
        if (!m_chunk) {
            reportUnplayable(path);
        } else if (pitch != 1) {
            resample(pitch);
        }
    }

    /// Null when the file could not be decoded.
    Mix_Chunk* chunk() const { return m_chunk.get(); }

private:
    void resample(float pitch) {
        SDL_AudioCVT conversion;
        SDL_BuildAudioCVT(&conversion, MIX_DEFAULT_FORMAT, kStereo, static_cast<int>(kSampleRate * pitch),
                          MIX_DEFAULT_FORMAT, kStereo, kSampleRate);
        m_resampled.resize(std::size_t{m_chunk->alen} * conversion.len_mult);
        std::copy_n(m_chunk->abuf, m_chunk->alen, m_resampled.begin());
        conversion.buf = m_resampled.data();
        conversion.len = static_cast<int>(m_chunk->alen);
        if (SDL_ConvertAudio(&conversion) == 0) {
            m_chunk.reset(Mix_QuickLoad_RAW(m_resampled.data(), conversion.len_cvt));
        }
    }

    Bytes m_resampled;
    std::unique_ptr<Mix_Chunk, MixDeleter> m_chunk;
};

/// Takes over the open mixer. Effects are decoded once and kept; music is streamed.
class SoundCard final : public AudioDevice {
public:
    SoundCard() { Mix_AllocateChannels(kEffectsAtOnce); }

    ~SoundCard() override {
        m_effects.clear();
        m_next.music.reset();
        Mix_HaltMusic();
        m_music.reset();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& path, bool loop) override {
        m_next = {.music = Music(Mix_LoadMUS(path.c_str())), .loop = loop, .path = path};
        if (!m_next.music) {
            reportUnplayable(path);
            return;
        }
        const bool heard = Mix_PlayingMusic() && !Mix_PausedMusic() && !m_pause;
        m_pause.reset();
        if (!heard || (Mix_FadingMusic() != MIX_FADING_OUT && Mix_FadeOutMusic(kFadeMilliseconds) == 0)) {
            startNext();
        }
    }

    void update() override {
        if (m_next.music && !m_pause && !Mix_PlayingMusic()) {
            startNext();
        }
        moveMusicVolume();
    }

    void controlMusic(Control control) override {
        switch (control) {
        case Control::Pause:
            pause();
            break;
        case Control::Resume:
            resume();
            break;
        case Control::Stop:
            m_next.music.reset();
            m_pause.reset();
            Mix_HaltMusic(); // freeing music that fades out would wait for the fade
            m_music.reset();
            break;
        }
    }

    /// Music that waits for the last to fade out, or for the end of a pause, counts as playing.
    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0 || m_next.music || m_pause; }
    /// Music that is heard goes to its new volume as a fade would, in a step a block at most, so that a
    /// slider that jumps makes no click.
    void setMusicVolume(float volume) override {
        m_musicVolume.target = volume;
        if (!Mix_PlayingMusic() || Mix_PausedMusic()) {
            m_musicVolume.level = volume;
            Mix_VolumeMusic(mixerVolume(volume));
        }
    }

    void playEffect(const std::string& path, const EffectOptions& options) override {
        const Effect& effect =
            m_effects.try_emplace({path, options.pitch}, path, options.pitch).first->second;
        const int channel = Mix_GroupAvailable(kAnyChannel);
        if (!effect.chunk() || channel < 0) {
            return;
        }
        const auto level = [&options](float away) {
            return static_cast<u8>(SDL_MAX_UINT8 * options.gain * (1 - std::max(away, 0.0f)));
        };
        Mix_SetPanning(channel, level(options.pan), level(-options.pan));
        Mix_PlayChannel(channel, effect.chunk(), options.loop ? kForever : 0);
    }

    void controlEffects(Control control) override {
        switch (control) {
        case Control::Pause:
            Mix_Pause(kAllChannels);
            break;
        case Control::Resume:
            Mix_Resume(kAllChannels);
            break;
        case Control::Stop:
            Mix_HaltChannel(kAllChannels);
            break;
        }
    }

    void setEffectsVolume(float volume) override { Mix_Volume(kAllChannels, mixerVolume(volume)); }

private:
    using Music = std::unique_ptr<Mix_Music, MixDeleter>;

    /// Timed by the real clock, since the mixer plays in real time.
    void moveMusicVolume() {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point now = Clock::now();
        const double elapsed =
            std::chrono::duration<double>(now - std::exchange(m_musicVolume.movedAt, now)).count();
        MusicVolume& volume = m_musicVolume;
        if (volume.level != volume.target) {
            const auto step =
                static_cast<float>(std::min(elapsed, kLongestVolumeStep) * 1000 / kFadeMilliseconds);
            volume.level = volume.level < volume.target ? std::min(volume.target, volume.level + step)
                                                        : std::max(volume.target, volume.level - step);
            Mix_VolumeMusic(mixerVolume(volume.level));
        }
    }

    void startNext() {
        Mix_HaltMusic();
        m_music = std::move(m_next.music);
        m_loop = m_next.loop;
        m_path = m_next.path;
        if (Mix_FadeInMusic(m_music.get(), m_loop ? kForever : 1, kFadeMilliseconds) != 0) {
            reportUnplayable(m_path);
        }
    }

    /// A pause fades the tune out, and its end fades it back in where it was heard last: the mixer's own
    /// pause would cut it in the middle of a wave. A tune that fades out for the next one goes on doing so,
    /// and the next waits for the end of the pause.
    void pause() {
        if (m_pause || !isMusicPlaying()) {
            return;
        }
        m_pause = Pause{};
        if (Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT) {
            const double position = Mix_GetMusicPosition(m_music.get());
            if (position >= 0 && Mix_FadeOutMusic(kFadeMilliseconds) == 1) {
                m_pause->resumeAt = position + kFadeMilliseconds / 1000.0;
            } else {
                Mix_PauseMusic();
            }
        }
    }

    void resume() {
        if (!m_pause) {
            return;
        }
        const Pause pause = *std::exchange(m_pause, std::nullopt);
        if (m_next.music) {
            update();
        } else if (pause.resumeAt) {
            if (Mix_FadeInMusicPos(m_music.get(), m_loop ? kForever : 1, kFadeMilliseconds,
                                   *pause.resumeAt) != 0) {
                reportUnplayable(m_path);
            }
        } else {
            Mix_ResumeMusic();
        }
    }

    struct Next {
        Music music;
        bool loop = false;
        std::string path;
    };

    struct Pause {
        std::optional<double> resumeAt; ///< In seconds of the tune; without it, the mixer's pause holds it.
    };

    Music m_music;
    bool m_loop = false;
    std::string m_path;
    Next m_next; ///< Music that starts once the last has faded out.
    std::optional<Pause> m_pause;
    struct MusicVolume {
        float level = 1;  ///< What the mixer plays at.
        float target = 1; ///< Where it goes.
        std::chrono::steady_clock::time_point movedAt = std::chrono::steady_clock::now();
    } m_musicVolume;
    std::map<std::pair<std::string, float>, Effect> m_effects; ///< By path and pitch.
};

} // namespace

std::unique_ptr<AudioDevice> openSoundCard() {
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mix_OpenAudioDevice(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kSamplesPerBlock, nullptr, 0) ==
            0) {
            return std::make_unique<SoundCard>();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    QDLog::error("no sound card could be opened ({}): the game plays silent", SDL_GetError());
    return std::make_unique<AudioDevice>();
}

} // namespace engine
