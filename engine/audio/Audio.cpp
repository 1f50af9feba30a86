/*
 * Turns requests by file name into calls on the audio device. Both play methods go through
 * announce(), where a name that resolves to no path ends the request before the device is touched.
 * Volumes are kept as loudness and handed over as amplitudes.
 */
#include "engine/audio/Audio.h"

#include "QDCore/QDLog.h"
#include "engine/storage/Files.h"

#include <cmath>

namespace engine {
namespace {

/// From the faintest volume above 0 to the full one.
constexpr float kVolumeDecibels = 40;

/// Unlike std::clamp, it also brings a NaN into the range.
float within(float value, float low, float high) {
    // std::fmax prefers `low` to a NaN, so a NaN volume or gain becomes 0.
    return std::fmin(std::fmax(value, low), high);
}

} // namespace

float amplitudeOf(float volume) {
    // Volume 0.5 gives 10^(40 * -0.5 / 20) = 0.1; just above 0 the result nears 0.01, then drops
    // to 0.
    return volume > 0 ? std::pow(10.0f, kVolumeDecibels * (std::fmin(volume, 1) - 1) / 20) : 0;
}

void Audio::playMusic(std::string_view file, bool loop) {
    if (const std::string path = announce(file); !path.empty()) {
        m_device->playMusic(path, loop);
        // After a missing file the flag stays as it was, like the music.
        m_musicPaused = false;
    }
}

void Audio::controlMusic(AudioDevice::Control control) {
    m_device->controlMusic(control);
    // Stop clears the flag too.
    m_musicPaused = control == AudioDevice::Control::Pause;
}

void Audio::playEffect(std::string_view file, const EffectOptions& options) {
    if (const std::string path = announce(file); !path.empty()) {
        m_device->playEffect(path, {.loop = options.loop,
                                    .pitch = within(options.pitch, 0.5f, 2),
                                    .pan = within(options.pan, -1, 1),
                                    .gain = within(options.gain, 0, 1)});
    }
}

void Audio::setMusicVolume(float volume) {
    m_musicVolume = within(volume, 0, 1);
    m_device->setMusicVolume(amplitudeOf(m_musicVolume));
}

void Audio::setEffectsVolume(float volume) {
    m_effectsVolume = within(volume, 0, 1);
    m_device->setEffectsVolume(amplitudeOf(m_effectsVolume));
}

std::string Audio::announce(std::string_view file) {
    std::string path = m_files.resolve(file);
    if (path.empty()) {
        QDLog::missing("sound", file);
    } else if (m_listener) {
        // Gets the name as requested, not the resolved path, before the device is called.
        m_listener(file);
    }
    return path;
}

} // namespace engine
