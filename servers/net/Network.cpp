#include "servers/net/Network.h"

#include "QDCore/QDLog.h"
#include "QDCore/QDTools.h"
#include "core/net/codec/QDFrameStream.h"
#include "core/net/codec/QDHandshake.h"
#include "servers/Refusals.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <malloc.h>

#include <algorithm>
#include <list>
#include <queue>
#include <unordered_map>

namespace servers {
namespace {

using asio::ip::tcp;

constexpr std::size_t kReadSize = 8192;
/// A client that lets this much pile up has stopped reading.
constexpr std::size_t kMaxBacklog = 1 << 20;
/// So that a flood from one client cannot hold up the clock.
constexpr int kMaxEventsPerServe = 256;
/// The most connections let in by one serve, so that a crowd that connects at once is let in while the
/// clients already in are heard.
constexpr std::size_t kMaxAdmittedPerServe = 16;
/// How soon a client that would be dropped for its silence, but has sent what is still to be read, is
/// looked at again.
constexpr Seconds kUnreadWait = 0.5;
/// The descriptors kept back from the clients: the database, the listeners, the web service's connections
/// and threads, and the standard streams.
constexpr std::size_t kReservedDescriptors = 160;
/// Memory that closed clients leave behind goes back to the system at most this often.
constexpr Seconds kTrimInterval = 1;

using ClientId = u64;

/// Pending reads and writes share in owning it, so it outlives its place among the clients.
class Client : public Connection, public std::enable_shared_from_this<Client> {
public:
    struct Context {
        const std::vector<std::string>& keys;
        const Seconds& now; ///< On the clock of `Network::advance`.
        std::function<void(ClientId)> onClose;
    };

    Client(ClientId id, tcp::socket socket, u32 ipAddress, const Context& context,
           const Network::SessionFactory& makeSession)
        : m_id(id),
          m_socket(std::move(socket)),
          m_ipAddress(ipAddress),
          m_context(context),
          m_makeSession(makeSession),
          m_lastHeard(context.now) {}

    void start() {
        try {
            m_socket.set_option(tcp::no_delay(true));
            m_serverHost = m_socket.local_endpoint().address().to_string();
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

    /// Probes or closes the client if it has been silent too long, and says when to look again. What it has
    /// sent and is still to be read is heard first, once: on a busy host the servers may come to it late.
    Seconds checkSilence(Seconds quietLimit) {
        const Seconds probeTime = m_lastHeard + quietLimit * 2 / 3;
        const Seconds dropTime = m_lastHeard + quietLimit;
        const Seconds now = m_context.now;
        if (now >= dropTime || (now >= probeTime && !m_session)) {
            asio::error_code error;
            if (m_socket.available(error) > 0 && !error && !std::exchange(m_waitedForUnread, true)) {
                return now + kUnreadWait;
            }
            close();
        } else if (now >= probeTime && !std::exchange(m_probed, true)) {
            sendBytes(QDKernel::kProbe);
        }
        return m_probed || !m_session ? dropTime : probeTime;
    }

    bool isOpen() const { return m_socket.is_open(); }

    void close() {
        if (!isOpen()) {
            return;
        }
        asio::error_code ignored;
        m_socket.close(ignored);
        m_context.onClose(m_id);
    }

    void endSession() { m_session.reset(); }

    void closeWhenWritten() override {
        m_closeWhenWritten = true;
        write();
    }

private:
    void read() {
        m_socket.async_read_some(asio::buffer(m_incoming),
                                 [self = shared_from_this()](asio::error_code error, std::size_t size) {
                                     if (!error && self->receive(ByteView(self->m_incoming).first(size))) {
                                         self->read();
                                     } else if (!error && self->m_closeWhenWritten) {
                                         self->write();
                                     } else {
                                         self->close();
                                     }
                                 });
    }

    void write() {
        if (!isOpen() || !m_outgoing.empty()) {
            return;
        }
        if (m_backlog.empty()) {
            if (m_closeWhenWritten) {
                close();
            }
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
            if (m_stream.isBroken()) {
                const char* const fault = m_stream.fault();
                refused("{} from {}", fault ? fault : "a damaged frame",
                        QDTools::cvtAddressToStr(m_ipAddress));
            }
            return !m_stream.isBroken();
        } catch (const std::runtime_error& error) {
            refused("a request and dropping a client from {}: {}", QDTools::cvtAddressToStr(m_ipAddress),
                    error.what());
            if (m_session) {
                m_session->tellFailure();
            }
            m_closeWhenWritten = true;
            return false;
        }
    }

    bool dispatch(TCP_Command command, ByteView payload) {
        m_lastHeard = m_context.now;
        m_probed = false;
        m_waitedForUnread = false;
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
        if (!handshake || std::ranges::none_of(m_context.keys, fits)) {
            refused("a handshake from {}", QDTools::cvtAddressToStr(m_ipAddress));
            return false;
        }
        m_session = m_makeSession(*this);
        return true;
    }

    ClientId m_id;
    tcp::socket m_socket;
    u32 m_ipAddress;
    const Context& m_context;
    const Network::SessionFactory& m_makeSession;
    std::string m_serverHost;

    QDFrameStream m_stream;
    std::array<u8, kReadSize> m_incoming{};
    Bytes m_outgoing; ///< Being written.
    Bytes m_backlog;

    Seconds m_lastHeard;
    bool m_probed = false;
    bool m_waitedForUnread =
        false; ///< Since it was last heard, so that a peer that drips bytes is still dropped.
    bool m_closeWhenWritten = false; ///< Its last words are on their way, and nothing more is read.
    std::unique_ptr<Session> m_session;
};

struct Listener {
    tcp::acceptor acceptor;
    Network::SessionFactory makeSession;
    bool isWaiting = false; ///< For a free descriptor.
    bool isPaused = false;  ///< Until the next serve.
};

/// Whether accepting failed for want of a descriptor or of memory, which trying again at once would not cure.
bool isShortOfResources(const asio::error_code& error) {
    const int code = error.value();
    return error.category() == asio::system_category() &&
           (code == EMFILE || code == ENFILE || code == ENOBUFS || code == ENOMEM);
}

} // namespace

std::size_t ConnectionLimits::forDescriptors(std::size_t descriptors) {
    return descriptors > 2 * kReservedDescriptors ? descriptors - kReservedDescriptors : descriptors / 2;
}

class Network::Impl {
public:
    Impl(std::vector<std::string> keys, ConnectionLimits limits)
        : m_keys(std::move(keys)),
          m_limits(limits),
          m_clientContext{m_keys, m_now, [this](ClientId id) { m_closed.push_back(id); }} {}

