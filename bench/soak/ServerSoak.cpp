// Runs fellmoore-servers and plays against it over loopback: first idle connections up to the limits, then
// rooms of landlord poker with one scripted person and two computer players each, 10, 200 and 2,000 of them,
// and then a burst of rooms beyond the most that the servers hold. It prints what the servers held, their
// processor time and memory and how soon they echoed the persons' moves, beside a bare echo server of one
// thread in the same run, as many connections each echoing a message a second. On a busy host of its own
// making, it first starts busy loops, four for each core, which it stops at the end.

#include "QDCore/QDTools.h"
#include "core/net/codec/QDFrameStream.h"
#include "core/net/codec/QDHandshake.h"
#include "protocol/CreateRoom.h"
#include "protocol/Frame.h"
#include "protocol/Logon.h"
#include "protocol/Room.h"
#include "protocol/Settings.h"
#include "protocol/landlord/Messages.h"

#include <CLI/CLI.hpp>
#include <arpa/inet.h>
#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <fmt/core.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <list>
#include <optional>
#include <thread>

namespace {

using namespace protocol;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Handed to encode and decode with the messages of play, whose card lists and chairs depend on the
// game.
constexpr Limits kLandlord{DDZ::kSeatCount, kKindLandlord};
// Sent when a room is created. A person readies itself again after each hand until the servers
// mark one as the last.
constexpr u16 kHands = 12;
// Each person beats once in this time. Split into the turns below, it makes a step of 0.05 s.
constexpr Seconds kHeartbeat = 5;
/// The persons beat in turns, as clients that started apart do: a share of them at each of these steps.
constexpr int kBeatTurns = 100;

// The defaults of a run, which main overrides from the command line. The other classes keep
// references to it, so it must outlive them.
struct SoakSettings {
    std::string servers;
    std::string address = "127.80.0.1";
    std::string bareAddress = "127.80.0.2";
    // Also the number of idle connections tried from many addresses. As the servers need some
    // descriptors for themselves, they cannot hold that many.
    rlim_t descriptors = 4096;
    Seconds measure = 20;
    // Each size is reached by adding to the persons already there, so the sizes must ascend: 10,
    // 200 and 2,000 add 10, 190 and 1,800.
    std::vector<std::size_t> rooms{10, 200, 2000};
    /// Rooms asked for at once beyond the most that the servers hold, once the last size is playing.
    std::size_t refused = 500;
    bool busy = false;
    std::filesystem::path folder = std::filesystem::temp_directory_path();
    /// Where the persons come from, in turn; when empty, each from an address of its own.
    std::vector<std::string> from;
    // Appended after the fixed arguments when the servers are started.
    std::vector<std::string> serverOptions;
};

/// A line of the report, at once.
template <typename... Arguments>
void report(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    fmt::print(format, std::forward<Arguments>(arguments)...);
    // Standard output is buffered in blocks when it goes to a file or pipe, and would otherwise
    // show the lines of a long run late.
    std::fflush(stdout);
}

/// The servers' process.
class Servers {
public:
    // Starts the program in a child whose standard output goes into a pipe, and then blocks until
    // its first line arrives. That line is the sign that the servers are up, so connections are
    // tried only after the constructor has returned.
    Servers(const SoakSettings& settings, const std::string& folder) {
        int output[2];
        if (pipe(output) != 0) {
            throw std::runtime_error("no pipe");
        }
        m_id = fork();
        if (m_id == 0) {
            const rlimit limit{settings.descriptors, settings.descriptors};
            setrlimit(RLIMIT_NOFILE, &limit);
            dup2(output[1], STDOUT_FILENO);
            // The pointers borrow from the settings, the folder and the literals, which live until
            // execv replaces the process. execv needs the null pointer at the end of the list.
            std::vector<const char*> arguments{settings.servers.c_str(),
                                               "--listen",
                                               settings.address.c_str(),
                                               "--data-dir",
                                               folder.c_str(),
                                               "--seed",
                                               "1"};
            for (const std::string& option : settings.serverOptions) {
                arguments.push_back(option.c_str());
            }
            arguments.push_back(nullptr);
            execv(settings.servers.c_str(), const_cast<char* const*>(arguments.data()));
            // Reached only if execv fails. _exit leaves the parent's copied buffers unflushed and
            // its destructors unrun; the pipe then closes, and the parent's read ends without a
            // line.
            _exit(127);
        }
        // While the parent held this end open, its reads would never see the end of the output,
        // neither after a failed start nor as the servers stop.
        close(output[1]);
        m_output = fdopen(output[0], "r");
        std::array<char, 512> line{};
        if (!std::fgets(line.data(), line.size(), m_output)) {
            throw std::runtime_error("the servers did not start");
        }
        report("{}", line.data());
    }

    /// Gives what the servers say as they stop: the hands stored and their store calls on the rooms' thread.
    ~Servers() {
        // The output is read to its end before the process is waited for. The other way round,
        // servers with more to say than the pipe holds would block on writing while this process
        // waited for them.
        kill(m_id, SIGTERM);
        std::array<char, 512> line{};
        while (std::fgets(line.data(), line.size(), m_output)) {
            report("{}", line.data());
        }
        waitpid(m_id, nullptr, 0);
        std::fclose(m_output);
    }

    /// User and system time.
    Seconds processorTime() const { return timeOf(fmt::format("/proc/{}/stat", m_id)); }

    /// That of the thread that serves the rooms, without the workers and the web service.
    Seconds roomsTime() const { return timeOf(fmt::format("/proc/{}/task/{}/stat", m_id, m_id)); }

