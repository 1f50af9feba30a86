#include "Classes/Table/VoiceQueue.h"

#include "Classes/Global/AudioEngine.h"
#include "Classes/ThirdParty/ThirdPartyManager.h"
#include "QDCore/QDLog.h"
#include "engine/Engine.h"
#include "engine/storage/Files.h"

namespace Table {

namespace {

constexpr Seconds kPollInterval = 0.1;
constexpr std::size_t kMostClipsWaiting = 32;

} // namespace

VoiceQueue::VoiceQueue(const VoiceRules& rules, ShowMark showMark)
    : m_rules(rules), m_showMark(std::move(showMark)) {
    if (m_rules.polled) {
        m_poll = engine::scheduler().every(kPollInterval, [this] { OnTimerPlayVoice(); });
    }
}

void VoiceQueue::Add(u16 chair, u16 view, ByteView clip) {
    if (m_VoiceQueue.size() == kMostClipsWaiting) {
        return;
    }
    std::string path =
        engine::files().writablePath(fmt::format("UserSpeek_{}_{}.v", chair, m_nClipCounter.at(view)++));
    // An earlier table may have left another clip under this name.
    if (!engine::Files::write(path, clip)) {
        return;
    }
    m_VoiceQueue.push_back({view, std::move(path)});
    if (!m_rules.polled) {
        PlayNext();
    }
}

void VoiceQueue::SetRecording(bool recording) {
    m_recording = recording;
    if (recording) {
        PauseMusic();
    }
    ResumeMusicWhenQuiet();
}

void VoiceQueue::Clear() {
    m_VoiceQueue.clear();
    m_playing = false;
    SetRecording(false);
}

void VoiceQueue::OnTimerPlayVoice() {
    if (!m_recording) {
        PlayNext();
    }
}

void VoiceQueue::PlayNext() {
    while (!m_playing && !m_VoiceQueue.empty()) {
        const tagUserVoice& clip = m_VoiceQueue.front();
        QDLog::debug("start {}:  {}", clip.wViewID, clip.strPath);
        m_playing = ThirdPartyManager::GetInstance()->PlayRecord(
            clip.strPath, clip.wViewID, *this,
            [this](const std::string& path, int view) { OnFinishPlayVoice(path, view); },
            [this](const std::string& path, int, const std::string& reason) {
                OnPlayVoiceFailed(path, reason);
            });
        if (m_playing) {
            m_showMark(clip.wViewID, true);
        } else {
            m_VoiceQueue.pop_front();
        }
    }
    if (m_playing && m_rules.pausesMusicForClips) {
        PauseMusic();
    }
    ResumeMusicWhenQuiet();
}

void VoiceQueue::OnFinishPlayVoice(const std::string& path, int view) {
    QDLog::debug("finish {}:  {}", view, path);
    EndClip(path);
}

void VoiceQueue::OnPlayVoiceFailed(const std::string& path, const std::string& reason) {
    QDLog::debug("OnPlayVoiceFailed strReason = {}", reason);
    EndClip(path);
}

void VoiceQueue::EndClip(const std::string& path) {
    // The report may be of a clip that an earlier table started.
    if (!m_playing || path != m_VoiceQueue.front().strPath) {
        return;
    }
    m_showMark(m_VoiceQueue.front().wViewID, false);
    m_VoiceQueue.pop_front();
    m_playing = false;
    if (!m_rules.polled) {
        PlayNext();
    }
    ResumeMusicWhenQuiet();
}

void VoiceQueue::PauseMusic() {
    if (!std::exchange(m_musicPaused, true)) {
        AudioEngine::GetInstance()->pauseBackgroundMusic();
    }
}

void VoiceQueue::ResumeMusicWhenQuiet() {
    if (m_musicPaused && !m_recording && m_VoiceQueue.empty()) {
        m_musicPaused = false;
        AudioEngine::GetInstance()->ResumeBackgroundMusic();
    }
}

} // namespace Table
