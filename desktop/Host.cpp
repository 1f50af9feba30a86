#include "desktop/Host.h"

#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "Classes/ThirdParty/platform/Android/JavaLayer.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "core/ui/QDNotificationNode.h"
#include "core/ui/QDPosition.h"
#include "engine/Bridge.h"
#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "protocol/Web.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <random>

namespace desktop {
namespace {

using Text = const std::string&;

void define(std::string_view name, auto method) {
    engine::bridge().define(JavaLayer::kManagerClass, name, std::move(method));
}

/// A machine without a battery never runs low.
float batteryLevel() {
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    return percent < 0 ? 1 : static_cast<float>(percent) / 100;
}

/// Proves to the sign-in service that the profile of that name is this machine's. It is kept with the
/// choices, which only the owner may read.
std::string secretKey(const std::string& name) {
    return "profileSecret:" + name;
}

std::string profileSecret(const std::string& name) {
    const std::string key = secretKey(name);
    if (const auto secret = engine::store().get(key).asString(); secret && !secret->empty()) {
        return *secret;
    }
    std::random_device random;
    const std::string secret =
        fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
    engine::store().set(key, secret);
    engine::store().flush();
    return secret;
}

/// What a phone would say for a moment. It stands below the top bar of every screen, which holds the room
/// number, the clock and the menu, and above the middle of the tables.
void ShowNote(const std::string& text) {
    constexpr Seconds kShown = 2.5;
    constexpr float kBelowTop = 100;
    constexpr engine::Size kPadding{36, 16};

    engine::Node& note = *QDNotificationNode::GetInstance()->add<engine::Node>();
    note.setPosition(QDPosition::GetInstance()->top() - engine::Vec2{0, kBelowTop});
    auto& ground = *note.add<engine::Sprite>("ui/dark_panel.png");
    auto& label = *note.add<engine::Label>(text, engine::TextStyle{.font = "Fonts/jianzhong.TTF"});
    label.setName("Note");
    ground.setBorders({18, 18, 18, 18});
    ground.setFixedSize({label.size().width + kPadding.width, label.size().height + kPadding.height});
    // A long path shrinks to fit between the screen's sides.
    const float room =
        QDPosition::GetInstance()->right().x - QDPosition::GetInstance()->left().x - kPadding.width;
    note.setScale(std::min(1.0f, room / ground.size().width));
    note.run(engine::act::sequence({engine::act::delay(kShown), engine::act::removeSelf()}));
}

} // namespace

Host::Host(Player player, std::unique_ptr<Headset> headset, std::ostream& console)
    : m_player(std::move(player)), m_voice(std::move(headset)), m_console(console) {
    forgetAnotherPlayer();
    defineSignIn();
    defineSharing();
    defineDevices();
}

void Host::openInvitation(const std::string& room) {
    Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventJoinRoom(room.c_str());
}

/// A stored profile signs in by itself, which is wrong when somebody else has started the game this time, or
/// when the profile has no secret yet: then the stored sign-in is older than the secrets. Only a later run
/// reads what is forgotten, so it is written with the settings' next flush, and not before the window opens.
void Host::forgetAnotherPlayer() const {
    constexpr auto kLastPlayer = "lastPlayer";
    const std::string name = m_player.isGuest ? "" : m_player.name;
    const bool hasSecret = !engine::store().get(secretKey(name)).asString().value_or("").empty();
    if (engine::store().get(kLastPlayer).asString() != name || (!m_player.isGuest && !hasSecret)) {
        engine::store().set(kLastPlayer, name);
        QDThirdPartyRecord::GetInstance()->ForgetThirdPartyUserInfo();
    }
}

void Host::defineSignIn() {
    define("InitThirdPartySDK", [](int, Text, Text) { return true; });
    define("IsThirdAppInstalled", [this](int) { return !m_player.isGuest; });
    define("ThirdPartyLogin", [this](int) {
        if (!m_player.isGuest) {
            const std::string code =
                m_player.name + protocol::kProfileSecretMark + profileSecret(m_player.name);
            Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventThirdPartyCode(code.c_str());
        }
        return !m_player.isGuest;
    });
    define("UserPay", [](int, Text) { return false; });
}

void Host::defineSharing() {
    define("ShareMessage", [this](int, int, Text text) { return copy(text, "@copiedText"); });
    define("ShareUrl", [this](int, int, Text url, Text, Text) { return copy(url, "@copiedLink"); });
    define("ShareImage", [this](int, int, Text path, Text, Text) {
        m_console << path << std::endl;
        ShowNote(lookUp("@savedPicture", path));
        return true;
    });
    engine::bridge().define(JavaLayer::kActivityClass, "DownLoadApp", [this](Text url) {
        m_console << url << std::endl;
        QDMessageMGT::GetInstance()->popupMessageBox(lookUp("@updateAddress", url));
        return true;
    });
}

void Host::defineDevices() {
    define("StartRecord", [this](Text path) { return m_voice.startRecording(path); });
    define("StopRecord", [this] { return m_voice.stopRecording(); });
    define("PlayRecord", [this](Text path, int tag) { return m_voice.play(path, tag); });
    define("VibratorDevice", [] { return true; });
    define("GetBatterLevel", batteryLevel);
}

bool Host::copy(const std::string& text, const char* newsKey) {
    engine::instance().setClipboardText(text);
    m_console << text << std::endl;
    ShowNote(lookUp(newsKey));
    return true;
}

} // namespace desktop
