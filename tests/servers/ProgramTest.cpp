/*
 * Runs the server executable as a child process and judges it from outside, by its output, its
 * exit status, the files it leaves and what clients hear over loopback. Constructing a Program
 * starts the child; a test that connects peers waits for the listening line first and ends the run
 * with stop() or exitStatus(). All runs within one test process share a data folder, and some
 * tests rely on a later run finding what an earlier one left there.
 */
#include "protocol/landlord/Messages.h"
#include "tests/support/Loopback.h"
#include "tests/support/servers/Peer.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <list>

namespace test {
namespace {

using namespace testing;

/// A run of fellmoore-servers, with what it prints on either stream.
class Program {
public:
    // The shell prints its own process id and then becomes the server through exec, so the id on
    // the first line is the server's. Standard error goes into the same pipe.
    explicit Program(std::string_view arguments = "")
        : m_output(popen(fmt::format("echo $$; exec '{}' --listen {} --data-dir '{}' {} 2>&1",
                                     FELLMOORE_SERVERS, loopbackAddress(), folder(), arguments)
                             .c_str(),
                         "r")),
          m_id(std::stoi(nextLine())) {}

    // exitStatus() leaves m_output null, so this kills only a program that is still held, for
    // example after a failed assertion.
    ~Program() {
        if (m_output) {
            stop(SIGKILL);
        }
    }

    static std::string folder() { return fmt::format("{}fellmoore-servers-{}", TempDir(), getpid()); }

    /// Empty once the program has ended.
    std::string nextLine() {
        // fgets keeps the newline, so a blank line comes back as a newline and only the end of the
        // output as an empty string. A line beyond 255 characters arrives in pieces.
        std::array<char, 256> line{};
        return std::fgets(line.data(), line.size(), m_output) ? line.data() : "";
    }

