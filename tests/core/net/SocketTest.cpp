/*
 * Drives a client socket against a loopback peer and checks both what goes over the wire and what
 * the socket tells its sink. The fixture is that sink: its callbacks append short strings to one
 * list, and poll() runs a frame and takes the list away, so an expectation covers what was heard
 * since the last take. Tests link up through connect(), which also consumes the link event and the
 * handshake that would otherwise turn up in the next check. Time-outs and heartbeats are reached
 * by giving a frame an elapsed time.
 */
#include "core/net/QDNetWorkManager.h"
#include "core/net/QDSocket.h"
#include "core/net/QDSocketBase.h"
#include "core/net/codec/QDHandshake.h"
#include "engine/net/SourceAddress.h"
#include "tests/support/Hex.h"
#include "tests/support/Loopback.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/net/LoopbackPeer.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <deque>

using test::LoopbackPeer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Socket : test::EngineTest, ITCPSocketSink {
    Socket() {
        // The key is set before the socket exists. Keeping the socket in an optional allows that
        // order, and lets a test replace it under other settings.
        QDNetWorkManager::GetInstance()->SetPermission("key");
        socket.emplace(this);
    }

    void OnEventTCPSocketConnectFailed() override { events.push_back("timed out"); }
    void OnEventTCPSocketReConnectBegin() override { events.push_back("again"); }
    void OnEventTCPSocketLink(u16, int) override { events.push_back("link"); }

    void OnEventTCPSocketShut(u16, int reason, const char*) override {
        events.push_back(fmt::format("shut {}", reason));
    }

    bool OnEventTCPSocketRead(u16, TCP_Command command, const void*, u16 size) override {
        // The event is recorded before onRead runs, so it is heard even when onRead throws.
        events.push_back(fmt::format("{}/{} with {}", command.wMainCmdID, command.wSubCmdID, size));
        return onRead();
    }

    /// What the sink has heard after one more frame.
    std::vector<std::string> poll(Seconds elapsed = 0) {
        step(elapsed);
        return std::exchange(events, {});
    }

    /// The same, of the first frame in which it hears anything.
    std::vector<std::string> pollUntilHeard() {
        EXPECT_TRUE(advanceUntil([this] { return !events.empty(); }, 1, 1e-6));
        // poll runs one more frame before it takes the list, so events of that frame are included
        // too.
        return poll();
    }

    // The peer has to accept before the link is awaited, and the first frame it then reads must be
    // the signed handshake. A failed ASSERT leaves just this function; the calling test runs on.
    void expectHandshake(LoopbackPeer& server) {
        server.accept();
        ASSERT_THAT(pollUntilHeard(), ElementsAre("link"));
        const auto first = server.receive().value();
        EXPECT_EQ(first.command, QDKernel::kHandshake);
        EXPECT_TRUE(protocol::decode<QDHandshake>(first.payload).value().isSignedWith("key"));
    }

    void connect() {
        ASSERT_TRUE(socket->Connect("127.0.0.1", peer.port()));
        expectHandshake(peer);
    }

    // Written in one go, these show whether the second message is still handed on after what the
    // sink did with the first.
    Bytes twoFrames() {
        Bytes bytes = peer.frame({1, 1});
        std::ranges::copy(peer.frame({1, 2}), std::back_inserter(bytes));
        return bytes;
    }

    LoopbackPeer peer;
    std::optional<QDSocket> socket;
    std::vector<std::string> events;
    std::function<bool()> onRead = [] { return true; };
};

TEST_F(Socket, SendsOnlyWhileConnectedAndWhatFits) {
    EXPECT_FALSE(socket->SendData(1, 1));
    connect();
    const test::ExpectedLog online("this socket is already online!!");
    EXPECT_FALSE(socket->Connect("127.0.0.1", peer.port()));
    const auto refusal = test::expectAssertion("SendData");
    // The refused payload leaves nothing on the wire: the next frame the peer reads is {1, 3}. Its
    // u16 travels low byte first, so 0x1234 arrives as 34 12.
    EXPECT_FALSE(socket->SendData(1, 2, Bytes(16373)));
    EXPECT_TRUE(socket->SendData(1, 3, u16{0x1234}));
    poll();
    EXPECT_THAT(peer.receive().value(), testing::FieldsAre(TCP_Command{1, 3}, test::hex("34 12")));
}

TEST_F(Socket, ReachesAHostByNameAndOverIpv6) {
    ASSERT_TRUE(socket->Connect("localhost", peer.port()));
    step(0); // its IPv6 address may be tried first
    expectHandshake(peer);
    socket->ClientClose();
    // Takes the shut event, so that the next handshake check finds "link" alone.
    poll();

    LoopbackPeer six("::1");
    if (six.port() == 0) {
        GTEST_SKIP() << "this machine has no IPv6 loopback";
    }
    ASSERT_TRUE(socket->Connect("::1", six.port()));
    expectHandshake(six);
}

