#pragma once

#include <string>

namespace engine {

struct EffectOptions {
    bool loop = false;
    float pitch = 1; ///< The speed of playing, from 0.5 to 2.
    float pan = 0;   ///< From -1, left, to 1, right.
    float gain = 1;  ///< From 0 to 1.
};

/// The amplitude, from 0 to 1, at which a volume plays. A volume follows loudness: each tenth of its way
/// changes the level by the same number of decibels, and 0 is silent.
float amplitudeOf(float volume);

/// What makes the sound. This base class is the silent device: on it, only looping music takes any time. Its
/// volumes are amplitudes.
class AudioDevice {
public:
    enum class Control { Pause, Resume, Stop };

    virtual ~AudioDevice() = default;

    virtual void playMusic(const std::string& /*path*/, bool loop) { m_looping = loop; }
    virtual void controlMusic(Control control) { m_looping = m_looping && control != Control::Stop; }
    virtual bool isMusicPlaying() const { return m_looping; }
    virtual void setMusicVolume(float) {}

    virtual void playEffect(const std::string& /*path*/, const EffectOptions&) {}
    virtual void controlEffects(Control) {}
    virtual void setEffectsVolume(float) {}

    /// Called once a frame, to go on with what takes time, such as a change of music.
    virtual void update() {}

private:
    bool m_looping = false;
};

} // namespace engine