    // pclose waits for the child, so this blocks until the program ends. Clearing m_output first
    // keeps the destructor from closing it again. Death by a signal such as SIGKILL gives -1.
    int exitStatus() {
        const int status = pclose(std::exchange(m_output, nullptr));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void signal(int signal) { kill(m_id, signal); }

    int stop(int signal) {
        this->signal(signal);
        return exitStatus();
    }

private:
    // Declared before m_id, whose initialiser already reads the first line through it.
    std::FILE* m_output;
    pid_t m_id;
};

TEST(Program, SaysWhenItListensRefusesATakenPortAndStopsCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        Program first("--fill-after never");
        ASSERT_THAT(first.nextLine(), HasSubstr("listening on " + loopbackAddress()));

        Program second("--fill-after 0.5");
        EXPECT_THAT(second.nextLine(), HasSubstr(":6300: Address already in use"));
        EXPECT_EQ(second.nextLine(), "");
        EXPECT_EQ(second.exitStatus(), 1);

        EXPECT_EQ(first.stop(signal), 0);
    }
    std::filesystem::remove_all(Program::folder());
}

// The first run has to create its folder and files closed to others; the second finds them opened
// up by the end of the loop and has to close them again.
TEST(Program, KeepsItsFilesToItsOwner) {
    namespace fs = std::filesystem;
    const fs::path folder = Program::folder();
    fs::remove_all(folder);
    for (int run = 0; run < 2; ++run) {
        Program program("--fill-after never");
        ASSERT_THAT(program.nextLine(), HasSubstr("listening"));
        Endpoint endpoint(loopbackAddress(), TestServers::defaults().settings);
        const Peer ann(endpoint, u"Ann"); // writes to the journal
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
        for (const char* const name : {"fellmoore.db", "fellmoore.db-wal", "fellmoore.db-shm"}) {
            ASSERT_TRUE(fs::exists(folder / name)) << name;
            EXPECT_EQ(fs::status(folder / name).permissions(), fs::perms::owner_read | fs::perms::owner_write)
                << name;
        }
        // SQLite removes the -wal and -shm files when its last connection closes cleanly; a kill
        // leaves them for the next run to find.
        program.stop(SIGKILL);
        // Files of an older version were open to everybody.
        fs::permissions(folder, fs::perms(0755));
        for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
            fs::permissions(file, fs::perms(0644));
        }
    }
    fs::remove_all(folder);
}

TEST(Program, LogsRefusalsAndWhenVerboseWhoSignsIn) {
    for (const bool verbose : {false, true}) {
        Program program(verbose ? "--verbose" : "");
        ASSERT_THAT(program.nextLine(), HasSubstr("listening"));
        Endpoint endpoint(loopbackAddress(), TestServers::defaults().settings);
        const u32 userId = Peer(endpoint, u"Ann").user().userId;
        Link stranger(endpoint, protocol::kLogonPort, "a wrong key");
        EXPECT_FALSE(stranger.sync());
        // Not stop(), which would close the pipe before the lines are read. Once the program ends,
        // so does its output, and with it the loop below.
        program.signal(SIGTERM);

        std::vector<std::string> lines;
        for (std::string line = program.nextLine(); !line.empty(); line = program.nextLine()) {
            lines.push_back(line);
        }
        EXPECT_EQ(program.exitStatus(), 0);
        EXPECT_THAT(lines, Contains(HasSubstr("refused a handshake from 127.0.0.1")));
        EXPECT_EQ(std::ranges::count_if(lines,
                                        [&](const std::string& line) {
                                            return line.find(fmt::format("user {} signed in from 127.0.0.1",
                                                                         userId)) != std::string::npos;
                                        }),
                  verbose ? 1 : 0);
    }
    std::filesystem::remove_all(Program::folder());
}

/// Three peers play a hand of landlord poker up to its last card, which is sent without waiting for the
/// answer: the first to choose becomes the landlord and leads card after card, and the others pass.
void playOut(std::list<Peer>& peers) {
    using namespace DDZ;
    constexpr TCP_Command kDeal{protocol::kMainGame, CMD_S_GameStart::kSub};
    constexpr TCP_Command kOpening{protocol::kMainGame, CMD_S_BankerCard::kSub};

    const u32 number = peers.front().createRoom(protocol::kKindLandlord, 4, RULE_DDZ_CALL_SCORE);
    PerChair<Peer*> seats{};
    for (Peer& peer : peers) {
        if (&peer != &peers.front()) {
            peer.join(number);
        }
        seats.at(peer.chair()) = &peer;
        peer.ready();
    }
    const u16 chair = seats[0]->link().await<CMD_S_GameStart>(kDeal).firstChooser;
    Peer& landlord = *seats.at(chair);
    landlord.play(CMD_C_CallScore::kSub, CMD_C_CallScore{chair, kHighestCall});

    const CardList hand = landlord.link().await<CMD_S_BankerCard>(kOpening).hand;
    // Two passes hand the lead back to the landlord, so no card has to beat another. The last card
    // is left out, since playing it ends the hand.
    for (const Card card : hand.first(hand.size() - 1)) {
        landlord.play(CMD_C_OutCard::kSub, CMD_C_OutCard{{card}});
        seats[nextChair(chair)]->play(CMD_C_PassCard::kSub);
        seats[previousChair(chair)]->play(CMD_C_PassCard::kSub);
    }
    landlord.link().send({protocol::kMainGame, CMD_C_OutCard::kSub}, CMD_C_OutCard{hand.last(1)});
}

TEST(Program, KilledAroundTheEndOfAHandKeepsEveryResultThatWasSeen) {
    constexpr TCP_Command kResult{protocol::kMainGame, DDZ::CMD_S_GameConclude::kSub};
    constexpr Seconds kUntilTheResult = 10;

    std::size_t stored = 0;
    // kUntilTheResult is a marker here, compared but not waited for. The last round plays on a
    // database that has been through all the kills before it.
    for (const Seconds delay : {kUntilTheResult, 0.0, 0.0005, 0.001, 0.002, 0.004, kUntilTheResult}) {
        SCOPED_TRACE(delay);
        Program program("--fill-after never");
        ASSERT_THAT(program.nextLine(), HasSubstr("listening"));
        Endpoint endpoint(loopbackAddress(), TestServers::defaults().settings);
        std::list<Peer> peers;
        for (const auto* const name : {u"Ann", u"Bob", u"Cat"}) {
            peers.emplace_back(endpoint, name);
        }
        const auto isSeen = [&] {
            return std::ranges::any_of(peers, [&](Peer& peer) {
                return std::ranges::count(peer.link().inbox, kResult, &Link::Message::command) > 0;
            });
        };

        playOut(peers);
        delay == kUntilTheResult ? endpoint.serveUntil(isSeen, "the result") : endpoint.step(0, delay);
        program.stop(SIGKILL);
        // isSeen() is asked again below, so a result that had reached the peers before the kill
        // counts even if they had not read it yet.
        endpoint.step(0);

        servers::Store store(Program::folder() + "/fellmoore.db", nullptr);
        const auto rooms = store.roomsOf(peers.front().user().userId, protocol::kKindLandlord, {0, 100});
        // The folder is kept between rounds, and each round plays in one new room. With 1 room
        // stored and no result seen, 1 or 2 are right, as the kill may fall between storing and
        // telling; once the result is seen, 2 are needed.
        EXPECT_GE(rooms.size(), stored + (isSeen() ? 1 : 0));
        stored = rooms.size();
        for (const servers::Result& room : rooms) {
            EXPECT_THAT(room.seats, SizeIs(DDZ::kSeatCount));
            EXPECT_THAT(store.recording(store.handsOf(room.id).at(0).id), Not(IsEmpty()));
        }
    }
    std::filesystem::remove_all(Program::folder());
}

TEST(Program, RefusesADatabaseThatHasBeenEmptiedAndLeavesItSo) {
    namespace fs = std::filesystem;
    const fs::path folder = Program::folder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "fellmoore.db").flush();
    fs::permissions(folder / "fellmoore.db", fs::perms(0644));

    Program program;
    const std::string line = program.nextLine();
    // Both parts are looked for in a single nextLine(), so the message has to fit into its 255
    // characters.
    EXPECT_THAT(line, HasSubstr((folder / "fellmoore.db").string() + " is empty"));
    EXPECT_THAT(line, HasSubstr("Put back a copy of it, or delete it"));
    EXPECT_EQ(program.stop(SIGTERM), 1); // had it started, it would stop cleanly
    // The refusal must come before anything is touched: the file stays empty and keeps its
    // permissions, which a normal start would tighten, and no -wal or -shm appears beside it.
    EXPECT_EQ(fs::file_size(folder / "fellmoore.db"), 0U);
    EXPECT_EQ(fs::status(folder / "fellmoore.db").permissions(), fs::perms(0644));
    EXPECT_THAT(std::vector<fs::directory_entry>(fs::directory_iterator(folder), {}), SizeIs(1));
    fs::remove_all(folder);
}

TEST(Program, NamesABadOption) {
    Program program("--fill-after soon");
    EXPECT_THAT(program.nextLine(), HasSubstr("--fill-after: expected a number"));
    EXPECT_NE(program.exitStatus(), 0);
}

} // namespace
} // namespace test
