#include "core/net/codec/QDHandshake.h"
#include "protocol/Room.h"
#include "servers/Refusals.h"
#include "tests/support/Hex.h"
#include "tests/support/LogWatch.h"
#include "tests/support/servers/Link.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <list>

namespace test {
namespace {

using namespace protocol;
using namespace testing;

TEST(Network, ClosesOnlyTheConnectionThatMisbehaves) {
    TestServers servers;
    Link bystander(servers, kLogonPort);

    {
        const ExpectedLog refusal("refused a handshake from 127.0.0.1");
        EXPECT_FALSE(Link(servers, kLogonPort, "a wrong key").sync());
    }

    Link badFrame(servers, kLogonPort);
    badFrame.sendRaw(hex("02 00*15"));
    EXPECT_FALSE(badFrame.sync());

    Link badSize(servers, kCreateRoomPort);
    badSize.sendBytes({kMainCreateRoom, kSubFindRoom}, hex("00*7"));
    EXPECT_FALSE(badSize.sync());

    Link notLoggedOn(servers, servers.options().settings.gamePort);
    notLoggedOn.send({kMainUser, kSubJoinGameRoom}, JoinGameRoom{123456});
    EXPECT_FALSE(notLoggedOn.sync());

    EXPECT_TRUE(bystander.sync());
}

TEST(Network, LogsAFloodOfRefusalsAtABoundedRate) {
    TestServers servers;
    const ExpectedLog refusals("refused a handshake");
    for (int attempt = 0; attempt < 50; ++attempt) {
        EXPECT_FALSE(Link(servers, kLogonPort, "a wrong key").sync());
    }
    for (int attempt = 0; attempt < 1000; ++attempt) {
        servers::refused("a handshake from nowhere");
    }
    EXPECT_GE(refusals.count(), 20);
    EXPECT_LT(refusals.count(), 100);
}

TEST(Network, LogsAFloodOfDamagedFramesAtABoundedRateWithCounts) {
    TestServers servers;
    constexpr int kFrames = 400;
    const ExpectedLog refusals("refused a frame that fails its check byte from 127.0.0.1");
    const auto sendDamaged = [&] {
        Link link(servers, kLogonPort);
        link.sendRaw(hex("01 01 09 00 00 00*4"));
        EXPECT_FALSE(link.sync());
    };
    for (int attempt = 0; attempt < kFrames; ++attempt) {
        sendDamaged();
    }
    EXPECT_LT(refusals.count(), kFrames / 4);
    // The next line that goes out, once the allowance has grown again, tells how many were left out.
    servers.run(0.3);
    sendDamaged();
    int told = 0;
    for (const std::string& line : logLines()) {
        if (line.find("refused a frame that fails its check byte") != std::string::npos) {
            int leftOut = 0;
            std::sscanf(line.c_str(), "%*[^(](and %d more not logged)", &leftOut);
            told += 1 + leftOut;
        }
    }
    EXPECT_EQ(told, kFrames + 1);
}

TEST(Network, KeepsAClientThatAnswersProbesAndDropsASilentOne) {
    TestServers servers;
    Link link(servers, kLogonPort);
    ASSERT_TRUE(link.sync());
    for (int round = 0; round < 12; ++round) {
        servers.step(5); // the link answers each probe, and says nothing itself
    }
    ASSERT_TRUE(link.sync());

    servers.poll(14); // the link is not read in between
    ASSERT_TRUE(link.sync());
    servers.step(0); // hears its answer to the probe
    servers.poll(15);
    EXPECT_FALSE(link.sync());
}

/// On a busy host the servers come to their clients late: whatever a client has sent by then is heard before
/// its silence is judged, however many others have sent something too.
TEST(Network, HearsWhatClientsHaveSentBeforeJudgingTheirSilence) {
    TestServers servers;
    constexpr std::size_t kClients = 600;
    std::list<Link> links;
    for (std::size_t index = 0; index < kClients; ++index) {
        links.emplace_back(servers, kLogonPort, std::nullopt, fmt::format("127.251.{}.1", index / 50));
    }
    for (Link& link : links) {
        ASSERT_TRUE(link.sync());
    }
    for (Link& link : links) {
        link.sendBytes(QDKernel::kHeartbeat); // and the servers are not polled in between
    }
    servers.poll(servers.options().connections.quietLimit);
    EXPECT_EQ(servers.network().clients(), kClients);
}

/// A peer that never finishes a frame is as silent as one that sends nothing, and neither holds up another.
TEST(Network, DropsAPeerThatDripsBytes) {
    constexpr Seconds kDrip = 2;
    TestServers servers;
    Link bystander(servers, kLogonPort);
    Link drip(servers, kLogonPort);
    ASSERT_TRUE(drip.sync());
    const Bytes head = hex("01 00 40 00 00 00 00 00 00"); // a frame of 64 bytes, of which these come
    Seconds dripped = 0;
    for (const u8 byte : head) {
        drip.sendRaw({&byte, 1});
        servers.step(kDrip);
        if (drip.isClosed()) {
            break;
        }
        dripped += kDrip;
        bystander.send({kMainLogon, kSubConfiguration}, ConfigurationQuery{});
        bystander.awaitBytes({kMainLogon, kSubConfiguration}, "the configuration");
    }
    EXPECT_TRUE(drip.isClosed());
    EXPECT_EQ(dripped, 16); // its last byte, which came as its time ran out, was read first
    EXPECT_TRUE(bystander.sync());
}

TEST(Network, HoldsABoundedNumberOfClientsFromEachAddressAndInAll) {
    servers::Options options = TestServers::defaults();
    const std::size_t perAddress = options.connections.perAddress;
    options.connections.total = perAddress + 2;
    TestServers servers(options);
    const std::string near = servers.address(); // a loopback address of this test's own
    const std::string far = "127.0.0.1";

    std::list<Link> links;
    for (std::size_t count = 0; count < perAddress; ++count) {
        ASSERT_TRUE(links.emplace_back(servers, kLogonPort, std::nullopt, near).sync()) << count;
    }
    EXPECT_FALSE(Link(servers, kLogonPort, std::nullopt, near).sync());
    Link first(servers, kLogonPort, std::nullopt, far);
    Link second(servers, kCreateRoomPort, std::nullopt, far);
    EXPECT_TRUE(first.sync() && second.sync());
    EXPECT_FALSE(Link(servers, kLogonPort, std::nullopt, far).sync());

    links.pop_front();
    servers.serveUntil([&] { return servers.network().clients() == perAddress + 1; }, "a client to go");
    EXPECT_TRUE(Link(servers, kLogonPort, std::nullopt, far).sync());
}

// A crowd that connects at once, as when rooms beyond the most are asked for, would otherwise hold up every
// client already in behind its handshakes.
TEST(Network, LetsACrowdInAFewAtATime) {
    TestServers servers;
    Link bystander(servers, kLogonPort);
    ASSERT_TRUE(bystander.sync());
    constexpr std::size_t kCrowd = 60; // from one address, and within what it may hold
    const auto address =
        std::bit_cast<sockaddr>(sockaddr_in{.sin_family = AF_INET,
                                            .sin_port = htons(kLogonPort),
                                            .sin_addr{inet_addr(servers.address().c_str())}});
    std::vector<int> crowd;
    for (std::size_t count = 0; count < kCrowd; ++count) {
        crowd.push_back(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        ASSERT_EQ(connect(crowd.back(), &address, sizeof address), 0);
    }
    servers.poll(0);
    EXPECT_LT(servers.network().clients(), kCrowd + 1) << "all let in by one poll";
    servers.serveUntil([&] { return servers.network().clients() == kCrowd + 1; }, "the crowd to be let in");
    for (const int member : crowd) {
        close(member);
    }
}

/// Without a descriptor to accept with, the servers wait for one to come free.
TEST(Network, WaitsForADescriptorInsteadOfSpinning) {
    using Clock = std::chrono::steady_clock;
    TestServers servers;
    Link bystander(servers, kLogonPort);
    ASSERT_TRUE(bystander.sync());
    constexpr int kPolls = 10;
    constexpr Seconds kPatience = 0.02;
    // The servers' rounds run once while descriptors are free: the sanitizers check the first call of each
    // virtual function through a pipe, which they could not open while none is free.
    for (int poll = 0; poll < kPolls; ++poll) {
        servers.poll(0, kPatience);
    }

    // Connected before the descriptors run out, and accepted only once they are back.
    const int waiting = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto address =
        std::bit_cast<sockaddr>(sockaddr_in{.sin_family = AF_INET,
                                            .sin_port = htons(kLogonPort),
                                            .sin_addr{inet_addr(servers.address().c_str())}});
    ASSERT_EQ(connect(waiting, &address, sizeof address), 0);

    rlimit normal{};
    getrlimit(RLIMIT_NOFILE, &normal);
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit exhausted = normal;
    exhausted.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &exhausted), 0);

    const Clock::time_point start = Clock::now();
    for (int poll = 0; poll < kPolls; ++poll) {
        servers.poll(0, kPatience);
    }
    const Seconds waited = std::chrono::duration<Seconds>(Clock::now() - start).count();
    setrlimit(RLIMIT_NOFILE, &normal);
    EXPECT_GE(waited, kPolls * kPatience * 0.75);
    EXPECT_EQ(servers.network().clients(), 1U);

    servers.poll(0);
    EXPECT_EQ(servers.network().clients(), 2U);
    EXPECT_TRUE(Link(servers, kLogonPort).sync());
    EXPECT_TRUE(bystander.sync());
    close(waiting);
}

TEST(Network, ATakenPortIsNamed) {
    const TestServers first;
    EXPECT_THAT([] { TestServers second; },
                ThrowsMessage<std::runtime_error>(HasSubstr(first.address() + ":6300")));
    EXPECT_THAT(
        [&] { servers::WebServer(first.options(), *std::make_unique<servers::Store>(":memory:", nullptr)); },
        ThrowsMessage<std::runtime_error>(HasSubstr(":6380: Address already in use")));
}

} // namespace
} // namespace test
