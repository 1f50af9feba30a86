/*
 * Moves speech between the headset and clip files, and reports the results through the Java entry
 * points. A recording lasts from the start, which remembers its path, to the stop, which encodes
 * and writes it; the end of playback comes from a timer.
 */
#include "desktop/Voice.h"

#include "Classes/ThirdParty/platform/Android/JavaLayer.h"
#include "engine/Engine.h"
#include "engine/storage/Files.h"

#include <utility>

namespace desktop {

bool Voice::startRecording(const std::string& path) {
    m_recordingPath = m_headset->startListening() ? path : "";
    return !m_recordingPath.empty();
}

bool Voice::stopRecording() {
    // Emptying the path first ends the recording whatever follows, so a second stop returns false.
    const std::string path = std::exchange(m_recordingPath, "");
    if (path.empty()) {
        return false;
    }
    if (Samples speech = m_headset->stopListening(); speech.empty()) {
        Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventRecordFailed("nothing was heard");
    } else if (!engine::Files::write(path, encodeClip(std::move(speech)))) {
        Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventRecordFailed("the clip cannot be stored");
    } else {
        Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventFinishRecord();
    }
    return true;
}

bool Voice::play(const std::string& path, int tag) {
    // Otherwise the old clip's timer would cut the new one short.
    m_playing.stop();
    const auto speech = decodeClip(engine::files().read(path).value_or(Bytes()));
    m_headset->play(speech.value_or(Samples()));
    if (!speech) {
        Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventPlayVoiceFailed(path.c_str(), tag,
                                                                             "no voice clip");
        return true;
    }
    constexpr Seconds kDeviceLatency = 0.15;
    // 32000 samples at 16000 a second last 2 s, so the end is reported after 2.15 s.
    m_playing = engine::scheduler().after(
        static_cast<Seconds>(speech->size()) / kVoiceRate + kDeviceLatency, [this, path, tag] {
            m_headset->play({});
            Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventFinishPlayRecord(path.c_str(), tag);
        });
    return true;
}

} // namespace desktop
