#include "Classes/Table/VoiceRecorder.h"

#include "Classes/ThirdParty/ThirdPartyManager.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "engine/Engine.h"
#include "engine/storage/Files.h"
#include "protocol/Table.h"

#include <cstdio>

namespace Table {

namespace {

constexpr Seconds kShortestClip = 1;
constexpr Seconds kLongestClip = 10;
constexpr Seconds kWatchdogInterval = 0.5;
constexpr Seconds kTooShortWarningTime = 1;
constexpr Seconds kTooLongWarningTime = 3;

/// How far the finger may stray from the button before the clip is dropped.
constexpr float kCancelMargin = 50;

} // namespace

VoiceRecorder::VoiceRecorder(SpeekLayer& overlay, Listener listener)
    : m_overlay(overlay),
      m_listener(std::move(listener)),
      m_strRecordPath(engine::files().writablePath("qdRecordVoice.v")) {}

void VoiceRecorder::OnEventChatButtonTouch(const engine::Node& button, engine::TouchPhase phase,
                                           const engine::Touch& touch) {
    switch (phase) {
    case engine::TouchPhase::Began:
        return Start();
    case engine::TouchPhase::Moved:
        return Move(button.screenBox().grownBy(kCancelMargin).contains(touch.location));
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        return Release();
    }
}

void VoiceRecorder::Abort() {
    HideOverlay();
    if (m_state == State::Recording || m_state == State::Cancelled) {
        Stop(false);
    }
}

void VoiceRecorder::Start() {
    if (m_state != State::Idle) {
        return;
    }
    // Whatever becomes of this recording, the one before it must not pass for it.
    std::remove(m_strRecordPath.c_str());
    m_state = State::Recording;
    m_llRecordStart = engine::clock().now();
    m_watchdog = engine::scheduler().every(kWatchdogInterval, [this] { OnTimerCalculateRecord(); });
    m_warning.stop();
    m_overlay.DisplaySpeek(true);
    m_listener.onStarted();
    if (!ThirdPartyManager::GetInstance()->StartRecord(
            m_strRecordPath, *this, [this](const std::string& reason) { OnRecordFailed(reason); })) {
        OnRecordFailed("the recorder did not start");
    }
}

void VoiceRecorder::Move(bool nearButton) {
    if (m_state == State::Recording && !nearButton) {
        m_state = State::Cancelled;
        m_overlay.DisplayTip(true);
    }
    OnTimerCalculateRecord();
}

void VoiceRecorder::Release() {
    if (m_state != State::Recording) {
        return Abort();
    }
    const bool longEnough = HasLasted(kShortestClip);
    if (longEnough) {
        HideOverlay();
    } else {
        Warn(true);
    }
    Stop(longEnough);
}

void VoiceRecorder::OnTimerCalculateRecord() {
    if (!HasLasted(kLongestClip)) {
        return;
    }
    if (m_state == State::Recording) {
        Warn(false);
        Stop(true);
    } else if (m_state == State::Cancelled) {
        Abort();
    }
}

void VoiceRecorder::Stop(bool keep) {
    m_state = State::Stopping;
    m_watchdog.stop();
    if (!ThirdPartyManager::GetInstance()->StopRecord(*this, [this, keep] { OnFinishRecord(keep); })) {
        Finish({});
    }
}

void VoiceRecorder::Warn(bool tooShort) {
    m_overlay.DisplayWaring(true, tooShort);
    m_warning = engine::scheduler().after(tooShort ? kTooShortWarningTime : kTooLongWarningTime,
                                          [this] { HideOverlay(); });
}

void VoiceRecorder::HideOverlay() {
    m_overlay.DisplaySpeek(false);
    m_overlay.DisplayWaring(false, true);
    m_overlay.DisplayTip(false);
}

void VoiceRecorder::OnRecordFailed(const std::string& reason) {
    QDLog::debug("OnRecordFailed strReason = {}", reason);
    // The overlay stays until the button is let go.
    if (m_state != State::Idle) {
        QDMessageMGT::GetInstance()->popupMessageBox(lookUp("@recordfailed"));
    }
    Finish({});
}

void VoiceRecorder::OnFinishRecord(bool keep) {
    QDLog::debug("OnFinishRecord m_bEnableSend = {:d}", keep);
    if (m_state != State::Stopping) {
        return;
    }
    const std::optional<Bytes> clip = keep ? engine::files().read(m_strRecordPath) : std::nullopt;
    if (clip) {
        QDLog::debug("nFileSize = {}", clip->size());
    }
    Finish(clip && clip->size() <= protocol::kMaxVoiceClip ? ByteView(*clip) : ByteView());
}

void VoiceRecorder::Finish(ByteView clip) {
    m_watchdog.stop();
    if (std::exchange(m_state, State::Idle) != State::Idle) {
        m_listener.onFinished(clip);
    }
}

bool VoiceRecorder::HasLasted(Seconds duration) const {
    return engine::clock().now() - m_llRecordStart + engine::kTimeTolerance >= duration;
}

} // namespace Table
