#include "servers/web/WebServer.h"

#include "QDCore/QDLog.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>

#include <charconv>
#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace servers {
namespace {

using Clock = std::chrono::steady_clock;

/// The threads that answer requests that have come whole. A request is read before it takes one, so a peer
/// that sends slowly holds none of them.
constexpr std::size_t kWorkers = 16;
/// The library's threads, which only hand each accepted connection on.
constexpr std::size_t kAcceptors = 2;
constexpr std::size_t kMaxRequestSize = 8192;
/// A request line and headers longer than this are the library's to refuse.
constexpr std::size_t kMaxHeadSize = 8192;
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

/// One exchange over an accepted socket: first the bytes of the request that have been read already, then
/// the socket, which it reads in blocks. Every wait ends by the exchange's deadline.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(socket_t socket, std::string request, Clock::time_point deadline)
        : m_socket(socket), m_deadline(deadline), m_request(std::move(request)) {}

    bool is_readable() const override {
        return m_requestRead < m_request.size() || m_begin < m_end || waitFor(POLLIN);
    }
    bool is_writable() const override { return waitFor(POLLOUT); }

    ssize_t read(char* bytes, std::size_t size) override {
        if (m_requestRead < m_request.size()) {
            const std::size_t taken = m_request.copy(bytes, size, m_requestRead);
            m_requestRead += taken;
            return static_cast<ssize_t>(taken);
        }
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
    std::string m_request;
    std::size_t m_requestRead = 0;
    std::array<char, 4096> m_buffer{};
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

/// Whether `bytes` hold a whole request, as far as its head tells, or more than may be waited for.
bool isWhole(std::string_view bytes) {
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) {
        return bytes.size() > kMaxHeadSize;
    }
    std::string head(bytes.substr(0, headEnd + 2));
    std::ranges::transform(head, head.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string_view body = bytes.substr(headEnd + 4);
    if (head.find("\r\ntransfer-encoding:") != std::string::npos) {
        return body.ends_with("0\r\n\r\n") || body.size() > kMaxRequestSize;
    }
    constexpr std::string_view kLength = "\r\ncontent-length:";
    const std::size_t length = head.find(kLength);
    if (length == std::string::npos) {
        return true;
    }
    const std::size_t digits = head.find_first_not_of(" \t", length + kLength.size());
    std::size_t expected = 0;
    const bool isNumber =
        digits != std::string::npos &&
        std::from_chars(head.data() + digits, head.data() + head.size(), expected).ec == std::errc();
    return !isNumber || body.size() >= std::min(expected, kMaxRequestSize + 1);
}

/// Reads the requests of many connections at once on one thread, and hands each to `answer` once it is
/// whole. A connection that has not sent its request by the exchange's deadline is closed.
class Gatherer {
public:
    using Answer = std::function<void(socket_t, std::string request, Clock::time_point deadline)>;
    using Drop = std::function<void(socket_t)>;

    Gatherer(Answer answer, Drop drop)
        : m_answer(std::move(answer)),
          m_drop(std::move(drop)),
          m_poll(epoll_create1(EPOLL_CLOEXEC)),
          m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        epoll_event event{.events = EPOLLIN, .data{.fd = m_wake}};
        epoll_ctl(m_poll, EPOLL_CTL_ADD, m_wake, &event);
        m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
    }

    ~Gatherer() {
        m_thread.request_stop();
        wake();
        m_thread.join();
        for (const auto& [socket, pending] : m_pending) {
            m_drop(socket);
        }
        for (const socket_t socket : m_added) {
            m_drop(socket);
        }
        close(m_wake);
        close(m_poll);
    }

    void add(socket_t socket) {
        {
            const std::scoped_lock lock(m_mutex);
            m_added.push_back(socket);
        }
        wake();
    }

private:
    struct Pending {
        std::string request;
        Clock::time_point deadline;
    };

    void wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(m_wake, &one, sizeof one);
    }

    void run(const std::stop_token& stop) {
        constexpr int kMaxEvents = 64;
        constexpr int kLookInterval = 100; // milliseconds between looks at the deadlines
        std::array<epoll_event, kMaxEvents> events{};
        Clock::time_point lastLook = Clock::now();
        while (!stop.stop_requested()) {
            const int count = epoll_wait(m_poll, events.data(), kMaxEvents, kLookInterval);
            for (int index = 0; index < count; ++index) {
                const socket_t socket = events[static_cast<std::size_t>(index)].data.fd;
                socket == m_wake ? takeAdded() : read(socket);
            }
            if (Clock::now() - lastLook >= std::chrono::milliseconds(kLookInterval)) {
                lastLook = Clock::now();
                dropLate(lastLook);
            }
        }
    }