TEST_F(Socket, ComesFromTheSourceAddressOrTheSystemsChoice) {
    // The empty address comes second, so it also has to undo the one set before it.
    for (const std::string& source : {test::loopbackAddress(), std::string()}) {
        engine::setSourceAddress(source);
        connect();
        EXPECT_EQ(peer.clientAddress(), source.empty() ? "127.0.0.1" : source);
        socket->ClientClose();
        poll();
    }
}

TEST_F(Socket, WritesALongQueueOverSeveralFrames) {
    constexpr u16 kMessages = 400;
    connect();
    // Everything is queued before a frame runs; after that, one frame per message must be enough
    // for the peer to read them in order.
    for (u16 sub = 0; sub < kMessages; ++sub) {
        socket->SendData(1, sub, Bytes(QDFrame::kMaxPayload));
    }
    for (u16 sub = 0; sub < kMessages; ++sub) {
        poll();
        ASSERT_EQ(peer.receive().value().command.wSubCmdID, sub);
    }
}

TEST_F(Socket, DeliversAFrameWhenItsLastByteArrives) {
    connect();
    const Bytes frame = peer.frame({200, 7}, Bytes(10'000));
    const ByteView bytes = frame;
    // The pieces are 4 bytes and then size - 5, which leaves exactly one byte missing. Neither may
    // produce an event.
    for (const ByteView piece : {bytes.first(4), bytes.subspan(4, bytes.size() - 5)}) {
        peer.write(piece);
        EXPECT_THAT(poll(), IsEmpty());
    }
    peer.write(bytes.last(1));
    EXPECT_THAT(pollUntilHeard(), ElementsAre("200/7 with 10000"));
    peer.write(twoFrames());
    EXPECT_THAT(poll(), ElementsAre("1/1 with 0", "1/2 with 0"));
}

TEST_F(Socket, HandsOnAFloodAFramesShareAtATimeInItsOrder) {
    // Five full shares and 7 more, so at least six polls are needed. The loop below stops at the
    // first poll that hears nothing.
    constexpr int kMessages = 5 * QDSocketBase::kMessagesPerPoll + 7;
    connect();
    Bytes flood;
    for (int sub = 0; sub < kMessages; ++sub) {
        std::ranges::copy(peer.frame({200, static_cast<u16>(sub)}, Bytes(3)), std::back_inserter(flood));
    }
    peer.write(flood);
    std::vector<std::string> heard = poll();
    EXPECT_EQ(heard.size(), QDSocketBase::kMessagesPerPoll);
    for (std::vector<std::string> more; !(more = poll()).empty();) {
        EXPECT_LE(more.size(), QDSocketBase::kMessagesPerPoll);
        std::ranges::copy(more, std::back_inserter(heard));
    }
    ASSERT_EQ(heard.size(), kMessages);
    for (int sub = 0; sub < kMessages; ++sub) {
        EXPECT_EQ(heard[sub], fmt::format("200/{} with 3", sub));
    }
}

TEST_F(Socket, AnswersTheProbeAndHidesMainZero) {
    connect();
    // The sink hears neither command. The first reply the peer reads is the probe's, so {0, 5} was
    // not answered ahead of it.
    for (const TCP_Command command : {TCP_Command{0, 5}, QDKernel::kProbe}) {
        peer.send(command);
        EXPECT_THAT(poll(), IsEmpty());
    }
    EXPECT_EQ(peer.receive().value().command, QDKernel::kProbe);
}

TEST_F(Socket, LivesAsLongAsItsHeartbeatIsAnswered) {
    connect();
    poll(5);
    EXPECT_FALSE(peer.receive(0));
    for (int beat = 0; beat < 3; ++beat) {
        // The 5 quiet seconds above plus 1 make the first interval 6 seconds; later rounds wait
        // the full 6.
        poll(beat == 0 ? 1 : 6);
        EXPECT_EQ(peer.receive().value().command, QDKernel::kHeartbeat);
        peer.send(QDKernel::kHeartbeat);
        EXPECT_THAT(poll(), IsEmpty());
    }
    // This heartbeat stays unanswered. After 9 seconds the connection still stands, and the tenth
    // ends it with reason 3.
    poll(6);
    EXPECT_THAT(poll(9), IsEmpty());
    EXPECT_THAT(poll(1), ElementsAre("shut 3"));

    connect();
    EXPECT_THAT(poll(10), IsEmpty()) << "the old connection's heartbeat is no longer pending";
}

TEST_F(Socket, ReadsAHeartbeatsAnswerThatCameDuringALongFrame) {
    connect();
    poll(6);
    EXPECT_EQ(peer.receive().value().command, QDKernel::kHeartbeat);
    peer.send(QDKernel::kHeartbeat);
    // A single frame of 11 seconds exceeds the 10 allowed for an answer, so what has already
    // arrived must be read before the wait is judged.
    EXPECT_THAT(poll(11), IsEmpty()) << "the answer was waiting when the frame ended";
}

TEST_F(Socket, ReportsEachCloseOnceAndConnectsAgain) {
    // Pairs the expected event with what brings it about. The frame that ends in "shut 6" claims a
    // size of 5, less than a frame's 9-byte head.
    const std::vector<std::pair<std::string, std::function<void()>>> causes{
        {"shut 3", [this] { peer.close(); }},
        {"shut 3", [this] { peer.reset(); }},
        {"shut 6", [this] { peer.write(test::hex("01 00 05 00 01 00*4")); }},
        {"shut 10", [this] { peer.breakClientWrites(), socket->SendData(1, 1); }},
        {"shut 13", [this] { socket->ClientClose(); }},
        {"shut 13", [] { QDNetWorkManager::GetInstance()->CloseNetWork(); }}};
    for (const auto& [shut, cause] : causes) {
        connect();
        cause();
        step(0);
        // A second close must stay silent. step() leaves the list alone, so the poll below would
        // show a duplicate event next to the first.
        socket->ClientClose();
        EXPECT_THAT(poll(), ElementsAre(shut));
    }
    socket->ReConnect();
    // Read without running a frame: the event arrives inside ReConnect itself.
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("again"));
    expectHandshake(peer);
}

TEST_F(Socket, ReportsAFailedConnect) {
    // The call returns false and the sink still gets its shut event, so a caller that handles both
    // sees one failure twice.
    EXPECT_FALSE(socket->Connect("", 1));
    EXPECT_THAT(poll(), ElementsAre("shut 2"));
    socket->Connect("127.0.0.2", peer.port());
    EXPECT_THAT(pollUntilHeard(), ElementsAre("shut 2"));
}

TEST_F(Socket, GivesUpAConnectAfterTheTimeOutItWasMadeWith) {
    peer.stall();
    // A time-out of 60 is taken as asked, while 61 and 4 both end up as 5. The 30 set after the
    // socket was made must not affect it.
    for (const auto& [asked, granted] : {std::pair{60, 60}, {61, 5}, {4, 5}}) {
        QDNetWorkManager::GetInstance()->SetTimeOut(asked);
        socket.emplace(this);
        QDNetWorkManager::GetInstance()->SetTimeOut(30);
        socket->Connect("127.0.0.1", peer.port());
        // Closing does not cancel a connect under way: no "shut 13" follows, and the attempt still
        // runs into its time-out.
        socket->ClientClose();
        EXPECT_THAT(poll(granted), IsEmpty());
        EXPECT_THAT(poll(0.1), ElementsAre("timed out", "shut 8"));
    }
}

TEST_F(Socket, ASinkThatRefusesOrThrowsEndsTheConnection) {
    const test::ExpectedLog refused(
        "net message failed! Command.wMainCmdID=1, Command.wSubCmdID=1, wDataSize=0");
    const test::ExpectedLog caught(" onMessageReceived catch ");
    // The plus signs turn both lambdas into plain function pointers, giving the list one element
    // type.
    for (const auto handler : {+[] { return false; }, +[]() -> bool { throw 0; }}) {
        connect();
        onRead = handler;
        peer.write(twoFrames());
        EXPECT_THAT(poll(), ElementsAre("1/1 with 0", "shut 6"));
    }
}

TEST_F(Socket, ASinkThatClosesHearsNothingMoreOfThatConnection) {
    connect();
    // Ten sockets come into being while a poll is running, which must not upset it. A deque grows
    // without moving the sockets it already holds.
    std::deque<QDSocket> madeDuringThePoll;
    onRead = [&] {
        socket->ClientClose();
        socket->Connect("127.0.0.1", peer.port());
        for (int count = 0; count < 10; ++count) {
            madeDuringThePoll.emplace_back(this);
        }
        // The refusal comes after the sink has closed the connection itself, so it must not add a
        // "shut 6", nor harm the connection just begun.
        return false;
    };
    peer.write(twoFrames());
    EXPECT_THAT(poll(), ElementsAre("1/1 with 0", "shut 13"));
    expectHandshake(peer);
}

} // namespace
