/*
 * Records and plays 16-bit mono sound through SDL's audio queues, without a callback. Building a
 * `Device` opens and starts it, destroying it closes it, and the headset keeps at most one for
 * each direction.
 */
#include "desktop/Headset.h"

#include "QDCore/QDLog.h"

#include <SDL.h>

#include <optional>

namespace desktop {
namespace {

/// A running device whose samples go through SDL's queue.
class Device {
public:
    enum Direction { Playback, Capture };

    explicit Device(Direction direction) {
        const SDL_AudioSpec format{.freq = kVoiceRate, .format = AUDIO_S16SYS, .channels = 1, .samples = 512};
        m_started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        // No changes are allowed and no obtained format is asked for, so SDL converts and the
        // samples keep this format on any hardware.
        m_id = m_started ? SDL_OpenAudioDevice(nullptr, direction == Capture, &format, nullptr, 0) : 0;
        if (m_id == 0) {
            QDLog::debug("no audio device: {}", SDL_GetError());
            return;
        }
        // SDL opens devices paused.
        SDL_PauseAudioDevice(m_id, 0);
    }

    ~Device() {
        // Tests the subsystem, not the device: SDL counts these starts, so each successful one
        // needs its own quit, even when opening the device failed.
        if (m_started) {
            SDL_CloseAudioDevice(m_id);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// 0, which SDL's calls refuse harmlessly, when the device did not open.
    SDL_AudioDeviceID id() const { return m_id; }

private:
    bool m_started = false;
    SDL_AudioDeviceID m_id = 0;
};

class SdlHeadset final : public Headset {
public:
    // `emplace` closes an earlier microphone first, and what it had recorded is lost.
    bool startListening() override { return m_microphone.emplace(Device::Capture).id() != 0; }

    Samples stopListening() override {
        Samples samples;
        if (m_microphone) {
            // The queue is measured in bytes: 3200 of them are 1600 samples. It has to be read
            // before the reset closes the device.
            samples.resize(SDL_GetQueuedAudioSize(m_microphone->id()) / sizeof(i16));
            SDL_DequeueAudio(m_microphone->id(), samples.data(), std::span(samples).size_bytes());
            m_microphone.reset();
        }
        return samples;
    }

    void play(const Samples& samples) override {
        // Closing the device drops whatever it had not played yet.
        m_loudspeaker.reset();
        if (!samples.empty()) {
            SDL_QueueAudio(m_loudspeaker.emplace(Device::Playback).id(), samples.data(),
                           std::span(samples).size_bytes());
        }
    }

private:
    std::optional<Device> m_microphone;
    std::optional<Device> m_loudspeaker;
};

} // namespace

std::unique_ptr<Headset> Headset::ofThisMachine() {
    return std::make_unique<SdlHeadset>();
}

} // namespace desktop