    ~Impl() {
        for (const auto& [id, client] : m_clients) {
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
        m_admittedInServe = 0;
        for (Listener& listener : m_listeners) {
            if (std::exchange(listener.isPaused, false)) {
                accept(listener);
            }
        }
        if (patience > 0) {
            m_context.run_one_for(ceil<std::chrono::microseconds>(std::chrono::duration<Seconds>(patience)));
        }
        // A descriptor may have come free elsewhere; after the wait, so that without one this does not spin.
        resumeAccepting();
        int events = 0;
        do {
            dropClosed();
        } while (++events < kMaxEventsPerServe && m_context.poll_one() > 0);
    }

    void advance(Seconds elapsed) {
        m_now += elapsed;
        while (!m_checks.empty() && m_checks.top().due <= m_now) {
            const ClientId id = m_checks.top().client;
            m_checks.pop();
            if (const auto found = m_clients.find(id); found != m_clients.end() && found->second->isOpen()) {
                m_checks.push({found->second->checkSilence(m_limits.quietLimit), id});
            }
        }
        dropClosed();
        if (m_droppedSinceTrim > 0 && m_now - m_lastTrim >= kTrimInterval) {
            malloc_trim(0);
            m_droppedSinceTrim = 0;
            m_lastTrim = m_now;
        }
    }

    std::size_t clients() const { return m_clients.size(); }

    void wake() {
        asio::post(m_context, [] {});
    }

private:
    struct Check {
        Seconds due;
        ClientId client;
        bool operator>(const Check& other) const { return due > other.due; }
    };

    void accept(Listener& listener) {
        listener.acceptor.async_accept([this, &listener](asio::error_code error, tcp::socket socket) {
            if (isShortOfResources(error)) {
                listener.isWaiting = true; // accepting again at once would only fail again
                return;
            }
            if (!error) {
                admit(std::move(socket), listener.makeSession);
            }
            if (++m_admittedInServe >= kMaxAdmittedPerServe) {
                listener.isPaused = true;
                return;
            }
            accept(listener);
        });
    }

    void resumeAccepting() {
        for (Listener& listener : m_listeners) {
            if (std::exchange(listener.isWaiting, false)) {
                accept(listener);
            }
        }
    }

    /// A client beyond the limits is closed at once, so that it learns it at once.
    void admit(tcp::socket socket, const SessionFactory& makeSession) {
        asio::error_code error;
        const tcp::endpoint peer = socket.remote_endpoint(error);
        if (error || m_clients.size() >= m_limits.total) {
            return;
        }
        const u32 ipAddress = std::bit_cast<u32>(peer.address().to_v4().to_bytes());
        std::size_t& fromThere = m_perAddress[ipAddress];
        if (fromThere >= m_limits.perAddress) {
            return;
        }
        ++fromThere;
        const ClientId id = ++m_lastId;
        const auto& client = m_clients[id] =
            std::make_shared<Client>(id, std::move(socket), ipAddress, m_clientContext, makeSession);
        m_checks.push({m_now + m_limits.quietLimit * 2 / 3, id});
        client->start();
    }

    void dropClosed() {
        while (!m_closed.empty()) {
            const ClientId id = m_closed.back();
            m_closed.pop_back();
            const auto found = m_clients.find(id);
            if (found == m_clients.end()) {
                continue;
            }
            const std::shared_ptr<Client> client = std::move(found->second);
            m_clients.erase(found);
            if (const auto count = m_perAddress.find(client->ipAddress()); --count->second == 0) {
                m_perAddress.erase(count);
            }
            ++m_droppedSinceTrim;
            client->endSession(); // which may close other clients
            resumeAccepting();
        }
    }

    std::vector<std::string> m_keys;
    ConnectionLimits m_limits;
    Seconds m_now = 0;
    Client::Context m_clientContext;
    asio::io_context m_context;
    std::list<Listener> m_listeners;

    std::unordered_map<ClientId, std::shared_ptr<Client>> m_clients;
    std::unordered_map<u32, std::size_t> m_perAddress; ///< By IP address.
    std::vector<ClientId> m_closed;                    ///< Closed, and still to be dropped.
    /// Each client's next look at its silence, one for each client.
    std::priority_queue<Check, std::vector<Check>, std::greater<>> m_checks;
    ClientId m_lastId = 0;
    std::size_t m_admittedInServe = 0; ///< Or refused.

    std::size_t m_droppedSinceTrim = 0;
    Seconds m_lastTrim = 0;
};

Network::Network(std::vector<std::string> permissionKeys, ConnectionLimits limits)
    : m_impl(std::make_unique<Impl>(std::move(permissionKeys), limits)) {}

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

std::size_t Network::clients() const {
    return m_impl->clients();
}

void Network::wake() {
    m_impl->wake();
}

} // namespace servers
