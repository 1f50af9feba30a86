/*
 * Brings the client up to a settled lobby, then draws it one frame per call. The constructor
 * starts a local web server, points the logon address at it, opens the lobby and posts the hall
 * message straight into the message queue, so no logon server takes part. Time passes only when a
 * caller or the constructor steps the engine.
 */
#include "bench/Lobby.h"

#include "Classes/Global/GlobalOption.h"
#include "Classes/Global/Navigation.h"
#include "QDCore/QDLog.h"
#include "core/message/QDMessageMGT.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Stage.h"
#include "protocol/Logon.h"
#include "protocol/Settings.h"
#include "protocol/Web.h"
#include "protocol/Wire.h"
#include "servers/web/WebService.h"
#include "tests/support/Loopback.h"
#include "tests/support/Serving.h"

#include <filesystem>

namespace bench {
namespace {

/// Long enough for the scene to fade in and the dialog to open.
constexpr Seconds kSettlingTime = 2;

/// As the logon server words it.
constexpr auto kHallMessage = u"欢迎光临！创建房间后把房号告诉好友即可同桌，"
                              u"空位会由电脑玩家补上。祝您手气长红！";

// mkdtemp overwrites the six X's in place, so after success `path` itself holds the new folder's
// name.
std::string newFolder() {
    std::string path = std::filesystem::temp_directory_path() / "fellmoore-bench-XXXXXX";
    return mkdtemp(path.data()) ? path : throw std::runtime_error("cannot make " + path);
}

} // namespace

Lobby::Lobby(engine::Size pixels, bool withNotice)
    : m_writableFolder(newFolder()),
      m_engine({.resourceFolder = protocol::resourceFolder(),
                .writableFolder = m_writableFolder,
                .headless = true}) {
    m_application.onLaunch();
    m_engine.openWindow({.title = "FellmooreGame", .pixels = pixels, .depthBits = 24, .stencilBits = 8});
    // The queue is tied to the current engine's frames, so this must precede the steps that
    // deliver the hall message.
    QDMessageMGT::GetInstance()->registerScheduler();

    const std::string address = test::loopbackAddress();
    m_web.Get(protocol::kNoticePath, [](const httplib::Request&, httplib::Response& response) {
        const servers::Reply page = servers::WebService::noticePage();
        response.set_content(page.body, page.contentType);
    });
    m_web.set_socket_options(test::reuseAddressOnly);
    // Binding before the thread starts lets a failure throw here, and a request that comes before
    // the thread runs waits instead of being refused.
    if (!m_web.bind_to_port(address, protocol::settings().webPort)) {
        throw std::runtime_error("cannot serve the notice on " + address);
    }
    m_serving = std::jthread([this] { m_web.listen_after_bind(); });
    CGlobalOption::GetInstance()->SetLogonAddress(address);
    CGlobalOption::GetInstance()->SetLogonModel(withNotice ? protocol::kModelNotice : 0);

    // The lobby asks the logon server for its message, and would complain that there is none to ask.
    QDLog::setListener([](QDLog::Kind, std::string_view) {});
    Navigation::Get().OpenLobby(Transition::Cut);
    advance(kSettlingTime);
    QDMessageMGT::GetInstance()->postNetWorkMessage(
        {protocol::kMainHall, protocol::kSubHallMessage},
        protocol::encode(protocol::ServerText{.text = kHallMessage}));
    // A reply may take longer than the simulated seconds, so the second settling starts only once
    // no request is pending.
    engine::http().waitUntilIdle();
    advance(kSettlingTime);
    QDLog::setListener({});

    // The engine takes turns with two draw lists, and each grows once.
    frame();
    frame();
}

Lobby::~Lobby() {
    engine::stage().clear();
    QDMessageMGT::GetInstance()->unregisterScheduler();
    // Makes listen_after_bind return; otherwise the join in m_serving's destructor would never
    // end.
    m_web.stop();
    std::filesystem::remove_all(m_writableFolder);
}

bool Lobby::frame(Seconds elapsed) {
    m_engine.step(elapsed);
    return m_engine.present();
}

void Lobby::advance(Seconds duration) {
    // Steps without presenting: 2 seconds make about 120 steps.
    for (; duration > 0; duration -= kFrame) {
        m_engine.step(kFrame);
    }
}

} // namespace bench
