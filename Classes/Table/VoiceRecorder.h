#pragma once

#include "Classes/PlatForm/SpeekLayer.h"
#include "engine/base/Scheduler.h"

namespace Table {

/// Hold to talk: records while a button is held, and tells the player how it goes through the overlay.
class VoiceRecorder : public engine::Tracked {
public:
    struct Listener {
        std::function<void()> onStarted;
        /// Once for each start. The clip is empty unless it is meant and fit to be sent.
        std::function<void(ByteView clip)> onFinished;
    };

    VoiceRecorder(SpeekLayer& overlay, Listener listener);

    void OnEventChatButtonTouch(const engine::Node& button, engine::TouchPhase phase,
                                const engine::Touch& touch);

    /// Drops the recording, if there is one.
    void Abort();

private:
    enum class State { Idle, Recording, Cancelled, Stopping };

    void Start();
    void Move(bool nearButton);
    void Release();
    void OnTimerCalculateRecord();
    void Stop(bool keep);
    void Warn(bool tooShort);
    void HideOverlay();
    void OnRecordFailed(const std::string& reason);
    void OnFinishRecord(bool keep);
    void Finish(ByteView clip);
    bool HasLasted(Seconds duration) const;

    SpeekLayer& m_overlay;
    Listener m_listener;
    std::string m_strRecordPath;
    State m_state = State::Idle;
    Seconds m_llRecordStart = 0;
    engine::Timer m_watchdog;
    engine::Timer m_warning;
};

} // namespace Table
