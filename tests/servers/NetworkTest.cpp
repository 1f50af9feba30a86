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
#include <thread>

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
    constexpr std::string_view kRefusal = "refused a frame that fails its check byte from 127.0.0.1";
    const ExpectedLog refusals(kRefusal);
    const auto sendDamaged = [&] {
        Link link(servers, kLogonPort);
        link.sendRaw(hex("01 01 09 00 00 00*4"));
        EXPECT_FALSE(link.sync());
    };
    for (int attempt = 0; attempt < kFrames; ++attempt) {
        sendDamaged();
    }
    EXPECT_LT(refusals.count(), kFrames / 4);
    // The next line that goes out, once the allowance has grown again, tells how many were left out: with the
    // lines written, the counts account for every frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sendDamaged();
    int accounted = 0;
    for (const std::string& line : logLines()) {
        if (line.find(kRefusal) == std::string::npos) {
            continue;
        }
        ++accounted;
        if (const auto counted = line.find("(and "); counted != std::string::npos) {
            accounted += std::stoi(line.substr(counted + 5));
        }
    }
    EXPECT_EQ(accounted, kFrames + 1);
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
    servers.poll(15);
    EXPECT_FALSE(link.sync());
}

/// A peer that never finishes a frame is as silent as one that sends nothing, and neither holds up another.
TEST(Network, DropsAPeerThatDripsBytes) {
    constexpr Seconds kDrip = 2;
    TestServers servers;
    Link bystander(servers, kLogonPort);
    Link drip(servers, kLogonPort);
    ASSERT_TRUE(drip.sync());
    const Bytes head = hex("01 00 40 00 00 00 00 00"); // a frame of 64 bytes, of which these come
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
    EXPECT_EQ(dripped, 14);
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

/// Without a descriptor to accept with, the servers wait for one to come free.
TEST(Network, WaitsForADescriptorInsteadOfSpinning) {
    using Clock = std::chrono::steady_clock;
    TestServers servers;
    Link bystander(servers, kLogonPort);
    ASSERT_TRUE(bystander.sync());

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

    constexpr int kPolls = 10;
    constexpr Seconds kPatience = 0.02;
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
