// The servers, turned hostile for bench/floods.py: a game server that, once it has shown a player the table,
// sends users who enter without end, and a web service whose records, hands and rank lists are huge.
//
//     fellmoore-hostile ADDRESS DATA_DIR [ROWS] [USERS_A_SECOND] [FLOOD_SECONDS]
//
// The real web service listens one port above the client's, and everything but the lists is passed to it.
#include "QDCore/QDTools.h"
#include "protocol/Frame.h"
#include "protocol/Logon.h"
#include "protocol/Room.h"
#include "protocol/Web.h"
#include "servers/Servers.h"

#include <fmt/core.h>
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <set>
#include <thread>

namespace {

using namespace protocol;
using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t stopRequested = 0;

/// Passes everything on, but for the web service's address, which it gives as the hostile one; and tells when
/// the player has been shown the table.
class Flooded final : public servers::Session, public servers::Connection {
public:
    Flooded(std::set<Flooded*>& lines, Connection& client,
            const servers::Network::SessionFactory& makeSession, std::u16string realWeb,
            std::u16string hostileWeb)
        : m_lines(lines),
          m_client(client),
          m_server(makeSession(*this)),
          m_realWeb(std::move(realWeb)),
          m_hostileWeb(std::move(hostileWeb)) {
        m_lines.insert(this);
    }
    ~Flooded() override { m_lines.erase(this); }

    bool onMessage(TCP_Command command, ByteView payload) override {
        return m_server->onMessage(command, payload);
    }

    void sendBytes(TCP_Command command, ByteView payload) override {
        atTable = atTable || command == TCP_Command{kMainFrame, kSubGameScene};
        if (command == TCP_Command{kMainLogon, kSubConfiguration}) {
            if (auto configuration = decode<Configuration>(payload)) {
                for (std::u16string* url :
                     {&configuration->shareUrl, &configuration->agentUrl, &configuration->webServiceUrl}) {
                    if (const std::size_t at = url->find(m_realWeb); at != std::u16string::npos) {
                        url->replace(at, m_realWeb.size(), m_hostileWeb);
                    }
                }
                return m_client.send(command, *configuration);
            }
        }
        m_client.sendBytes(command, payload);
    }
    const std::string& serverHost() const override { return m_client.serverHost(); }
    u32 ipAddress() const override { return m_client.ipAddress(); }
    void closeWhenWritten() override { m_client.closeWhenWritten(); }

    void enter(u32 userId) {
        const u8 status = userId % 3 == 0 ? kUserLookingOn : kUserFree;
        m_client.send({kMainUser, kSubUserEnter},
                      UserEnter{.gameId = userId, .userId = userId, .status = {0, kNoChair, status}});
    }

