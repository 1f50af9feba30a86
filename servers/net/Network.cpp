#include "servers/net/Network.h"

#include "QDCore/QDLog.h"
#include "QDCore/QDTools.h"
#include "core/net/codec/QDFrameStream.h"
#include "core/net/codec/QDHandshake.h"
#include "servers/Refusals.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <list>

namespace servers {
namespace {

using asio::ip::tcp;

constexpr Seconds kQuietLimit = 30;
constexpr std::size_t kReadSize = 8192;
/// A client that lets this much pile up has stopped reading.
constexpr std::size_t kMaxBacklog = 1 << 20;
/// So that a flood from one client cannot hold up the clock.
constexpr int kMaxEventsPerServe = 256;

/// Pending reads and writes share in owning it, so it outlives its place in the list of clients.
class Client : public Connection, public std::enable_shared_from_this<Client> {
public:
    Client(tcp::socket socket, const std::vector<std::string>& keys,
           const Network::SessionFactory& makeSession)
        : m_socket(std::move(socket)), m_keys(keys), m_makeSession(makeSession) {}

    void start() {
        try {
            m_socket.set_option(tcp::no_delay(true));
            m_serverHost = m_socket.local_endpoint().address().to_string();
            m_ipAddress = std::bit_cast<u32>(m_socket.remote_endpoint().address().to_v4().to_bytes());
            read();
        } catch (const std::system_error&) {
            close();
        }
    }

    void sendBytes(TCP_Command command, ByteView payload = {}) override {
        const ByteView frame = m_stream.pack(command, payload);
        m_backlog.insert(m_backlog.end(), frame.begin(), frame.end());
        if (m_backlog.size() > kMaxBacklog) {
            close();
        }
        write();
    }

    const std::string& serverHost() const override { return m_serverHost; }
    u32 ipAddress() const override { return m_ipAddress; }

    void advance(Seconds elapsed) {
        m_quiet += elapsed;
        if (m_quiet < kQuietLimit) {
            return;
        }
        m_quiet = 0;
        if (std::exchange(m_probed, true) || !m_session) {
            close();
        } else {
            sendBytes(QDKernel::kProbe);
        }
    }

    bool isOpen() const { return m_socket.is_open(); }

    void close() {
        asio::error_code ignored;
        m_socket.close(ignored);
    }

    void endSession() { m_session.reset(); }

private:
    void read() {
        m_socket.async_read_some(asio::buffer(m_incoming),
                                 [self = shared_from_this()](asio::error_code error, std::size_t size) {
                                     if (!error && self->receive(ByteView(self->m_incoming).first(size))) {
                                         self->read();
                                     } else {
                                         self->close();
                                     }
                                 });
    }

    void write() {
        if (!isOpen() || !m_outgoing.empty() || m_backlog.empty()) {
            return;
        }
        m_outgoing.swap(m_backlog);
        asio::async_write(m_socket, asio::buffer(m_outgoing),
                          [self = shared_from_this()](asio::error_code error, std::size_t) {
                              self->m_outgoing.clear();
                              error ? self->close() : self->write();
                          });
    }

    bool receive(ByteView bytes) {
        try {
            while (const auto message = m_stream.unpack(bytes)) {
                if (!isOpen() || !dispatch(message->command, message->payload)) {
                    return false;
                }
            }
            return !m_stream.isBroken();
        } catch (const std::runtime_error& error) {
            QDLog::error("dropping a client: {}", error.what());
            return false;
        }
    }

    bool dispatch(TCP_Command command, ByteView payload) {
        m_quiet = 0;
        m_probed = false;
        if (!m_session) {
            return command == QDKernel::kHandshake && shakeHands(payload);
        }
        if (command == QDKernel::kHeartbeat) {
            sendBytes(QDKernel::kHeartbeat);
        }
        return command.wMainCmdID == QDKernel::kMain || m_session->onMessage(command, payload);
    }

    bool shakeHands(ByteView payload) {
        const auto handshake = protocol::decode<QDHandshake>(payload);
        const auto fits = [&](const std::string& key) { return handshake->isSignedWith(key); };
        if (!handshake || std::ranges::none_of(m_keys, fits)) {
            refused("a handshake from {}", QDTools::cvtAddressToStr(m_ipAddress));
            return false;
        }
        m_session = m_makeSession(*this);
        return true;
    }

    tcp::socket m_socket;
    const std::vector<std::string>& m_keys;
    const Network::SessionFactory& m_makeSession;
    std::string m_serverHost;
    u32 m_ipAddress = 0;

    QDFrameStream m_stream;
    std::array<u8, kReadSize> m_incoming{};
    Bytes m_outgoing; ///< Being written.
    Bytes m_backlog;

    Seconds m_quiet = 0;
    bool m_probed = false;
    std::unique_ptr<Session> m_session;
};

struct Listener {
    tcp::acceptor acceptor;
    Network::SessionFactory makeSession;
};

} // namespace

class Network::Impl {
public:
    explicit Impl(std::vector<std::string> keys) : m_keys(std::move(keys)) {}

    ~Impl() {
        for (const auto& client : m_clients) {
            client->close();
        }
        dropClosed();
    }

    void listen(const std::string& address, u16 port, SessionFactory makeSession) {
        try {
            tcp::acceptor acceptor(m_context, {asio::ip::make_address_v4(address), port});
            accept(m_listeners.emplace_back(Listener{std::move(acceptor), std::move(makeSession)}));
        } catch (const std::system_error& error) {
            throw std::runtime_error(
                fmt::format("cannot listen on {}:{}: {}", address, port, error.code().message()));
        }
    }

    void serve(Seconds patience) {
        if (patience > 0) {
            m_context.run_one_for(ceil<std::chrono::microseconds>(std::chrono::duration<Seconds>(patience)));
        }
        int events = 0;
        do {
            dropClosed();
        } while (++events < kMaxEventsPerServe && m_context.poll_one() > 0);
    }

    void advance(Seconds elapsed) {
        for (const auto& client : m_clients) {
            client->advance(elapsed);
        }
        dropClosed();
    }

private:
    void accept(Listener& listener) {
        listener.acceptor.async_accept([this, &listener](asio::error_code error, tcp::socket socket) {
            if (!error) {
                m_clients.push_back(
                    std::make_shared<Client>(std::move(socket), m_keys, listener.makeSession));
                m_clients.back()->start();
            }
            accept(listener);
        });
    }

    void dropClosed() {
        for (auto client = m_clients.begin(); client != m_clients.end();) {
            if ((*client)->isOpen()) {
                ++client;
            } else {
                (*client)->endSession();
                client = m_clients.erase(client);
            }
        }
    }

    std::vector<std::string> m_keys;
    asio::io_context m_context;
    std::list<Listener> m_listeners;
    std::list<std::shared_ptr<Client>> m_clients;
};

Network::Network(std::vector<std::string> permissionKeys)
    : m_impl(std::make_unique<Impl>(std::move(permissionKeys))) {}

Network::~Network() = default;

void Network::listen(const std::string& address, u16 port, SessionFactory makeSession) {
    m_impl->listen(address, port, std::move(makeSession));
}

void Network::serve(Seconds patience) {
    m_impl->serve(patience);
}

void Network::advance(Seconds elapsed) {
    m_impl->advance(elapsed);
}

} // namespace servers
