#pragma once

#include "desktop/Headset.h"
#include "engine/base/Scheduler.h"

#include <string>

namespace desktop {

/// Records and plays voice clips, and reports through the native entry points. A call that returns false has
/// started nothing.
class Voice {
public:
    explicit Voice(std::unique_ptr<Headset> headset) : m_headset(std::move(headset)) {}

    bool startRecording(const std::string& path);
    bool stopRecording();

    /// Replaces the clip that is playing, whose end is then not reported.
    bool play(const std::string& path, int tag);

private:
    std::unique_ptr<Headset> m_headset;
    std::string m_recordingPath; ///< Empty while nothing is being recorded.
    engine::Timer m_playing;
};

} // namespace desktop
