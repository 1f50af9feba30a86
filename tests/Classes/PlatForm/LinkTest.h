#pragma once

#include "Classes/Global/GlobalData.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/PlatForm/GameSocket.h"
#include "core/ui/QDDictionary.h"
#include "tests/support/Hex.h"
#include "tests/support/Loopback.h"
#include "tests/support/net/LoopbackPeer.h"
#include "tests/support/platform/PlatformTest.h"

namespace test {

/// With the three servers played by hand.
class LinkTest : public PlatformTest {
protected:
    static constexpr u32 kMe = 7;

    LinkTest() {
        options.SetLogonAddress(loopbackAddress());
        options.SetCreateRoomAddr(loopbackAddress());
        player.userId = kMe;
    }

    /// Takes the link's connection and its handshake.
    void accept(LoopbackPeer& server) {
        server.accept();
        step();
        ASSERT_EQ(server.receive().value().command.wMainCmdID, 0);
    }

    /// The body of the next request, which has to be `command`.
    Bytes request(LoopbackPeer& server, TCP_Command command) {
        step();
        const LoopbackPeer::Message message = server.receive().value();
        EXPECT_EQ(message.command, command);
        return message.payload;
    }

    /// Returns when the link and the observers of what it posts have acted.
    void send(LoopbackPeer& server, TCP_Command command, ByteView body = {}) {
        server.send(command, body);
        step();
        step();
    }

    protocol::GameServerAddress gameAddress(u16 kind = protocol::kKindLandlord) const {
        return {kind, gameServer.port(), u"127.0.0.1"};
    }

    /// From the moment before the game link connects to the end of its logon.
    void logOnToGame(protocol::tagUserStatus place = {.status = protocol::kUserFree}, u16 chairs = 3) {
        using namespace protocol;
        advance(0.15);
        accept(gameServer);
        roomLogon = decode<RoomLogon>(request(gameServer, {1, 2})).value();
        EXPECT_TRUE(isLoading());
        send(gameServer, {1, 100}, hex("00*8"));
        send(gameServer, {2, 101}, encode(TableConfig{2, chairs}));
        send(gameServer, {3, 100}, encode(UserEnter{.userId = kMe, .status = place}));
        send(gameServer, {1, 102});
    }

    void sitDown(u16 chairs = 3) {
        game.ConnectSoon(gameAddress());
        logOnToGame({1, 0, protocol::kUserSeated}, chairs);
        navigation.went.clear();
    }

    /// The player has been told exactly this, and nothing is left to wait for.
    void expectEnded(const ServerLink& link, const Lines& boxes) {
        EXPECT_EQ(takeMessageBoxes(), boxes);
        EXPECT_FALSE(link.IsConnected());
        EXPECT_FALSE(isLoading());
    }

    CGlobalOption& options = *CGlobalOption::GetInstance();
    tagGlobalUserData& player = *CGlobalData::GetInstance()->GetGlobalUserData();
    GameSocket& game = *GameSocket::GetInstance();
    LoopbackPeer logonServer{loopbackAddress(), protocol::kLogonPort};
    LoopbackPeer directory{loopbackAddress(), protocol::kCreateRoomPort};
    LoopbackPeer gameServer;
    protocol::RoomLogon roomLogon;
};

} // namespace test
