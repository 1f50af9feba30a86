#pragma once

#include "Classes/Table/Options.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Tracked.h"

#include <deque>

namespace Table {

struct tagUserVoice {
    u16 wViewID = 0;
    std::string strPath;
};

/// Plays voice clips one at a time, in the order of their arrival, and keeps the music down meanwhile.
class VoiceQueue : public engine::Tracked {
public:
    using ShowMark = std::function<void(u16 view, bool speaking)>;

    VoiceQueue(const VoiceRules& rules, ShowMark showMark);

    /// Saves the clip under a name of its own and queues it.
    void Add(u16 chair, u16 view, ByteView clip);

    /// The music also rests while the player records.
    void SetRecording(bool recording);

    /// Forgets the clips and the recording, so that the music goes on.
    void Clear();

private:
    void OnTimerPlayVoice();
    void PlayNext();
    void OnFinishPlayVoice(const std::string& path, int view);
    void OnPlayVoiceFailed(const std::string& path, const std::string& reason);
    void EndClip(const std::string& path);
    void PauseMusic();
    void ResumeMusicWhenQuiet();

    VoiceRules m_rules;
    ShowMark m_showMark;
    std::deque<tagUserVoice> m_VoiceQueue; ///< While one plays, it is the first.
    protocol::PerSeat<int> m_nClipCounter{};
    bool m_playing = false;
    bool m_recording = false;
    bool m_musicPaused = false;
    engine::Timer m_poll;
};

} // namespace Table