    // Adds the 14th and 15th fields of a stat file, the user and the system time in clock ticks.
    // With 150 and 50 ticks, at 100 ticks a second, it gives 2 seconds.
    static Seconds timeOf(const std::string& file) {
        std::ifstream stat(file);
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        // The second field is the program's name in brackets, which may itself hold spaces or
        // brackets. Cutting after the last bracket and the space behind it leaves text that starts
        // with the third field, hence the count from 3.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        for (int index = 3; index <= 15 && fields >> field; ++index) {
            if (index >= 14) {
                ticks += std::stol(field);
            }
        }
        return static_cast<Seconds>(ticks) / static_cast<Seconds>(sysconf(_SC_CLK_TCK));
    }

    /// The voluntary and the involuntary context switches of the rooms' thread.
    std::pair<long, long> roomsSwitches() const {
        // On Linux the main thread has the id of its process, so the process's id also names the
        // task that is read here.
        std::ifstream status(fmt::format("/proc/{}/task/{}/status", m_id, m_id));
        std::pair<long, long> switches;
        for (std::string line; std::getline(status, line);) {
            // The match is at the start of the line, since the name of the other counter contains
            // this one.
            if (line.starts_with("voluntary_ctxt_switches:")) {
                switches.first = std::stol(line.substr(line.find(':') + 1));
            } else if (line.starts_with("nonvoluntary_ctxt_switches:")) {
                switches.second = std::stol(line.substr(line.find(':') + 1));
            }
        }
        return switches;
    }

    /// In MB.
    double residentSize() const {
        std::ifstream status(fmt::format("/proc/{}/status", m_id));
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmRSS:")) {
                // What follows the key is blanks, a number and its unit; stod skips the blanks and
                // stops at the unit.
                return std::stod(line.substr(6)) / 1024;
            }
        }
        // Without such a line, as when the process has ended, the size counts as 0.
        return 0;
    }

private:
    pid_t m_id = 0;
    std::FILE* m_output = nullptr;
};

/// Processes that do nothing but keep the processor busy, four for each core, until they are stopped, the
/// soak ends or an hour has gone.
class BusyLoops {
public:
    static constexpr unsigned kPerCore = 4;
    static constexpr unsigned kLongest = 3600; // seconds

    // Forks the loops and keeps their ids. The count is 0 where the library cannot tell the number
    // of cores, and the report then says that none started.
    BusyLoops() {
        // Taken before the fork, so that a child can tell whether its parent is still the same
        // process.
        const pid_t parent = getpid();
        const unsigned count = kPerCore * std::thread::hardware_concurrency();
        for (unsigned index = 0; index < count; ++index) {
            const pid_t id = fork();
            if (id == 0) {
                // Asks the kernel to kill the loop when its parent dies, which covers a soak that
                // ends without running its destructors.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                // The request covers only a death that comes after it. If the soak died between
                // the fork and the request, the child already has another parent and must leave by
                // itself.
                if (getppid() != parent) {
                    _exit(0);
                }
                setsid(); // as other work on a host runs, apart from the servers' session
                // The last resort: the signal of the alarm ends the process by default.
                alarm(kLongest);
                // Volatile, so that the compiler must carry out each step and cannot drop the loop
                // as having no effect.
                volatile unsigned long spin = 0;
                for (;;) {
                    spin = spin + 1;
                }
            }
            // A failed fork gives -1, which must not be kept: the destructor's kill would take it
            // to mean every process that it may signal.
            if (id > 0) {
                m_ids.push_back(id);
            }
        }
        report("busy host: {} busy loops started\n", m_ids.size());
    }

    ~BusyLoops() {
        // All are killed before the first is waited for, so that none goes on loading the host
        // meanwhile.
        for (const pid_t id : m_ids) {
            kill(id, SIGKILL);
        }
        for (const pid_t id : m_ids) {
            waitpid(id, nullptr, 0);
        }
    }

    // A copy would kill and wait for the same ids a second time, when they may belong to other
    // processes.
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::vector<pid_t> m_ids;
};

/// The load average over the last minute, as `uptime` gives it.
double loadAverage() {
    std::ifstream file("/proc/loadavg");
    double load = 0;
    file >> load;
    return load;
}

/// One framed connection from a loopback address of its own.
class Line : public std::enable_shared_from_this<Line> {
public:
    using Handler = std::function<void(TCP_Command, ByteView)>;

    // The connection is made by open, not here: its handlers share ownership of the line, which
    // shared_from_this cannot give during construction.
    Line(asio::io_context& context, std::string key) : m_socket(context), m_key(std::move(key)) {}

    // Binds to the given source address, queues the handshake and connects without blocking. The
    // caller may send at once, since frames wait in the backlog until the connection stands. A
    // failure is not thrown but shows in isClosed.
    void open(const std::string& from, const std::string& to, u16 port, Handler handler) {
        m_handler = std::move(handler);
        asio::error_code error;
        m_socket.open(tcp::v4(), error);
        // Port 0 lets the system choose a free one. The bound address is what the servers see as
        // the peer's, so that one host can pass for many.
        m_socket.bind({asio::ip::make_address_v4(from), 0}, error);
        if (error) {
            m_closed = true;
            return;
        }
        // Queued before the caller can send anything, which makes it the first frame on the wire.
        send(QDKernel::kHandshake, encode(QDHandshake::sign(1000, 2000, m_key)));
        // The handler holds a shared pointer, so the line outlives the operation even if its owner
        // lets go of it.
        m_socket.async_connect({asio::ip::make_address_v4(to), port},
                               [self = shared_from_this()](asio::error_code error) {
                                   if (error) {
                                       self->m_closed = true;
                                       return;
                                   }
                                   self->m_socket.set_option(tcp::no_delay(true), error);
                                   // Set before write is called, which does nothing until then.
                                   self->m_connected = true;
                                   self->write();
                                   self->read();
                               });
    }