    bool atTable = false;
    u16 port = 0;
    Clock::time_point floodStarted{};

private:
    std::set<Flooded*>& m_lines;
    Connection& m_client;
    std::unique_ptr<Session> m_server;
    std::u16string m_realWeb;
    std::u16string m_hostileWeb;
};

std::string manyOf(const std::string& entry, int count) {
    std::string entries;
    entries.reserve((entry.size() + 1) * count);
    for (int index = 0; index < count; ++index) {
        entries += (index > 0 ? "," : "") + entry;
    }
    return entries;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fmt::print(stderr,
                   "usage: fellmoore-hostile ADDRESS DATA_DIR [ROWS] [USERS_A_SECOND] [FLOOD_SECONDS]\n");
        return 2;
    }
    const std::string address = argv[1];
    const int rows = argc > 3 ? std::stoi(argv[3]) : 60'000;
    const double usersASecond = argc > 4 ? std::stod(argv[4]) : 5000;
    const double floodSeconds = argc > 5 ? std::stod(argv[5]) : 15;
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int) { stopRequested = 1; });
    }

    servers::Options options{.address = address, .databaseFile = std::string(argv[2]) + "/fellmoore.db"};
    options.settings = settings();
    options.resourceFolder = resourceFolder();
    const u16 webPort = options.settings.webPort;
    options.settings.webPort = static_cast<u16>(webPort + 1);
    const u16 gamePort = options.settings.gamePort;

    const std::string room =
        R"({"RoomID":123456,"PlayedTime":"2026-12-30 08:00","Score":5,"RoomSoleID":"1",)"
        R"("ScoreInfo":[{"Name":"甲","Score":5,"ChairID":0},{"Name":"乙","Score":-5,"ChairID":1}]})";
    const std::string hand =
        R"({"RoomID":123456,"Inning":1,"PlayedTime":"2026-12-30 08:00","RecordNumber":"1",)"
        R"("AgreeDismiss":false,"ScoreInfo":[{"NickName":"甲","Score":5,"SoleID":"1",)"
        R"("GameID":1,"AgreeDismiss":false}]})";
    const std::string rank = R"({"UserID":7,"Score":300,"NickName":"甲","IconUrl":""})";
    const std::string rooms = R"({"success":true,"data":{"list":[)" + manyOf(room, rows) + "]}}";
    const std::string hands = R"({"success":true,"data":[)" + manyOf(hand, rows) + "]}";
    const std::string ranks = R"({"success":true,"data":[)" + manyOf(rank, rows) + "]}";

    try {
        servers::Servers servers(options);
        std::set<Flooded*> lines;
        const auto portText = [](u16 port) {
            return std::u16string(u":") + QDTools::UTF8ToUnicode(std::to_string(port));
        };
        servers.intercept([&](u16 port, servers::Connection& client, const auto& makeSession) {
            auto line = std::make_unique<Flooded>(lines, client, makeSession, portText(webPort + 1),
                                                  portText(webPort));
            line->port = port;
            return line;
        });

        httplib::Server web;
        httplib::Client real(address, webPort + 1);
        const auto pass = [&](const httplib::Request& request, httplib::Response& response) {
            const auto answer = request.method == "GET" ? real.Get(request.target)
                                                        : real.Post(request.target, request.body,
                                                                    request.get_header_value("Content-Type"));
            if (!answer) {
                response.status = 502;
                return;
            }
            response.status = answer->status;
            response.set_content(answer->body, answer->get_header_value("Content-Type"));
        };
        web.Post(kFormPath, [&](const httplib::Request& request, httplib::Response& response) {
            for (const auto& [function, reply] :
                 {std::pair{kQueryRooms, &rooms}, {kQueryHands, &hands}, {kQueryRankList, &ranks}}) {
                if (request.body.find(function) != std::string::npos) {
                    fmt::print("hostile: {} rows of {}\n", rows, function);
                    std::fflush(stdout);
                    return response.set_content(*reply, "application/json");
                }
            }
            pass(request, response);
        });
        web.Get(".*", pass);
        web.Post(".*", pass);
        if (!web.bind_to_port(address, webPort)) {
            throw std::runtime_error(fmt::format("cannot listen on {}:{}", address, webPort));
        }
        std::jthread serving([&] { web.listen_after_bind(); });

        fmt::print("fellmoore-hostile: listening on {}\n", address);
        std::fflush(stdout);
        u32 nextUser = 10'000'000;
        for (Clock::time_point last = Clock::now(); !stopRequested;) {
            const Clock::time_point now = Clock::now();
            servers.poll(std::chrono::duration<Seconds>(now - std::exchange(last, now)).count(), 0.005);
            for (Flooded* line : lines) {
                if (!line->atTable || line->port != gamePort) {
                    continue;
                }
                if (line->floodStarted == Clock::time_point{}) {
                    line->floodStarted = now;
                    fmt::print("hostile: the flood begins\n");
                    std::fflush(stdout);
                }
                const double flooding = std::chrono::duration<double>(now - line->floodStarted).count();
                const auto due = static_cast<u32>(std::min(flooding, floodSeconds) * usersASecond);
                while (nextUser - 10'000'000 < due) {
                    line->enter(nextUser++);
                }
            }
        }
        web.stop();
    } catch (const std::runtime_error& error) {
        fmt::print(stderr, "fellmoore-hostile: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
