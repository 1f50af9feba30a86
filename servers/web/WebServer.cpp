#include "servers/web/WebServer.h"

#include "QDCore/QDLog.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/tcp.h>
#include <poll.h>

#include <chrono>
#include <mutex>
#include <unordered_map>

namespace servers {
namespace {

using Clock = std::chrono::steady_clock;

/// One connection a worker: as many as may be open at once.
constexpr std::size_t kWorkers = 64;
constexpr std::size_t kMaxRequestSize = 8192;
/// The longest that one exchange, from the first byte of the request to the last of the answer, may take.
constexpr Clock::duration kExchangeLimit = std::chrono::seconds(5);
/// The longest wait for one read or write within it.
constexpr Clock::duration kPatience = std::chrono::seconds(2);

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

/// One exchange over an accepted socket, which it reads in blocks. Every wait ends by the exchange's
/// deadline.
class DeadlineStream final : public httplib::Stream {
public:
    explicit DeadlineStream(socket_t socket) : m_socket(socket), m_deadline(Clock::now() + kExchangeLimit) {}

    bool is_readable() const override { return m_begin < m_end || waitFor(POLLIN); }
    bool is_writable() const override { return waitFor(POLLOUT); }

    ssize_t read(char* bytes, std::size_t size) override {
        if (m_begin == m_end) {
            if (!waitFor(POLLIN)) {
                return -1;
            }
            const ssize_t received = recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
            if (received <= 0) {
                return received;
            }
            m_begin = 0;
            m_end = static_cast<std::size_t>(received);
        }
        const std::size_t taken = std::min(size, m_end - m_begin);
        std::copy_n(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_begin), taken, bytes);
        m_begin += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* bytes, std::size_t size) override {
        return waitFor(POLLOUT) ? send(m_socket, bytes, size, MSG_NOSIGNAL) : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        describe(getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override { describe(getsockname, ip, port); }
    socket_t socket() const override { return m_socket; }

private:
    bool waitFor(short events) const {
        const auto left = std::min(kPatience, m_deadline - Clock::now());
        const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        pollfd watched{.fd = m_socket, .events = events, .revents = 0};
        return milliseconds > 0 && poll(&watched, 1, static_cast<int>(milliseconds)) > 0;
    }

    template <typename Query>
    void describe(Query query, std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        std::array<char, INET_ADDRSTRLEN> text{};
        if (query(m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
            inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size())) {
            ip = text.data();
            port = ntohs(address.sin_port);
        }
    }

    socket_t m_socket;
    Clock::time_point m_deadline;
    std::array<char, 4096> m_buffer{};
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

} // namespace

/// The library's server, but for how it takes an accepted socket: past a gate that counts the connections of
/// each address, and through a stream with a deadline. One request a connection.
class GatedHttpServer final : public httplib::Server {
public:
    explicit GatedHttpServer(std::size_t connectionsPerAddress)
        : m_connectionsPerAddress(connectionsPerAddress) {}

    /// The library's queue of connections not yet accepted is so short that a burst of them leaves the next
    /// client to try again a second later. Once bound.
    void lengthenQueue() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t socket) override {
        bool closed = false;
        if (const std::optional<in_addr_t> peer = enter(socket)) {
            const int yes = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            DeadlineStream stream(socket);
            process_request(stream, true, closed, nullptr);
            leave(*peer);
        }
        shutdown(socket, SHUT_RDWR);
        close(socket);
        return closed;
    }

    /// The peer's address, unless it holds its share of connections already.
    std::optional<in_addr_t> enter(socket_t socket) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return std::nullopt;
        }
        const std::scoped_lock lock(m_mutex);
        std::size_t& open = m_connections[address.sin_addr.s_addr];
        if (open >= m_connectionsPerAddress) {
            return std::nullopt;
        }
        ++open;
        return address.sin_addr.s_addr;
    }

    void leave(in_addr_t peer) {
        const std::scoped_lock lock(m_mutex);
        if (--m_connections[peer] == 0) {
            m_connections.erase(peer);
        }
    }

    const std::size_t m_connectionsPerAddress;
    std::mutex m_mutex;
    std::unordered_map<in_addr_t, std::size_t> m_connections; ///< Open ones, by address.
};

WebServer::WebServer(const Options& options, Store& store)
    : m_service(options.settings, store),
      m_signIn(options, store),
      m_server(std::make_unique<GatedHttpServer>(options.limits.webConnections)) {
    m_server->new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kWorkers).release(); };
    m_server->set_socket_options(reuseAddressOnly).set_payload_max_length(kMaxRequestSize);
    m_server->set_mount_point(kFaceFolder, options.resourceFolder + kFaceFolder);
    addRoutes();

    if (!m_server->bind_to_port(options.address, options.settings.webPort)) {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", options.address,
                                             options.settings.webPort,
                                             std::generic_category().message(errno)));
    }
    m_server->lengthenQueue();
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
    post(kFormPath,
         [this](const Request& request) { return m_service.answerForm(request.body, request.remote_addr); });
    post(kSoapPath,
         [this](const Request& request) { return m_service.answerSoap(request.body, request.remote_addr); });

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
