#pragma once

#include "engine/audio/AudioDevice.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class Files;

/// One piece of music and any number of effects; main thread only. Volumes run from 0 to 1. A file that does
/// not exist is logged, on the silent device too.
class Audio {
public:
    using Listener = std::function<void(std::string_view file)>;

    Audio(const Files& files, std::unique_ptr<AudioDevice> device)
        : m_files(files), m_device(std::move(device)) {}

    /// Replaces the music that is playing. Music that is heard fades out before the new music fades in.
    void playMusic(std::string_view file, bool loop);
    void pauseMusic() { controlMusic(AudioDevice::Control::Pause); }
    void resumeMusic() { controlMusic(AudioDevice::Control::Resume); }
    void stopMusic() { controlMusic(AudioDevice::Control::Stop); }

    /// Paused music counts as playing.
    bool isMusicPlaying() const { return m_device->isMusicPlaying(); }
    bool isMusicPaused() const { return m_musicPaused; }

    void setMusicVolume(float volume);
    float musicVolume() const { return m_musicVolume; }

    void playEffect(std::string_view file, const EffectOptions& options = {});
    void pauseEffects() { m_device->controlEffects(AudioDevice::Control::Pause); }
    void resumeEffects() { m_device->controlEffects(AudioDevice::Control::Resume); }
    void stopEffects() {
        m_device->controlEffects(AudioDevice::Control::Stop);
        ++m_effectStops;
    }
    /// How often the effects have been stopped.
    int effectStops() const { return m_effectStops; }

    void setEffectsVolume(float volume);
    float effectsVolume() const { return m_effectsVolume; }

    /// Once a frame.
    void update() { m_device->update(); }

    /// `listener` hears the name of every piece of music and every effect that starts.
    void setListener(Listener listener) { m_listener = std::move(listener); }

private:
    void controlMusic(AudioDevice::Control control);

    /// The path of a file that is about to be played; empty when there is none.
    std::string announce(std::string_view file);

    const Files& m_files;
    std::unique_ptr<AudioDevice> m_device;
    bool m_musicPaused = false;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    int m_effectStops = 0;
    Listener m_listener;
};

} // namespace engine