    // Packs the frame at once and copies it to the end of the backlog, so frames leave in the
    // order of the calls. On a closed line it is dropped without a word.
    void send(TCP_Command command, ByteView payload = {}) {
        if (m_closed) {
            return;
        }
        const ByteView frame = m_stream.pack(command, payload);
        m_backlog.insert(m_backlog.end(), frame.begin(), frame.end());
        write();
    }

    // The flag comes first, so that later calls of send do nothing. Operations still under way end
    // with an error in their handlers, which hold the line until then.
    void close() {
        m_closed = true;
        asio::error_code ignored;
        m_socket.close(ignored);
    }

    bool isClosed() const { return m_closed; }

    /// Makes it a peer that has stopped answering.
    void ignoreProbes() { m_answersProbes = false; }

private:
    // Reads whatever has come, hands on its messages and asks for more, until an error or the
    // peer's closing marks the line as closed.
    void read() {
        m_socket.async_read_some(asio::buffer(m_incoming),
                                 [self = shared_from_this()](asio::error_code error, std::size_t size) {
                                     if (error) {
                                         self->m_closed = true;
                                         return;
                                     }
                                     ByteView bytes = ByteView(self->m_incoming).first(size);
                                     // TCP keeps no message bounds: one read may bring several
                                     // frames or only a part of one. So frames are taken out until
                                     // there is no whole one left.
                                     while (const auto message = self->m_stream.unpack(bytes)) {
                                         // A line that ignores probes passes them on to its
                                         // handler instead; the idle connections have none, so
                                         // there the probe goes unanswered.
                                         if (message->command == QDKernel::kProbe && self->m_answersProbes) {
                                             self->send(QDKernel::kProbe);
                                         } else if (self->m_handler) {
                                             self->m_handler(message->command, message->payload);
                                         }
                                     }
                                     self->read();
                                 });
    }

    // Starts a write unless one is running, as two at once could mix their bytes. Three frames
    // sent during a write wait in the backlog and then leave together in the next.
    void write() {
        if (!m_connected || m_writing || m_backlog.empty()) {
            return;
        }
        m_writing = true;
        // The outgoing buffer is empty here, so the swap also empties the backlog. The buffer must
        // then stay unchanged until the handler has run, which is why send never touches it.
        m_outgoing.swap(m_backlog);
        asio::async_write(m_socket, asio::buffer(m_outgoing),
                          [self = shared_from_this()](asio::error_code error, std::size_t) {
                              self->m_writing = false;
                              self->m_outgoing.clear();
                              if (error) {
                                  self->m_closed = true;
                              } else {
                                  self->write();
                              }
                          });
    }

    tcp::socket m_socket;
    std::string m_key;
    Handler m_handler;
    QDFrameStream m_stream;
    std::array<u8, 16384> m_incoming{};
    // Belongs to the write that is running; new frames go to the backlog.
    Bytes m_outgoing;
    Bytes m_backlog;
    bool m_connected = false;
    bool m_writing = false;
    bool m_closed = false;
    bool m_answersProbes = true;
};

/// Each echo of a person's move, in milliseconds, within one stretch of the run.
struct Echoes {
    std::vector<double> times;

    // Sorts the times in place, so they lose the order in which they came.
    std::string describe(std::string_view what = "moves") {
        if (times.empty()) {
            return fmt::format("no {}", what);
        }
        std::ranges::sort(times);
        const auto at = [&](double share) {
            // Rounds the position down: of 200 times, the 0.99 share is position 197, the 198th
            // smallest.
            return times[static_cast<std::size_t>(share * (times.size() - 1))];
        };
        return fmt::format("{} {}, echo p50 {:.1f} ms, p99 {:.1f} ms, worst {:.1f} ms", times.size(), what,
                           at(0.5), at(0.99), times.back());
    }
};

/// A person who opens a landlord room, passes every call and every trick, and leads its lowest card.
class Person {
public:
    // A person goes from Starting to Seated, Playing and Done, or to Refused when its room is not
    // created. Failed is set by heartbeat alone, once a seated or playing person has lost its
    // connection. A person whose connection breaks earlier stays at Starting.
    enum class Stage { Starting, Seated, Playing, Refused, Failed, Done };

    Person(asio::io_context& context, const SoakSettings& settings, const protocol::Settings& shipped,
           std::string from, Echoes*& echoes)
        : m_context(context),
          m_settings(settings),
          m_shipped(shipped),
          m_from(std::move(from)),
          m_echoes(echoes) {}

    // Begins a chain in which each answer starts the next step: the guest logon gives the user's
    // id, the reservation a room number, and the game connection uses both. Nothing blocks; the
    // steps go on while the context runs.
    void start() {
        m_logon = open(kLogonPort, [this](TCP_Command command, ByteView data) {
            if (command == TCP_Command{kMainLogon, kSubLogonSuccess}) {
                m_userId = decode<LogonSuccess>(data).value().userId;
                // Each connection is closed before the next is opened, so a person has one open at
                // a time.
                m_logon->close();
                reserve();
            }
        });
        m_logon->send({kMainLogon, kSubLogonGuest}, encode(GuestLogon{}));
    }

    Stage stage() const { return m_stage; }