    void takeAdded() {
        std::uint64_t ignored = 0;
        [[maybe_unused]] const ssize_t read = ::read(m_wake, &ignored, sizeof ignored);
        std::vector<socket_t> added;
        {
            const std::scoped_lock lock(m_mutex);
            added.swap(m_added);
        }
        for (const socket_t socket : added) {
            fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
            epoll_event event{.events = EPOLLIN | EPOLLRDHUP, .data{.fd = socket}};
            m_pending[socket] = {{}, Clock::now() + kExchangeLimit};
            if (epoll_ctl(m_poll, EPOLL_CTL_ADD, socket, &event) != 0) {
                finish(socket, false);
            }
        }
    }

    void read(socket_t socket) {
        const auto found = m_pending.find(socket);
        if (found == m_pending.end()) {
            return;
        }
        std::string& request = found->second.request;
        std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t received = recv(socket, buffer.data(), buffer.size(), 0);
            if (received > 0) {
                request.append(buffer.data(), static_cast<std::size_t>(received));
                if (isWhole(request)) {
                    return finish(socket, true);
                }
            } else if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            } else if (received < 0 && errno == EINTR) {
                continue;
            } else {
                return finish(socket, false); // closed before its request was whole
            }
        }
    }

    void dropLate(Clock::time_point now) {
        std::vector<socket_t> late;
        for (const auto& [socket, pending] : m_pending) {
            if (pending.deadline <= now) {
                late.push_back(socket);
            }
        }
        for (const socket_t socket : late) {
            finish(socket, false);
        }
    }

    void finish(socket_t socket, bool isWhole) {
        epoll_ctl(m_poll, EPOLL_CTL_DEL, socket, nullptr);
        const auto found = m_pending.find(socket);
        Pending pending = std::move(found->second);
        m_pending.erase(found);
        if (isWhole) {
            fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) & ~O_NONBLOCK);
            m_answer(socket, std::move(pending.request), pending.deadline);
        } else {
            m_drop(socket);
        }
    }

    Answer m_answer;
    Drop m_drop;
    int m_poll;
    int m_wake;
    std::mutex m_mutex;
    std::vector<socket_t> m_added; ///< Still to be watched.
    std::unordered_map<socket_t, Pending> m_pending;
    std::jthread m_thread;
};

} // namespace

/// The library's server, but for how it takes an accepted socket: past a gate that counts the connections of
/// each address, to a gatherer that reads the request, and then to a worker, through a stream with a
/// deadline. One request a connection.
class GatedHttpServer final : public httplib::Server {
public:
    explicit GatedHttpServer(std::size_t connectionsPerAddress)
        : m_connectionsPerAddress(connectionsPerAddress), m_workers(kWorkers) {
        m_gatherer.emplace(
            [this](socket_t socket, std::string request, Clock::time_point deadline) {
                answer(socket, std::move(request), deadline);
            },
            [this](socket_t socket) { drop(socket); });
    }

    ~GatedHttpServer() override {
        m_gatherer.reset(); // before the workers, to which it hands requests
        m_workers.shutdown();
    }

    /// The library's queue of connections not yet accepted is so short that a burst of them leaves the next
    /// client to try again a second later. Once bound.
    void lengthenQueue() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t socket) override {
        if (enter(socket)) {
            const int yes = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            m_gatherer->add(socket);
        } else {
            shutdown(socket, SHUT_RDWR);
            close(socket);
        }
        return true;
    }

    void answer(socket_t socket, std::string request, Clock::time_point deadline) {
        m_workers.enqueue([this, socket, request = std::move(request), deadline]() mutable {
            bool closed = false;
            DeadlineStream stream(socket, std::move(request), deadline);
            process_request(stream, true, closed, nullptr);
            drop(socket);
        });
    }

    void drop(socket_t socket) {
        if (const std::optional<in_addr_t> peer = peerOf(socket)) {
            leave(*peer);
        }
        shutdown(socket, SHUT_RDWR);
        close(socket);
    }

    static std::optional<in_addr_t> peerOf(socket_t socket) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return std::nullopt;
        }
        return address.sin_addr.s_addr;
    }

    /// Whether the peer's address holds fewer than its share of connections; it counts this one if so.
    bool enter(socket_t socket) {
        const std::optional<in_addr_t> peer = peerOf(socket);
        if (!peer) {
            return false;
        }
        const std::scoped_lock lock(m_mutex);
        std::size_t& open = m_connections[*peer];
        if (open >= m_connectionsPerAddress) {
            return false;
        }
        ++open;
        return true;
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
    httplib::ThreadPool m_workers;
    std::optional<Gatherer> m_gatherer;
};

WebServer::WebServer(const Options& options, Store& store)
    : m_service(options.settings, store),
      m_signIn(options, store),
      m_server(std::make_unique<GatedHttpServer>(options.limits.webConnections)) {
    m_server->new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kAcceptors).release(); };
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
