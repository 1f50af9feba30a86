#pragma once

#include "Classes/Table/UserTalk.h"
#include "Classes/Table/VoiceQueue.h"
#include "Classes/Table/VoiceRecorder.h"
#include "engine/ui/Widget.h"

namespace Table {

class TableScene;

/// A table's talk: sends what the player chooses, types or records, and shows and plays what arrives.
class TableChat {
public:
    /// Adds the bubbles and the recording overlay to the scene, and takes over the talk button.
    TableChat(TableScene& scene, engine::Ref<SpeekLayer> overlay, engine::Widget& panelButton,
              engine::Widget& talkButton);

    /// Acts on the chat panel's local commands and ignores all others.
    void OnChoice(int command, ByteView data);

    bool OnSubUserChat(ByteView body);

    /// Drops the recording and the waiting clips, and lets the music go on.
    void Stop();

private:
    void SendChoice(protocol::ChatKind kind, ByteView data);
    void SendText(ByteView data);
    void Say(const protocol::CMD_C_UserChat& chat, Seconds rest);
    void OnClipRecorded(ByteView clip);
    bool IsShownAtOnce(protocol::ChatKind ownChat) const;
    void Show(const protocol::CMD_S_UserChat& chat);
    std::string TextOf(const protocol::CMD_S_UserChat& chat) const;

    TableScene& m_scene;
    const ChatRules& m_rules;
    engine::Widget& m_panelButton;
    UserTalk* m_pUserTalk;
    VoiceQueue m_clips;
    VoiceRecorder m_recorder;
};

} // namespace Table