    // Also the place where a lost game connection is noticed, so a failure may be counted up to a
    // round of beats, 5 seconds, after it happened.
    void heartbeat() {
        if (m_game && !m_game->isClosed()) {
            m_game->send(QDKernel::kHeartbeat);
        } else if (m_stage == Stage::Playing || m_stage == Stage::Seated) {
            m_stage = Stage::Failed;
        }
    }

private:
    // The handlers passed here hold the person's bare address, so a person must neither move nor
    // go while the context still runs.
    std::shared_ptr<Line> open(u16 port, Line::Handler handler) {
        auto line = std::make_shared<Line>(m_context, m_shipped.otherHostPermissionKey);
        line->open(m_from, m_settings.address, port, std::move(handler));
        return line;
    }

    // The servers are asked for a room of the given kind in the user's name. The number they
    // answer with is kept for creating the room on the game connection.
    void reserve() {
        m_reserve = open(kCreateRoomPort, [this](TCP_Command command, ByteView data) {
            if (command == TCP_Command{kMainCreateRoom, kSubRoomReserved}) {
                m_number = decode<RoomAddress>(data).value().roomNumber;
                m_reserve->close();
                logOnToGame();
            }
        });
        m_reserve->send({kMainCreateRoom, kSubReserveRoom}, encode(ReserveRoom{kKindLandlord, m_userId}));
    }

    void logOnToGame() {
        m_game =
            open(m_shipped.gamePort, [this](TCP_Command command, ByteView data) { onGame(command, data); });
        m_game->send(
            {kMainRoomLogon, kSubRoomLogon},
            encode(RoomLogon{.userId = m_userId, .password = QDTools::UTF8ToUnicode(QDTools::md5Hex(""))}));
    }

    // Takes the person from the game logon to its seat: the finished logon creates the room, the
    // first user status gives the chair, and the option and ready messages follow. Messages of
    // play go on to onPlay.
    void onGame(TCP_Command command, ByteView data) {
        if (command == TCP_Command{kMainRoomLogon, kSubRoomLogonFinished}) {
            m_game->send({kMainUser, kSubCreateGameRoom}, encode(CreateGameRoom{m_number, kHands, 0}));
        } else if (command == TCP_Command{kMainUser, kSubCreateResult}) {
            // Only a refusal needs action here; after a success the person waits for its status.
            if (decode<CreateResult>(data).value().outcome != CreateOutcome::Created) {
                m_stage = Stage::Refused;
                m_game->close();
            }
        } else if (command == TCP_Command{kMainUser, kSubUserStatus} && m_stage == Stage::Starting) {
            // Only the first status is read for the chair. Later ones, such as those of other
            // players, find the stage moved on and are passed over.
            m_chair = decode<UserStatus>(data).value().status.chair;
            m_stage = Stage::Seated;
            m_game->send({kMainFrame, kSubClientOption}, encode(ClientOption{}));
            m_game->send({kMainFrame, kSubUserReady});
        } else if (command.wMainCmdID == kMainGame) {
            onPlay(command.wSubCmdID, data);
        }
    }

    // Answers each message of play that gives this person the turn, and times the servers' echoes
    // of its own moves. It passes every call, and answers other players' cards with a pass.
    void onPlay(u16 sub, ByteView data) {
        using namespace DDZ;
        switch (sub) {
        case CMD_S_GameStart::kSub: {
            const auto start = decode<CMD_S_GameStart>(data, kLandlord).value();
            m_stage = Stage::Playing;
            m_hand = start.hand;
            if (start.currentChair == m_chair) {
                move(CMD_C_CallBanker::kSub, encode(CMD_C_CallBanker{CallAction::Pass}, kLandlord));
            }
            break;
        }
        case CMD_S_CallBanker::kSub: {
            const auto call = decode<CMD_S_CallBanker>(data, kLandlord).value();
            // Before the answer below, which sets a new sending time. In the other order, the echo
            // of the last call would be timed from the new one.
            echoed(call.chair);
            if (call.currentChair == m_chair) {
                move(CMD_C_CallBanker::kSub, encode(CMD_C_CallBanker{CallAction::Pass}, kLandlord));
            }
            break;
        }
        case CMD_S_BankerCard::kSub: {
            const auto opening = decode<CMD_S_BankerCard>(data, kLandlord).value();
            // The landlord's hand grows by the table's cards, so it is replaced whole; the others
            // keep theirs.
            if (opening.landlord == m_chair) {
                m_hand = opening.hand;
            }
            turn(opening.currentChair, true);
            break;
        }
        case CMD_S_OutCard::kSub: {
            const auto play = decode<CMD_S_OutCard>(data, kLandlord).value();
            echoed(play.chair);
            // After another chair's cards the person only passes. The turn counts as a lead when
            // the cards before it were its own.
            turn(play.nextChair, play.chair == m_chair);
            break;
        }
        case CMD_S_PassCard::kSub: {
            const auto pass = decode<CMD_S_PassCard>(data, kLandlord).value();
            echoed(pass.chair);
            // The servers tell whether the passes have ended the trick; if so, the person leads
            // again.
            turn(pass.nextChair, pass.newTurn);
            break;
        }
        case CMD_S_GameConclude::kSub:
            if (decode<CMD_S_GameConclude>(data, kLandlord).value().isLastHand) {
                m_stage = Stage::Done;
            } else {
                // Without this the next hand would not start, as the table waits for its person.
                m_game->send({kMainFrame, kSubUserReady});
            }
            break;
        }
    }

