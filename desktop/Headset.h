#pragma once

#include "desktop/VoiceClip.h"

#include <memory>

namespace desktop {

/// The microphone and the loudspeaker, as far as voice clips need them.
class Headset {
public:
    /// The machine's default devices. Each is open only while it is in use.
    static std::unique_ptr<Headset> ofThisMachine();
    virtual ~Headset() = default;

    /// False when there is no microphone.
    virtual bool startListening() = 0;

    /// What was heard since the start.
    virtual Samples stopListening() = 0;

    /// Replaces what is playing; no samples, or no loudspeaker, is silence.
    virtual void play(const Samples& samples) = 0;
};

} // namespace desktop
