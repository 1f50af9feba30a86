#include "desktop/Host.h"

#include "Classes/Global/Navigation.h"
#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "Classes/ThirdParty/platform/Android/JavaLayer.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "engine/Bridge.h"
#include "engine/Engine.h"
#include "engine/storage/KeyValueStore.h"

#include <SDL.h>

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

/// A stored profile signs in by itself, which is wrong when somebody else has started the game this time.
void Host::forgetAnotherPlayer() const {
    constexpr auto kLastPlayer = "lastPlayer";
    const std::string name = m_player.isGuest ? "" : m_player.name;
    if (engine::store().get(kLastPlayer).asString() != name) {
        engine::store().set(kLastPlayer, name);
        QDThirdPartyRecord::GetInstance()->ClearThirdPartyUserInfo();
    }
}

void Host::defineSignIn() {
    define("InitThirdPartySDK", [](int, Text, Text) { return true; });
    define("IsThirdAppInstalled", [this](int) { return !m_player.isGuest; });
    define("ThirdPartyLogin", [this](int) {
        if (!m_player.isGuest) {
            Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventThirdPartyCode(m_player.name.c_str());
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
        Navigation::Get().ShowNews(lookUp("@savedPicture", path));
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
    Navigation::Get().ShowNews(lookUp(newsKey));
    return true;
}

} // namespace desktop