    // Plays one card when leading and passes otherwise. It does nothing on another chair's turn or
    // with an empty hand, for which the size less one would wrap around.
    void turn(u16 chair, bool leads) {
        using namespace DDZ;
        if (chair != m_chair || m_hand.empty()) {
            return;
        }
        if (leads) {
            // Relies on the hand being ordered from the highest card to the lowest. Of 17 cards it
            // plays the one at position 16 and keeps the first 16, without waiting for the echo.
            const Card lowest = m_hand[m_hand.size() - 1];
            m_hand = m_hand.first(m_hand.size() - 1);
            move(CMD_C_OutCard::kSub, encode(CMD_C_OutCard{{lowest}}, kLandlord));
        } else {
            move(CMD_C_PassCard::kSub);
        }
    }

    void move(u16 sub, ByteView data = {}) {
        // Taken before the frame is packed and queued, so the echo time includes any wait in the
        // line's own backlog.
        m_sent = Clock::now();
        m_game->send({kMainGame, sub}, data);
    }

    // Records the time only for this person's own move and while a stretch is being measured. The
    // sending time is cleared in either case, so that a later echo is not timed from an old move.
    void echoed(u16 chair) {
        if (chair == m_chair && m_sent && m_echoes) {
            m_echoes->times.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - *m_sent).count());
        }
        if (chair == m_chair) {
            m_sent.reset();
        }
    }

    asio::io_context& m_context;
    const SoakSettings& m_settings;
    const protocol::Settings& m_shipped;
    std::string m_from;
    // A reference to the soak's pointer, not a copy: when the soak points it at another stretch or
    // at none, the persons follow at once.
    Echoes*& m_echoes;

    std::shared_ptr<Line> m_logon;
    std::shared_ptr<Line> m_reserve;
    std::shared_ptr<Line> m_game;
    u32 m_userId = 0;
    u32 m_number = 0;
    // Matches no turn until the servers have given a seat.
    u16 m_chair = kNoChair;
    DDZ::CardList m_hand;
    // Holds a value only while a move awaits its echo.
    std::optional<Clock::time_point> m_sent;
    Stage m_stage = Stage::Starting;
};

/// The yardstick: an echo server of one thread and one epoll, in a process of its own, which sends back at
/// once whatever comes.
class BareEcho {
public:
    static constexpr u16 kPort = 6399;

    // Listens before it forks, so that connections can be made as soon as the constructor returns,
    // even if the child has not yet run. A failure to listen is thrown here, in the parent.
    explicit BareEcho(const SoakSettings& settings) {
        const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        // Lets a new run bind the port while connections of the last one still linger in the
        // system.
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        const auto address =
            std::bit_cast<sockaddr>(sockaddr_in{.sin_family = AF_INET,
                                                .sin_port = htons(kPort),
                                                .sin_addr{inet_addr(settings.bareAddress.c_str())}});
        if (bind(listener, &address, sizeof address) != 0 || listen(listener, SOMAXCONN) != 0) {
            throw std::runtime_error("the bare echo cannot listen");
        }
        m_id = fork();
        if (m_id == 0) {
            const rlimit limit{settings.descriptors, settings.descriptors};
            setrlimit(RLIMIT_NOFILE, &limit);
            serve(listener);
        }
        // The child has its own copy. With this one closed, the port is released when the child
        // ends, and processes started later do not inherit it.
        close(listener);
    }

    ~BareEcho() {
        kill(m_id, SIGTERM);
        waitpid(m_id, nullptr, 0);
    }

private:
    // Never returns, since the child would otherwise go on with the parent's code. It waits
    // without a time limit and ends by the destructor's signal.
    [[noreturn]] static void serve(int listener) {
        const int poll = epoll_create1(0);
        epoll_event event{.events = EPOLLIN, .data{.fd = listener}};
        epoll_ctl(poll, EPOLL_CTL_ADD, listener, &event);
        std::array<epoll_event, 256> events{};
        std::array<char, 4096> buffer{};
        for (;;) {
            // Readiness is reported for as long as data is left, so what exceeds the 4,096 bytes
            // of one read brings the connection back in the next round.
            const int count = epoll_wait(poll, events.data(), static_cast<int>(events.size()), -1);
            for (int index = 0; index < count; ++index) {
                const int fd = events[static_cast<std::size_t>(index)].data.fd;
                if (fd == listener) {
                    const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                    const int one = 1;
                    // Small answers leave at once instead of waiting to be joined with others,
                    // which would spoil the yardstick.
                    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                    epoll_event added{.events = EPOLLIN, .data{.fd = client}};
                    epoll_ctl(poll, EPOLL_CTL_ADD, client, &added);
                    continue;
                }
                const ssize_t size = read(fd, buffer.data(), buffer.size());
                // A size of 0 means that the peer has closed. That, an error and a partly sent
                // answer all end the connection, and closing its only descriptor also takes it out
                // of the epoll.
                if (size <= 0 || write(fd, buffer.data(), static_cast<std::size_t>(size)) != size) {
                    close(fd);
                }
            }
        }
    }

    pid_t m_id = 0;
};

/// A connection to the bare echo that sends a message a second, the next once the last has come back.
class EchoProbe : public std::enable_shared_from_this<EchoProbe> {
public:
    EchoProbe(asio::io_context& context, Echoes*& echoes)
        : m_socket(context), m_timer(context), m_echoes(echoes) {}

    // The offset delays the first message, so that probes opened together do not all send at the
    // same moment. A connection that fails is not reported; it only adds no times.
    void open(const std::string& from, const std::string& to, Clock::duration offset) {
        asio::error_code error;
        m_socket.open(tcp::v4(), error);
        m_socket.bind({asio::ip::make_address_v4(from), 0}, error);
        if (error) {
            return;
        }
        m_socket.async_connect({asio::ip::make_address_v4(to), BareEcho::kPort},
                               [self = shared_from_this(), offset](asio::error_code error) {
                                   if (!error) {
                                       self->m_socket.set_option(tcp::no_delay(true), error);
                                       self->read();
                                       self->wait(offset);
                                   }
                               });
    }

