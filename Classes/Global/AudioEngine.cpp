/*
 * Plays music and effects and keeps their volumes. A request to play goes through `Submit`: on the
 * main thread straight to `Play`, from another thread as a posted message that comes back through
 * `onNotificationReceivedFromLocal`. The current and the previous track are remembered even while
 * music is off, so that raising the volume can start the right one. `flush`, for the main thread
 * only, brings the on/off switches in line with the volumes and stores these.
 */
#include "Classes/Global/AudioEngine.h"

#include "Classes/Global/GlobalOption.h"
#include "QDCore/QDAssert.h"
#include "core/message/QDMessageMGT.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/storage/KeyValueStore.h"
#include "protocol/Fields.h"

namespace {

constexpr auto kMusicVolumeKey = "_musicVolume";
constexpr auto kEffectsVolumeKey = "_effectsVolume";
constexpr float kFullVolume = 1;
constexpr float kInaudible = 1e-6f;

// A missing value, one that is no number, or one outside 0 to 1 gives full volume: 1.5 becomes 1.
// So does NaN, which fails both comparisons.
float StoredVolume(std::string_view key) {
    const double volume = engine::store().get(key).asNumber().value_or(kFullVolume);
    return volume >= 0 && volume <= kFullVolume ? static_cast<float>(volume) : kFullVolume;
}

} // namespace

/// A call as it travels to the main thread. Music uses only the loop flag of the options.
struct AudioEngine::Request {
    std::string file;
    engine::EffectOptions options;

    void fields(auto& io) {
        // Holds the file's size for writing. In reading, the stored length replaces it before
        // `countedText` uses it, so the length has to stay ahead of the text.
        auto length = static_cast<u32>(file.size());
        io(options.loop, protocol::skip(3), options.pitch, options.pan, options.gain, length,
           protocol::countedText(file, length));
    }
};

AudioEngine::AudioEngine()
    : m_musicVolume(StoredVolume(kMusicVolumeKey)), m_effectsVolume(StoredVolume(kEffectsVolumeKey)) {
    // Reads the volume members, so these have to be set by then.
    SwitchByVolumes();
    engine::audio().setMusicVolume(m_musicVolume);
    engine::audio().setEffectsVolume(m_effectsVolume);
}

void AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Submit(LOCAL_CMD_PLAY_EFFECT, {file, {loop, pitch, pan, gain}});
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Submit(LOCAL_CMD_PLAY_MUSIC, {file, {.loop = loop}});
}

/// Another thread touches no member: all that a call decides is decided on the main thread.
void AudioEngine::Submit(int command, const Request& request) {
    QD_ASSERT(!request.file.empty());
    if (CGlobalOption::GetInstance()->IsMainThread()) {
        Play(command, request);
    } else {
        QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_AUDIO, command, request);
    }
}

void AudioEngine::onNotificationReceivedFromLocal(int command, const void* data, u16 size) {
    if (command == LOCAL_CMD_PLAY_EFFECT || command == LOCAL_CMD_PLAY_MUSIC) {
        const auto request = protocol::decodeHead<Request>(viewBytes(data, size));
        QD_CHECK(request && !request->file.empty());
        Play(command, *request);
    }
}

void AudioEngine::Play(int command, const Request& request) {
    // Music goes on even while switched off, because `PlayMusic` still has to note the track. An
    // effect is dropped then, as it would be out of date later.
    if (command == LOCAL_CMD_PLAY_MUSIC) {
        PlayMusic({request.file, request.options.loop});
    } else if (m_effectsOn) {
        engine::audio().playEffect(request.file, request.options);
    }
}

// Takes a copy because `playLastBackgroundMusic` passes `m_previous`, which is overwritten here.
// With B current and A previous, that call makes A current and B previous, so the next one leads
// back to B.
void AudioEngine::PlayMusic(Music music) {
    // A track that is already playing is not restarted, and the previous one stays remembered. The
    // new loop flag is then ignored.
    if (music.file.empty() || (music.file == m_current.file && engine::audio().isMusicPlaying())) {
        return;
    }
    m_previous = std::exchange(m_current, std::move(music));
    if (m_musicOn) {
        engine::audio().playMusic(m_current.file, m_current.loop);
    }
}

void AudioEngine::playLastBackgroundMusic() {
    PlayMusic(m_previous);
}

void AudioEngine::playCurrentBackgroundMusic() {
    PlayMusic(m_current);
}

void AudioEngine::stopBackgroundMusic(bool) {
    engine::audio().stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    engine::audio().pauseMusic();
}

void AudioEngine::ResumeBackgroundMusic() {
    if (m_musicVolume > 0) {
        engine::audio().resumeMusic();
    }
}

void AudioEngine::pauseAllEffects() {
    engine::audio().pauseEffects();
}

void AudioEngine::ResumeAllEffects() {
    engine::audio().resumeEffects();
}

void AudioEngine::stopAllEffects() {
    engine::audio().stopEffects();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = volume;
    engine::audio().setMusicVolume(volume);
    // Starts the track only when music was off; `exchange` turns it on and tells how it was. A
    // volume of 0 leaves the switch alone until `flush`, so a slider drawn to 0 and back does not
    // restart the music.
    if (volume > 0 && !std::exchange(m_musicOn, true)) {
        playCurrentBackgroundMusic();
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    // `m_effectsOn` follows at the next `flush`, not here.
    m_effectsVolume = volume;
    engine::audio().setEffectsVolume(volume);
}

void AudioEngine::flush() {
    QD_CHECK(CGlobalOption::GetInstance()->IsMainThread());
    // Comes before the test below, which has to see the switch for the volume now set.
    SwitchByVolumes();
    if (!m_musicOn) {
        // Left running unheard, it would come back in place of a later screen's music, or stay paused.
        stopBackgroundMusic();
    }
    engine::store().set(kMusicVolumeKey, static_cast<double>(m_musicVolume));
    engine::store().set(kEffectsVolumeKey, static_cast<double>(m_effectsVolume));
    engine::store().flush();
}

void AudioEngine::SwitchByVolumes() {
    // Volumes up to `kInaudible` count as off, so a tiny remainder above 0 does not keep the sound
    // on.
    m_musicOn = m_musicVolume > kInaudible;
    m_effectsOn = m_effectsVolume > kInaudible;
}
