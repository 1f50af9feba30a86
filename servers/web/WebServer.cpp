#include "servers/web/WebServer.h"

#include "QDCore/QDLog.h"

#include <httplib.h>

namespace servers {
namespace {

constexpr std::size_t kWorkers = 4;
constexpr std::size_t kMaxRequestSize = 8192;
/// How long a silent client may hold a worker, and so delay the servers' exit.
constexpr time_t kPatienceSeconds = 3;

using Request = httplib::Request;

httplib::Server::Handler answerWith(std::function<Reply(const Request&)> answer) {
    return [answer = std::move(answer)](const Request& request, httplib::Response& response) {
        Reply reply;
        try {
            reply = answer(request);
        } catch (const std::runtime_error& error) {
            QDLog::error("cannot answer {}: {}", request.path, error.what());
            reply = Reply::refusal(kHttpServerError, "internal error");
        }
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType);
    };
}

/// The library's own choice would let a second server share the port unnoticed.
void reuseAddressOnly(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

} // namespace

WebServer::WebServer(const Options& options, Store& store)
    : m_service(options.settings, store),
      m_signIn(options.settings, store),
      m_server(std::make_unique<httplib::Server>()) {
    m_server->new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kWorkers).release(); };
    m_server->set_socket_options(reuseAddressOnly)
        .set_tcp_nodelay(true)
        .set_keep_alive_max_count(1)
        .set_keep_alive_timeout(kPatienceSeconds)
        .set_read_timeout(kPatienceSeconds)
        .set_payload_max_length(kMaxRequestSize);
    m_server->set_mount_point(kFaceFolder, options.resourceFolder + kFaceFolder);
    addRoutes();

    if (!m_server->bind_to_port(options.address, options.settings.webPort)) {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", options.address,
                                             options.settings.webPort,
                                             std::generic_category().message(errno)));
    }
    m_thread = std::jthread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running()) { // until then it would not notice being stopped
        std::this_thread::yield();
    }
}

WebServer::~WebServer() {
    m_server->stop();
}

void WebServer::addRoutes() {
    using namespace protocol;
    const auto get = [this](const char* path, auto answer) { m_server->Get(path, answerWith(answer)); };
    const auto post = [this](const char* path, auto answer) { m_server->Post(path, answerWith(answer)); };

    for (const char* path : {kNoticePath, "/"}) { // a shared link leads to the root
        get(path, [](const Request&) { return WebService::noticePage(); });
    }
    post(kFormPath, [this](const Request& request) { return m_service.answerForm(request.body); });
    post(kSoapPath, [this](const Request& request) { return m_service.answerSoap(request.body); });

    get(kAccessTokenPath, [this](const Request& request) {
        return m_signIn.accessToken(request.get_param_value("appid"), request.get_param_value("secret"),
                                    request.get_param_value("code"), request.remote_addr);
    });
    get(kRefreshTokenPath, [this](const Request& request) {
        return m_signIn.refreshToken(request.get_param_value("appid"),
                                     request.get_param_value("refresh_token"), request.remote_addr);
    });
    get(kUserInfoPath, [this](const Request& request) {
        return m_signIn.userInfo(request.get_param_value("access_token"), request.get_param_value("openid"),
                                 request.remote_addr);
    });
}

} // namespace servers