    void close() {
        asio::error_code ignored;
        // A waiting timer would keep the probe alive, as its handler holds a shared pointer.
        m_timer.cancel();
        m_socket.close(ignored);
    }

private:
    void wait(Clock::duration delay) {
        m_timer.expires_after(delay);
        m_timer.async_wait([self = shared_from_this()](asio::error_code error) {
            if (!error) {
                self->ask();
            }
        });
    }

    // Called once a second, but sends only if the last message has come back. If an answer takes
    // 1.5 seconds, the turn at 1 second is skipped and the next message leaves at 2.
    void ask() {
        if (!m_sent) {
            m_sent = Clock::now();
            asio::async_write(m_socket, asio::buffer(m_message), [](asio::error_code, std::size_t) {});
        }
        wait(std::chrono::seconds(1));
    }

    void read() {
        // Completes only when the whole answer is there, even if it comes in pieces, so the time
        // runs to its last byte.
        asio::async_read(
            m_socket, asio::buffer(m_answer),
            [self = shared_from_this()](asio::error_code error, std::size_t) {
                if (error) {
                    return;
                }
                // The pointer is null between measurements; an answer that comes then is read but
                // not counted.
                if (self->m_sent && self->m_echoes) {
                    self->m_echoes->times.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - *self->m_sent).count());
                }
                self->m_sent.reset();
                self->read();
            });
    }

    tcp::socket m_socket;
    asio::steady_timer m_timer;
    Echoes*& m_echoes;
    // Must have the size of the answer below, or the read would wait for bytes that never come.
    // The text takes 14 bytes, and zeros fill the rest.
    std::array<char, 16> m_message{"a move's worth"};
    std::array<char, 16> m_answer{};
    std::optional<Clock::time_point> m_sent;
};

/// The n-th loopback address of the persons, or of the idle connections, away from the servers'.
std::string addressOf(unsigned group, std::size_t index) {
    // In group 90, index 600 gives 127.90.2.101. The last number stays within 1 and 250, and an
    // index below 64,000 keeps the third within 255.
    return fmt::format("127.{}.{}.{}", group, index / 250, 1 + index % 250);
}

// Drives the persons, idle connections and echo probes from one thread and one context. Their
// handlers run only inside run_for, so the counts and pointers need no lock, and nothing advances
// while the servers' figures are being read.
class Soak {
public:
    Soak(const SoakSettings& settings, const protocol::Settings& shipped)
        : m_settings(settings), m_shipped(shipped), m_heartbeat(m_context) {}

    void run(Servers& servers) {
        // Comes first, while no person is connected, so that the full servers turn away only idle
        // connections.
        holdConnections(servers);
        beat();
        for (const std::size_t rooms : m_settings.rooms) {
            const std::size_t added = rooms - m_persons.size();
            Echoes burst;
            // Points at a local of this round. measure moves the pointer to its own record and
            // leaves it null, so it does not outlast this one.
            m_echoes = &burst;
            const Seconds before = servers.processorTime();
            const Clock::time_point start = Clock::now();
            addPersons(added);
            // Persons that were refused or have failed count as settled; otherwise one of them
            // would hold up the run for the full 120 seconds.
            runUntil([&] { return playing() + refused() >= m_persons.size(); }, 120);
            const Seconds took = std::chrono::duration<Seconds>(Clock::now() - start).count();
            // Processor time over elapsed time, summed over the threads, so it may exceed 100%.
            report("{} rooms opened at once in {:.1f} s, servers' processor {:.0f}%: {}\n", added, took,
                   100 * (servers.processorTime() - before) / took, burst.describe());
            measure(servers, fmt::format("{} rooms", playing()));
        }
        if (m_settings.refused > 0) {
            const std::size_t before = m_persons.size();
            // The new persons are started inside the measurement, so its echoes show how the rooms
            // already playing fare under the burst.
            measure(
                servers,
                fmt::format("{} rooms while {} more are asked for at once", playing(), m_settings.refused),
                [&] { addPersons(m_settings.refused); });
            report("  of those asked for, {} refused, {} still waiting for an answer, {} seated\n", refused(),
                   count(Person::Stage::Starting), playing() + count(Person::Stage::Seated) - before);
        }
        // One more person, by itself, shows whether the servers still refuse a room when there is
        // no rush.
        addPersons(1);
        runUntil([&] { return m_persons.back().stage() != Person::Stage::Starting; }, 20);
        report("{} rooms held; a room beyond them is {}\n", playing(),
               m_persons.back().stage() == Person::Stage::Refused ? "refused" : "not refused");
    }

private:
    /// Idle connections to the logon server: too many from one address, then from many up to the limit,
    /// which then fall silent.
    void holdConnections(Servers& servers) {
        const double before = servers.residentSize();
        std::vector<std::shared_ptr<Line>> lines;
        const auto openIdle = [&](std::size_t count, auto from) {
            for (std::size_t index = 0; index < count; ++index) {
                lines.push_back(std::make_shared<Line>(m_context, m_shipped.otherHostPermissionKey));
                lines.back()->ignoreProbes();
                lines.back()->open(from(index), m_settings.address, kLogonPort, {});
            }
            // The connections above are only begun; they are made, and perhaps turned away, while
            // the context runs.
            m_context.run_for(std::chrono::seconds(2));
        };
        // Counts a connection as held until its own read or connect has reported an error.
        const auto open = [&] {
            return std::ranges::count_if(lines, [](const auto& line) { return !line->isClosed(); });
        };

        // The index is ignored, so that all come from 127.81.0.1.
        openIdle(100, [](std::size_t) { return addressOf(81, 0); });
        report("from one address: {} of 100 connections held\n", open());
        for (auto& line : lines) {
            line->close();
        }
        lines.clear();
        // Gives the servers time to notice the closed connections, which would otherwise take up
        // room in the next step.
        m_context.run_for(std::chrono::seconds(1));

        // 32 connections share an address, so 4,096 of them come from 128.
        openIdle(m_settings.descriptors, [](std::size_t index) { return addressOf(82, index / 32); });
        // The processor is sampled over the 4 seconds below, with nothing new being opened: 0.2 s
        // used would be 5%.
        const Seconds cpu = servers.processorTime();
        m_context.run_for(std::chrono::seconds(4));
        report("from many addresses: {} of {} connections held, {:.0f} MB more, servers' processor {:.0f}% "
               "while full\n",
               open(), lines.size(), servers.residentSize() - before,
               100 * (servers.processorTime() - cpu) / 4);

        const Clock::time_point start = Clock::now();
        // The lines answer no probes, so this waits for the servers to drop them, for 30 seconds
        // at most.
        runUntil([&] { return open() == 0; }, 30);
        const Seconds took = std::chrono::duration<Seconds>(Clock::now() - start).count();
        m_context.run_for(std::chrono::seconds(2));
        // The 6 seconds are the 2 in which the connections were opened and the 4 in which the
        // processor was sampled.
        report("silent for {:.0f} s: {} connections still held, 2 s later {:.0f} MB more than before\n",
               took + 6, open(), servers.residentSize() - before);
        for (auto& line : lines) {
            line->close();
        }
        m_context.run_for(std::chrono::seconds(1));
    }

