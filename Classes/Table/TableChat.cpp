/*
 * Carries chat between the player, the server and the seats' bubbles. OnChoice turns a local
 * command into a message for Say, recorded clips reach Say through OnClipRecorded, and
 * OnSubUserChat takes what the server relays. Both directions meet in Show, and IsShownAtOnce
 * decides which of them displays the player's own chat. Voice clips go on to m_clips, which is
 * also told when the player is recording.
 */
#include "Classes/Table/TableChat.h"

#include "Classes/Table/CoolDownRing.h"
#include "Classes/Table/TableScene.h"
#include "QDCore/QDAssert.h"
#include "QDCore/QDText.h"
#include "QDCore/QDTools.h"

namespace Table {

namespace {

/// Above the tiles and cards, and below the results and the dialogs.
constexpr int kTalkZOrder = 95;

template <typename Unit>
struct ChatText {
    std::basic_string<Unit> text;
    // No length precedes the text: it fills the rest of the message.
    void fields(auto& io) { io(protocol::textToEnd(text)); }
};

template <typename Unit>
std::basic_string<Unit> ReadText(ByteView bytes) {
    // Bytes that cannot be decoded count as empty text.
    return protocol::decode<ChatText<Unit>>(bytes).value_or(ChatText<Unit>{}).text;
}

} // namespace

// The recorder's callbacks use m_clips, so the queue has to be built first. The rules are
// references into the scene's options, which must therefore outlive this object.
TableChat::TableChat(TableScene& scene, engine::Ref<SpeekLayer> overlay, engine::Widget& panelButton,
                     engine::Widget& talkButton)
    : m_scene(scene),
      m_rules(scene.GetOptions().chat),
      m_panelButton(panelButton),
      m_pUserTalk(scene.addChild(engine::create<UserTalk>(scene.GetOptions().talk), kTalkZOrder)),
      m_clips(scene.GetOptions().voice,
              [this](u16 view, bool speaking) {
                  m_pUserTalk->DisplayUserVoice(view, speaking, m_scene.GetSeatOrigin(view));
              }),
      m_recorder(*scene.addChild(std::move(overlay), kTalkZOrder),
                 {.onStarted = [this] { m_clips.SetRecording(true); },
                  .onFinished = [this](ByteView clip) { OnClipRecorded(clip); }}) {
    const VoiceRules& voice = scene.GetOptions().voice;
    AddCoolDownRing(panelButton, m_rules.ring);
    AddCoolDownRing(talkButton, voice.ring);
    talkButton.onTouch([this, &talkButton, &voice](engine::TouchPhase phase, const engine::Touch& touch) {
        // The recorder handles the release before the button starts to rest.
        m_recorder.OnEventChatButtonTouch(talkButton, phase, touch);
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) {
            StartCoolDown(talkButton, voice.restAfterRelease);
        }
    });
}

void TableChat::Stop() {
    m_recorder.Abort();
    m_clips.Clear();
}

void TableChat::OnChoice(int command, ByteView data) {
    switch (command) {
    case LOCAL_CMD_QUICK_SPEECH:
        return SendChoice(protocol::CHAT_QUICK_SPEECH, data);
    case LOCAL_CMD_EXPRESSION:
        return SendChoice(protocol::CHAT_EXPRESSION, data);
    case LOCAL_CMD_CHAT_TEXT:
        return SendText(data);
    default:
        return;
    }
}

void TableChat::SendChoice(protocol::ChatKind kind, ByteView data) {
    const auto index = protocol::decode<i32>(data);
    QD_CHECK(index);
    Say({kind, m_scene.GetMeChairID(), *index, {}}, m_rules.restAfterChoice);
}

void TableChat::SendText(ByteView data) {
    const std::string text = ReadText<char>(data);
    // The same limit applies to different units: a character of three UTF-8 bytes that is one
    // UTF-16 unit uses up 3 of it in one encoding and 1 in the other.
    Bytes payload =
        m_scene.GetOptions().commands.chatTextIsUtf16
            ? protocol::encode(
                  ChatText<char16_t>{QDTools::UTF8ToUnicode(text).substr(0, protocol::kMaxChatText)})
            : protocol::encode(ChatText<char>{std::string(QDText::cut(text, protocol::kMaxChatText))});
    Say({protocol::CHAT_TEXT, m_scene.GetMeChairID(), 0, std::move(payload)}, m_rules.restAfterText);
}

void TableChat::Say(const protocol::CMD_C_UserChat& chat, Seconds rest) {
    // Without a user of its own the client sends nothing, shows nothing and starts no rest; Show
    // relies on a seated sender.
    if (!m_scene.GetMeUserItem()) {
        return;
    }
    m_scene.SendSocketData(protocol::kSubUserChat, chat);
    if (IsShownAtOnce(chat.kind)) {
        Show(chat);
    }
    StartCoolDown(m_panelButton, rest);
}

void TableChat::OnClipRecorded(ByteView clip) {
    if (!clip.empty()) {
        Say({protocol::CHAT_VOICE, m_scene.GetMeChairID(), 0, {clip.begin(), clip.end()}}, 0);
    }
    // Done for an empty clip too, or m_clips would go on as if the recording still ran. A clip
    // that was sent has joined the queue by then, through Say and Show.
    m_clips.SetRecording(false);
}

bool TableChat::OnSubUserChat(ByteView body) {
    const auto chat = protocol::decode<protocol::CMD_S_UserChat>(body);
    QD_CHECK(chat, false);
    // Show may dereference the sender's user, so chat from an empty or impossible chair is
    // dropped, though the message still counts as handled.
    const bool seated = chat->chair < m_scene.GetLimits().chairs && m_scene.GetTableUserItem(chat->chair);
    const bool shownAlready = chat->chair == m_scene.GetMeChairID() && IsShownAtOnce(chat->kind);
    if (seated && !shownAlready) {
        Show(*chat);
    }
    return true;
}

// Say and OnSubUserChat both ask this, so that the player's own chat is displayed by just one of
// them. With showsOwnAtOnce off, a phrase waits for the relay, while a voice clip is queued by Say
// and its relay is ignored.
bool TableChat::IsShownAtOnce(protocol::ChatKind ownChat) const {
    return m_rules.showsOwnAtOnce || ownChat == protocol::CHAT_VOICE;
}

void TableChat::Show(const protocol::CMD_S_UserChat& chat) {
    const u16 view = m_scene.SwitchViewChairID(chat.chair);
    const engine::Vec2 origin = m_scene.GetSeatOrigin(view);
    switch (chat.kind) {
    case protocol::CHAT_QUICK_SPEECH: {
        const int gender = m_rules.speaksByGender ? m_scene.GetTableUserItem(chat.chair)->GetGender() : 0;
        return m_pUserTalk->UserSpeekShortMessage(view, gender, chat.index, origin);
    }
    case protocol::CHAT_EXPRESSION:
        return m_pUserTalk->UserSpeekExpression(view, chat.index, origin);
    case protocol::CHAT_TEXT:
        return m_pUserTalk->UserSpeekText(view, TextOf(chat), origin);
    case protocol::CHAT_VOICE:
        if (!chat.payload.empty()) {
            m_clips.Add(chat.chair, view, chat.payload);
        }
        return;
    }
}

std::string TableChat::TextOf(const protocol::CMD_S_UserChat& chat) const {
    // Has to follow the same flag as SendText, since the payload does not tell its encoding.
    return m_scene.GetOptions().commands.chatTextIsUtf16
               ? QDTools::UnicodeToUTF8(ReadText<char16_t>(chat.payload))
               : ReadText<char>(chat.payload);
}

} // namespace Table
