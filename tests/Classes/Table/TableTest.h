#pragma once

#include "Classes/GameDD/TableOptions.h"
#include "Classes/GameDDZ/TableOptions.h"
#include "Classes/GameXZ/TableOptions.h"
#include "Classes/GameXZTPSR/TableOptions.h"
#include "Classes/GameXZTPTR/TableOptions.h"
#include "Classes/Table/TableScene.h"
#include "tests/support/net/LoopbackPeer.h"
#include "tests/support/platform/PlatformTest.h"

#include <gmock/gmock.h>

namespace test {

/// A table's layout with nothing but the felt, the status bar and the shared buttons.
engine::Ref<engine::Node> bareLayout(const Table::StatusStyle& status);

/// A table at which no game is played.
class BareTable final : public Table::TableScene {
public:
    explicit BareTable(const Table::Options& options) : TableScene(options) {}

    bool init() override;
    engine::Vec2 GetSeatOrigin(u16 view) const override;

    using TableScene::pushDismissGameDialog;
    using TableScene::StartTimerCheck;

    bool roomEnded = false;
    int votesEnded = 0;

private:
    Table::Invitation GetInvitation() const override { return {102030, "title", "description"}; }
    bool HasRoomEnded() const override { return roomEnded; }
    void OnVoteEnded() override { ++votesEnded; }

    bool OnEventSceneMessage(u8, bool, ByteView) override { return true; }
    void OnEventUserEnter(IClientTableUserItem*, bool) override {}
    void OnEventUserLeave(IClientTableUserItem*, bool) override {}
    void OnEventUserStatus(IClientTableUserItem*, bool) override {}
    bool OnEventGameClockInfo(u16, u32, u16) override { return true; }
    bool OnEventGameClockKill(u16, u16, bool) override { return true; }
};

/// The layer that hosts the game. A recording ends by itself when it is stopped; a clip only by `endClip`.
struct Phone {
    Phone();
    void endClip(bool failed = false);

    std::optional<Bytes> microphone = Bytes{1, 2, 3}; ///< What a recording leaves in its file, if anything.
    bool startsRecording = true;
    int clipsToRefuse = 0;
    float battery = 1;

    int stops = 0;
    std::string recordingPath;
    std::vector<std::string> played;
    std::vector<std::string>
        shared; ///< The address or path, the title and the description of the last share.
};

/// A bare table whose server is worked by hand.
class TableTest : public PlatformTest {
protected:
    static constexpr u16 kOwnChair = 1;
    static constexpr std::array kNames{u"东风破", u"阿青", u"牌桌上的一个名字特别特别长的玩家", u"小白"};

    TableTest();

    /// Seats the player and a man on every other chair but `emptyChair`.
    void sitDown(const Table::Options& options, u16 emptyChair = protocol::kNoChair);

    void receiveBytes(u16 sub, ByteView body);
    void receive(u16 sub, const auto& message) { receiveBytes(sub, protocol::encode(message)); }
    void receiveChat(const protocol::CMD_S_UserChat& chat) { receive(commands().userChat, chat); }

    /// The bodies of what has been sent under that game command since the last call for any command.
    std::vector<Bytes> sent(u16 sub);

    const protocol::TableCommands& commands() const { return table->GetOptions().commands; }
    std::string seatNode(std::string_view name, u16 chair) const;

    Phone phone;
    std::vector<std::string> sounds;
    BareTable* table = nullptr;

private:
    LoopbackPeer m_server;
    std::optional<engine::SheetLease> m_marks;
};

} // namespace test