    // Numbering goes on from the persons already there, so that each newcomer has a new address.
    // With two given addresses they alternate instead: index 5 takes the second. The logons begin
    // only when the context next runs.
    void addPersons(std::size_t count) {
        const std::size_t first = m_persons.size();
        for (std::size_t index = first; index < first + count; ++index) {
            const std::vector<std::string>& from = m_settings.from;
            m_persons
                .emplace_back(m_context, m_settings, m_shipped,
                              from.empty() ? addressOf(90, index) : from[index % from.size()], m_echoes)
                .start();
        }
    }

    /// `during` is started once the bare echo's connections are open.
    void measure(Servers& servers, const std::string& what, const std::function<void()>& during = {}) {
        Echoes bare;
        m_bareEchoes = &bare;
        std::vector<std::shared_ptr<EchoProbe>> probes;
        // As many connections as there are rooms playing, so that both servers are compared under
        // the same count on the same host at the same time.
        for (std::size_t index = 0; index < playing(); ++index) {
            probes.push_back(std::make_shared<EchoProbe>(m_context, m_bareEchoes));
            // Spreads the first messages over a second: 1, 998, 995 ms and so on. As 997 and 1,000
            // share no factor, the first 1,000 probes all get different offsets.
            probes.back()->open(addressOf(91, index), m_settings.bareAddress,
                                std::chrono::milliseconds(1 + index * 997 % 1000));
        }
        // Lets the probes connect before the servers' figures are first read, so that this work
        // stays out of them.
        m_context.run_for(std::chrono::seconds(1));
        Echoes steady;
        m_echoes = &steady;
        const Seconds before = servers.processorTime();
        const Seconds roomsBefore = servers.roomsTime();
        const double memoryBefore = servers.residentSize();
        const auto switchesBefore = servers.roomsSwitches();
        if (during) {
            during();
        }
        m_context.run_for(
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<Seconds>(m_settings.measure)));
        const Seconds used = servers.processorTime() - before;
        const Seconds rooms = servers.roomsTime() - roomsBefore;
        const auto switches = servers.roomsSwitches();
        const double involuntary = static_cast<double>(switches.second - switchesBefore.second);
        // Both counters run from the thread's start, so only their growth counts. It may be 0,
        // which the report guards against before dividing.
        const double all = involuntary + static_cast<double>(switches.first - switchesBefore.first);
        report(
            "{}, {} persons failed: servers' processor {:.1f}% ({:.1f}% on the rooms' thread, {:.0f}% of its "
            "switches involuntary), {:.3f}% a room; {}\n",
            what, failed(), 100 * used / m_settings.measure, 100 * rooms / m_settings.measure,
            all > 0 ? 100 * involuntary / all : 0.0, 100 * used / m_settings.measure / playing(),
            steady.describe());
        const double memory = servers.residentSize();
        // Growth per room: 10 MB more after 20 s with 2,000 rooms gives 0.26 KB a room a second.
        report("  memory {:.0f} MB, {:+.2f} KB a room a second; load {:.1f}\n", memory,
               (memory - memoryBefore) * 1024 / m_settings.measure / static_cast<double>(playing()),
               loadAverage());
        // The record is a local, so the persons must stop writing to it before this method
        // returns. The same holds for the probes' pointer below.
        m_echoes = nullptr;
        report("  beside them, the bare echo of {} connections: {}\n", probes.size(),
               bare.describe("messages"));
        m_bareEchoes = nullptr;
        for (const auto& probe : probes) {
            probe->close();
        }
        // Lets the cancelled operations run their handlers, which hold the last references to the
        // probes.
        m_context.run_for(std::chrono::milliseconds(500));
    }

    // Runs the context in steps of 100 ms and checks between them, so a duration measured around
    // it is only that exact. It does not tell whether the condition or the limit ended it; the
    // callers count the stages afterwards.
    void runUntil(const std::function<bool()>& isDone, Seconds limit) {
        const Clock::time_point deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<Seconds>(limit));
        while (!isDone() && Clock::now() < deadline) {
            m_context.run_for(std::chrono::milliseconds(100));
        }
    }

    // Sends the heartbeat of every hundredth person and sets the timer for the next share. With
    // 2,000 persons, 20 beat at each step of 50 ms, and each has its turn again after 100 steps.
    void beat() {
        int turn = 0;
        for (Person& person : m_persons) {
            if (turn++ % kBeatTurns == m_beatTurn) {
                person.heartbeat();
            }
        }
        m_beatTurn = (m_beatTurn + 1) % kBeatTurns;
        m_heartbeat.expires_after(std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<Seconds>(kHeartbeat / kBeatTurns)));
        m_heartbeat.async_wait([this](asio::error_code error) {
            if (!error) {
                beat();
            }
        });
    }

    std::size_t count(Person::Stage stage) const {
        return static_cast<std::size_t>(std::ranges::count(m_persons, stage, &Person::stage));
    }
    // A person whose last hand is over still counts, so the figures for each room divide by the
    // rooms opened.
    std::size_t playing() const { return count(Person::Stage::Playing) + count(Person::Stage::Done); }
    // Includes the failed, so that waiting for an outcome ends for them too.
    std::size_t refused() const { return count(Person::Stage::Refused) + count(Person::Stage::Failed); }
    std::size_t failed() const { return count(Person::Stage::Failed); }

    const SoakSettings& m_settings;
    const protocol::Settings& m_shipped;
    // Declared before the timer, the work guard and the persons, which use it and so must be
    // destroyed first.
    asio::io_context m_context;
    /// Without it, running out of work would stop the context for good.
    asio::executor_work_guard<asio::io_context::executor_type> m_work = asio::make_work_guard(m_context);
    asio::steady_timer m_heartbeat;
    int m_beatTurn = 0;
    // A list, because its elements stay in place as it grows; the persons' handlers hold their
    // addresses.
    std::list<Person> m_persons;
    // Null outside a measured stretch, when echoes are not recorded.
    Echoes* m_echoes = nullptr;
    Echoes* m_bareEchoes = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    // By default the servers' program is looked for beside this one.
    SoakSettings settings{.servers =
                              (std::filesystem::path(argv[0]).parent_path() / "fellmoore-servers").string()};
    CLI::App app("Plays against fellmoore-servers with many scripted players and measures it. What follows "
                 "-- goes to the servers, such as their limits of each address.",
                 "fellmoore-soak");
    app.add_option("--servers", settings.servers, "The servers' program")->capture_default_str();
    app.add_option("--address", settings.address, "Where the servers listen")->capture_default_str();
    app.add_option("--bare-address", settings.bareAddress, "Where the bare echo listens")
        ->capture_default_str();
    app.add_option("--descriptors", settings.descriptors, "The servers' descriptor limit")
        ->capture_default_str();
    app.add_option("--measure", settings.measure, "Seconds of play measured at each size")
        ->capture_default_str();
    app.add_option("--rooms", settings.rooms, "The sizes, in rooms; the servers hold the last at most")
        ->capture_default_str();
    app.add_option("--refused", settings.refused, "Rooms asked for at once beyond those")
        ->capture_default_str();
    app.add_flag("--busy", settings.busy, "Keep the host busy with four busy loops for each core");
    app.add_option("--data-dir", settings.folder, "Where the servers' folder is made")->capture_default_str();
    app.add_option("--from", settings.from,
                   "The addresses that the persons come from, in turn; by default each has one of its own")
        ->type_name("ADDRESS ...")
        ->check(CLI::ValidIPV4.description(""));
    app.allow_extras(); // after --: options for the servers, such as their limits of each address
    CLI11_PARSE(app, argc, argv);
    settings.serverOptions = app.remaining();
    // The separator itself is not an option of the servers and must not reach them.
    std::erase(settings.serverOptions, "--");
    // Unless the caller sets a limit, the last size becomes the most that the servers hold. With
    // the defaults that is 2,000, so the 500 asked for afterwards go beyond it.
    if (std::ranges::find(settings.serverOptions, "--max-rooms") == settings.serverOptions.end() &&
        !settings.rooms.empty()) {
        settings.serverOptions.insert(settings.serverOptions.end(),
                                      {"--max-rooms", std::to_string(settings.rooms.back())});
    }

    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // This process holds the other end of thousands of connections, so it raises its own limit as
    // far as it may without further rights.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    // The process's id keeps the folders of runs at the same time apart.
    const std::filesystem::path folder = settings.folder / fmt::format("fellmoore-soak-{}", getpid());
    try {
        const protocol::Settings& shipped = protocol::settings();
        // Declared first and so destroyed last: the servers stop, then the bare echo, and the busy
        // loops go on until both have ended.
        std::optional<BusyLoops> busy;
        if (settings.busy) {
            busy.emplace();
        }
        const BareEcho bare(settings);
        Servers servers(settings, folder.string());
        // The soak is a temporary, so its connections are gone before the servers are told to
        // stop.
        Soak(settings, shipped).run(servers);
    } catch (const std::exception& error) {
        fmt::print(stderr, "fellmoore-soak: {}\n", error.what());
    }
    // Runs after the block has ended, when the servers' destructor has waited for them and they no
    // longer write there. It is also reached after an error caught above.
    std::filesystem::remove_all(folder);
}
