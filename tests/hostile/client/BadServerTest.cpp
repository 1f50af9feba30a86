#include "Classes/Global/Navigation.h"
#include "Classes/PlatForm/CreateRoomSocket.h"
#include "Classes/PlatForm/GameSocket.h"
#include "Classes/PlatForm/PlatformSocket.h"
#include "Classes/PlatForm/RoomUsers.h"
#include "Classes/Record/ParserRecord.h"
#include "Classes/Screens/BackGroundSence.h"
#include "Classes/Screens/HallSence.h"
#include "Classes/Screens/LogonScene.h"
#include "Classes/Table/PlaybackLayer.h"
#include "core/net/QDNetWorkManager.h"
#include "core/net/QDSocketBase.h"
#include "core/ui/QDMessageBox.h"
#include "engine/gfx/DrawList.h"
#include "engine/scene/Stage.h"
#include "tests/support/FrameTime.h"
#include "tests/support/GameNames.h"
#include "tests/support/Seeds.h"
#include "tests/support/hostile/HostileTest.h"

namespace test {
namespace {

using namespace protocol;

/// Several times what the fullest screen has.
constexpr int kMostNodes = 6000;
constexpr int kMostBoxesWaiting = 20;

void collectTouchable(const engine::Node& node, std::vector<const engine::Node*>& touchable) {
    if (!node.isVisible()) {
        return;
    }
    if (node.touchMode() != engine::TouchMode::Ignore) {
        if (dynamic_cast<const QDDialogLayer*>(&node)) {
            touchable.clear();
        }
        touchable.push_back(&node);
    }
    for (const auto& child : node.children()) {
        collectTouchable(*child, touchable);
    }
}

/// What servers may say, and ours had no cause to.
Traffic rareTalk() {
    const u16 port = settings().gamePort;
    const Bytes refusal = encode(ServerText{.text = u"不行"});
    return {{port, {kMainFrame, kSubSystemNews}, encode(SystemNews{0, u"新闻"})},
            {port, {kMainFrame, kSubRoomMessage}, encode(RoomMessage{false, u"消息"})},
            {port, {kMainFrame, kSubCardsGained}, encode(RoomCards{1})},
            {port, {kMainFrame, kSubTableUserLeave}, encode(TableUserStatus{2, 1})},
            {port, {kMainUser, kSubUserScore}, encode(UserScore{})},
            {port, {kMainUser, kSubJoinResult}, encode(JoinResult{})},
            {port, {kMainUser, kSubRequestFailure}, refusal},
            {kLogonPort, {kMainLogon, kSubLogonFailure}, refusal},
            {kCreateRoomPort, {kMainCreateRoom, kSubDirectoryText}, refusal}};
}

/// The servers fall silent and the vandal speaks on their sockets, while a restless player touches whatever
/// is there. Afterwards the client has to work with honest servers as if nothing had happened.
class BadServer : public HostileGameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(enterLobby());
        m_nodesAtFirst = nodesInANewLobby();
    }

    /// Runs `attack` until each seed has delivered that many damaged messages.
    void repeat(long messagesPerSeed, const std::function<void()>& attack) {
        beginAttack();
        for (const u32 seed : seeds(1)) {
            SCOPED_TRACE(fmt::format("seed {}", seed));
            vandal.seed(seed);
            for (const long goal = damaged + messagesPerSeed; damaged < goal;) {
                attack();
                ASSERT_FALSE(HasFailure());
            }
        }
        ASSERT_NO_FATAL_FAILURE(recoverInTheLobby());
        EXPECT_EQ(nodesInANewLobby(), m_nodesAtFirst);
    }

    /// One message, one frame. A link that is down is first brought up as the client itself would.
    void deliver(const Vandal::Copy& copy) {
        const u16 port = copy.packet.port;
        if (!linkTo(port).IsConnected()) {
            connectTo(port);
        }
        if (linkTo(port).IsConnected() && wire.reaches(port)) {
            wire.send(copy.packet);
            damaged += copy.isDamaged;
        }
        passTime();
    }

    void passTime() {
        step(vandal.oneOf(std::array{0.0, kFrame, kLongFrame, kLongFrame}));
        ASSERT_LT(engine::Node::liveCount(), kMostNodes);
        if (vandal.oneIn(100)) {
            m_frame.begin(engine::stage().designSize(), engine::stage().designSize());
            engine::stage().paint(m_frame);
        }
    }

    /// Answers the message box, and touches something before the next one comes.
    void fidget() {
        answerBox();
        std::vector<const engine::Node*> touchable;
        collectTouchable(*engine::stage().runningScene(), touchable);
        if (touchable.empty() || vandal.oneIn(30)) {
            return pressKey(engine::Key::Back);
        }
        const auto share = [this] { return static_cast<float>(vandal.below(100)) / 100; };
        const engine::Vec2 point = vandal.oneOf(touchable)->screenBox().at({share(), share()});
        if (vandal.oneIn(4)) {
            drag(point, point + engine::Vec2{share() * 400 - 200, share() * 300}, 2 * kFrame);
        } else {
            tapAt(point);
        }
    }

    /// Drops every connection and answers the boxes. The servers are honest again.
    void hangUp() {
        wire.mode = Wiretap::Mode::Cut;
        for (int answered = 0, quietFrames = 0; quietFrames < 3;) {
            QDNetWorkManager::GetInstance()->CloseNetWork();
            step(kLongFrame);
            quietFrames = answerBox() ? (++answered, 0) : quietFrames + 1;
            ASSERT_LE(answered, kMostBoxesWaiting) << messageBoxText();
        }
        wire.mode = Wiretap::Mode::Pass;
    }

    void recover() {
        ASSERT_NO_FATAL_FAILURE(hangUp());
        Navigation::Get().ReturnToLogon(Transition::Cut);
        ASSERT_NO_FATAL_FAILURE(awaitScene([this] { return shown(kLogonButton); }));
    }

    /// To the lobby, or to the table at which the player still sits.
    void recoverAndSignIn() {
        ASSERT_NO_FATAL_FAILURE(recover());
        tap(kLogonButton);
        awaitScene([this] { return shown<CHallSence>() || isSeated(); });
    }

    void recoverInTheLobby() {
        ASSERT_NO_FATAL_FAILURE(recoverAndSignIn());
        if (isSeated()) {
            shown<CGameFrameEngine>()->SendSocketData(kSubDismissRequest);
            awaitScene([this] { return shown<CHallSence>(); });
        }
        if (shown("But_close")) {
            tap("But_close");
        }
    }

    /// At a table that waits for players. The way back is that of a client that returns from the background.
    void recoverAtTheTable() {
        ASSERT_NO_FATAL_FAILURE(hangUp());
        engine::stage().replaceScene(engine::Scene::of(engine::create<BackGroundSence>()));
        step();
        GameSocket::GetInstance()->ConnectToWServer();
        awaitScene([this] { return isSeated(); });
    }

    /// Every link's talk, for as long as the scene stays and a little beyond.
    void attackScreen() {
        constexpr int kLongest = 400;
        constexpr int kAfterTheScene = 30;
        Traffic traffic = select(
            wire.toClient, [&](const Packet& packet) { return !isTableTalk(packet) || vandal.oneIn(10); });
        std::ranges::copy(rareTalk(), std::back_inserter(traffic));
        vandal.begin(traffic, vandal.below(traffic.size()));
        wire.mode = Wiretap::Mode::Cut;
        const engine::WeakHandle scene = engine::stage().runningScene()->weakHandle();
        for (int sent = 0, late = 0; sent < kLongest && late < kAfterTheScene && !HasFailure(); ++sent) {
            deliver(vandal.next());
            late += !scene.isAlive();
            if (vandal.oneIn(3)) {
                fidget();
            }
        }
    }

    static constexpr auto kLogonButton = "Login_Button_LogonWx";

    bool isSeated() const { return shown<CGameFrameEngine>() && shown<CGameFrameEngine>()->GetMeUserItem(); }

    void awaitScene(const std::function<bool()>& isThere) {
        const auto isReady = [&] { return !engine::stage().isChangingScene() && !isLoading() && isThere(); };
        const auto shownLayer = [] {
            const auto& layer = *engine::stage().runningScene()->children().front();
            return typeid(layer).name();
        };
        ASSERT_TRUE(advanceUntil(isReady, kStall, kLongFrame))
            << messageBoxText() << (isLoading() ? " while loading" : "") << " in " << shownLayer();
    }

    static ServerLink& linkTo(u16 port) {
        if (port == kLogonPort) {
            return *PlatformSocket::GetInstance();
        }
        if (port == kCreateRoomPort) {
            return *CreateRoomSocket::GetInstance();
        }
        return *GameSocket::GetInstance();
    }

    void connectTo(u16 port) {
        if (port == kLogonPort) {
            PlatformSocket::GetInstance()->ConnectToLogonServer(false);
        } else if (port == kCreateRoomPort) {
            CreateRoomSocket::GetInstance()->ConnectToCreateRoomServer(false);
        } else {
            GameSocket::GetInstance()->ConnectToWServer();
        }
        catchUp();
        catchUp();
    }

    bool answerBox() {
        std::vector<const engine::Node*> touchable;
        collectTouchable(*engine::stage().overlay(), touchable);
        std::erase_if(touchable, [](const auto* node) { return !dynamic_cast<const engine::Button*>(node); });
        if (!touchable.empty()) {
            tap(*vandal.oneOf(touchable));
        }
        return !touchable.empty();
    }

    int nodesInANewLobby() {
        Navigation::Get().OpenLobby(Transition::Cut);
        // An avatar that never comes holds its node for a while.
        for (Seconds waited = 0; waited < 2 * kStall; waited += kLongFrame) {
            step(kLongFrame);
        }
        return engine::Node::liveCount();
    }

    int m_nodesAtFirst = 0;
    engine::DrawList m_frame;
};

TEST_F(BadServer, CannotBreakTheLogonScene) {
    ASSERT_NO_FATAL_FAILURE(talkAndDissolve(kKindLandlord));
    repeat(300, [this] {
        ASSERT_NO_FATAL_FAILURE(recover());
        attackScreen();
    });
}

TEST_F(BadServer, CannotBreakTheLobbyOrItsDialogs) {
    constexpr std::array kDialogs{"Button_JoinRoom", "Button_CreateRoom", "Btn_RankList",
                                  "Btn_Repeat",      "Button_1",          "Btn_Help",
                                  "Btn_Back",        "Btn_notic",         "ImgFigure"};
    ASSERT_NO_FATAL_FAILURE(talkAndDissolve(kKindDDH));
    repeat(600, [&] {
        ASSERT_NO_FATAL_FAILURE(recoverInTheLobby());
        // Only the first two listen to a link.
        tap(kDialogs[vandal.below(vandal.oneIn(2) ? 2 : kDialogs.size())]);
        attackScreen();
    });
}

class BadGameServer : public BadServer {};

TEST_P(BadGameServer, CannotBreakTheTable) {
    constexpr int kLongest = 3000;
    ASSERT_NO_FATAL_FAILURE(playWholeRoom(GetParam()));
    const std::size_t wholeRoom = wire.toClient.size();
    ASSERT_NO_FATAL_FAILURE(talkAndDissolve(GetParam()));
    servers->roomOptions().fillAfter = std::nullopt;
    ASSERT_NO_FATAL_FAILURE(createRoom(GetParam()));
    const TableCommands commands = room()->referee().commands();

    Traffic asides(wire.toClient.begin() + std::ptrdiff_t(wholeRoom), wire.toClient.end());
    std::ranges::copy(rareTalk(), std::back_inserter(asides));
    const Traffic play =
        select({wire.toClient.begin(), wire.toClient.begin() + std::ptrdiff_t(wholeRoom)},
               [&](const Packet& packet) {
                   return isTableTalk(packet) && packet.command != TCP_Command{kMainGame, commands.netCheck};
               });
    // Any other message is likely to end the connection when it is damaged, and the attack with it.
    const auto keepsTheLink = [&](TCP_Command command) {
        return command.wMainCmdID == kMainGame ? command.wSubCmdID != commands.dismissResult
                                               : command == TCP_Command{kMainFrame, kSubGameScene};
    };

    repeat(1500, [&] {
        ASSERT_NO_FATAL_FAILURE(recoverAtTheTable());
        wire.mode = Wiretap::Mode::Cut;
        vandal.begin(play, vandal.oneIn(2) ? 0 : vandal.below(play.size()));
        const bool sparesTheLink = vandal.oneIn(2);
        for (int sent = 0; sent < kLongest && GameSocket::GetInstance()->IsConnected() && !HasFailure();
             ++sent) {
            Vandal::Copy copy = vandal.oneIn(20) ? Vandal::Copy{vandal.oneOf(asides), true} : vandal.next();
            if (copy.isDamaged && !keepsTheLink(copy.packet.command) && (sparesTheLink || !vandal.oneIn(4))) {
                continue;
            }
            if (copy.isDamaged && vandal.oneIn(4)) {
                vandal.damage(copy.packet.data);
            }
            deliver(copy);
            if (vandal.oneIn(8)) {
                fidget();
            }
        }
        for (int touches = 0; touches < 5; ++touches) {
            passTime();
            fidget();
        }
    });
}

/// An item of a recording travels as a packet whose sub command is its type.
TEST_P(BadGameServer, CannotBreakThePlayback) {
    ASSERT_NO_FATAL_FAILURE(playWholeRoom(GetParam()));
    std::vector<Traffic> hands;
    for (const ::servers::Result& hand : servers->store().handsOf(1)) {
        Traffic& items = hands.emplace_back();
        for (const Recording recording = decode<Recording>(servers->store().recording(hand.id)).value();
             const tagRecordItem& item : recording.items) {
            items.push_back({0, {0, static_cast<u16>(item.type)}, item.data});
        }
    }
    ASSERT_FALSE(hands.empty());

    ParserRecord& parser = *ParserRecord::GetInstance();
    repeat(1500, [&] {
        constexpr std::size_t kHeadItems = 3;
        const Traffic& hand = vandal.oneOf(hands);
        vandal.begin(hand, kHeadItems);
        Recording recording;
        std::vector<bool> isDamaged;
        for (std::size_t index = 0; index < 4 * hand.size(); ++index) {
            Vandal::Copy copy =
                index < kHeadItems ? Vandal::Copy{hand[index], vandal.oneIn(8)} : vandal.next();
            if (index < kHeadItems && copy.isDamaged) {
                vandal.damage(copy.packet.data);
            }
            recording.items.push_back({copy.packet.command.wSubCmdID, copy.packet.data});
            isDamaged.push_back(copy.isDamaged);
        }
        Bytes blob = encode(recording);
        if (vandal.oneIn(10)) {
            vandal.damage(blob);
        }
        if (!parser.LoadRecord(std::string(blob.begin(), blob.end())) ||
            !parser.InitRecordGame(vandal.below(5))) {
            return;
        }
        QDDialogLayer* const playback =
            shown<CHallSence>()->pushDialog(Navigation::Get().CreatePlayback(parser.GetCurrentGameID()));
        const engine::WeakHandle open = playback ? playback->weakHandle() : engine::WeakHandle();
        for (std::size_t index = 1; open.isAlive() && !parser.IsFinished() && !HasFailure(); ++index) {
            parser.ResumeParser();
            parser.ParserData(1);
            parser.PauseParser();
            damaged += index < isDamaged.size() && isDamaged[index];
            passTime();
            if (open.isAlive() && vandal.oneIn(200)) {
                fidget();
            }
        }
        if (open.isAlive()) {
            tap("Button_4");
        }
        ASSERT_FALSE(open.isAlive()) << "the playback cannot be left";
    });
}

INSTANTIATE_TEST_SUITE_P(Games, BadGameServer, testing::ValuesIn(kGameKinds), HostileGameTest::nameOf);

/// The lobby's stream rather than a game's.
constexpr u16 kLobby = 0;

std::string streamName(u16 stream) {
    return stream == kLobby ? "Lobby" : std::string(gameName(stream));
}

/// How many messages each seed sends: FELLMOORE_FUZZ_MESSAGES, or a few for a quick look.
long fuzzMessagesPerSeed() {
    const char* const variable = std::getenv("FELLMOORE_FUZZ_MESSAGES");
    return variable ? std::stol(variable) : 400;
}

/// Whatever a real stream of a server's, mutated, does to the client, it neither crashes nor stops for a
/// second. Each seed replays the stream of one game's room, or of the lobby, from its logon on.
class FuzzedServer : public BadServer {
protected:
    /// Every server's talk with the client from the recording on, of a whole room or of a visit to the lobby.
    Traffic recordStream(u16 stream) {
        if (stream == kLobby) {
            EXPECT_NO_FATAL_FAILURE(talkAndDissolve(kKindDDH));
            return select(wire.toClient, [](const Packet& packet) { return !isTableTalk(packet); });
        }
        EXPECT_NO_FATAL_FAILURE(playWholeRoom(stream));
        return select(wire.toClient, [](const Packet& packet) { return packet.port == settings().gamePort; });
    }

    /// Sends the stream mutated, a few messages a frame, and brings down links back up as the client would.
    /// It gives up when that many messages in a row have found no link.
    void replay(const Traffic& stream, long messages) {
        constexpr int kMostMisses = 2000;
        const std::vector<std::pair<Packet, Packet>> snapshots = snapshotsIn(stream);
        vandal.begin(stream);
        int misses = 0;
        for (long sent = 0; sent < messages && misses < kMostMisses && !HasFailure();) {
            for (u32 batch = 1 + vandal.below(8); batch > 0 && sent < messages; --batch, ++sent) {
                Vandal::Copy copy = vandal.next();
                if (copy.packet.command == TCP_Command{kMainFrame, kSubGameScene} && vandal.oneIn(4)) {
                    // A snapshot of another moment, or one that contradicts the status before it.
                    Packet status{copy.packet.port, {kMainFrame, kSubGameStatus}, {0, 0}};
                    if (!snapshots.empty() && vandal.oneIn(2)) {
                        std::tie(status, copy.packet) = vandal.oneOf(snapshots);
                        if (vandal.oneIn(2)) {
                            vandal.damage(copy.packet.data);
                        }
                    } else {
                        status.data[0] =
                            vandal.oneOf(std::array<u8, 8>{0, 100, 101, 102, 103, 104, 105, 255});
                    }
                    send(status, misses);
                    copy.isDamaged = true;
                    ++sent;
                }
                damaged += copy.isDamaged;
                send(copy.packet, misses);
            }
            timeFrame(vandal.oneOf(std::array{0.0, kFrame, kFrame, kLongFrame}));
            if (vandal.oneIn(6)) {
                fidget();
            }
        }
    }

    /// A frame may keep the main thread busy for less than a second. The wall's time, which a busy machine
    /// stretches, only catches a frame that waits for ever.
    void timeFrame(Seconds elapsed) {
        const FrameTime frame;
        step(elapsed);
        longestFrame = std::max(longestFrame, frame.busyFor());
        longestOnTheWall = std::max(longestOnTheWall, frame.wallFor());
        ASSERT_LT(frame.busyFor(), std::chrono::seconds(1)) << "a frame";
        ASSERT_LT(frame.wallFor(), std::chrono::seconds(10)) << "a frame";
        ASSERT_LT(engine::Node::liveCount(), kMostNodes);
    }

    long sentInAll = 0; ///< That reached the client.
    FrameTime::Duration longestFrame{};
    FrameTime::Duration longestOnTheWall{};

private:
    /// Each snapshot of the stream with the status before it.
    static std::vector<std::pair<Packet, Packet>> snapshotsIn(const Traffic& stream) {
        std::vector<std::pair<Packet, Packet>> snapshots;
        const Packet* status = nullptr;
        for (const Packet& packet : stream) {
            if (packet.command == TCP_Command{kMainFrame, kSubGameStatus}) {
                status = &packet;
            } else if (packet.command == TCP_Command{kMainFrame, kSubGameScene} && status) {
                snapshots.emplace_back(*status, packet);
            }
        }
        return snapshots;
    }

protected:
    /// Counts the messages in a row that cannot reach the client.
    void send(const Packet& packet, int& misses) {
        if (!linkTo(packet.port).IsConnected()) {
            connectTo(packet.port);
        }
        if (wire.reaches(packet.port)) {
            wire.send(packet);
            ++sentInAll;
            misses = 0;
        } else {
            ++misses;
        }
    }
};

TEST_P(FuzzedServer, CannotCrashOrStopTheClient) {
    const std::string name = streamName(GetParam());
    const Traffic stream = recordStream(GetParam());
    ASSERT_FALSE(stream.empty());
    const long messages = fuzzMessagesPerSeed();
    beginAttack();
    for (const u32 seed : seeds(3)) {
        SCOPED_TRACE(fmt::format("seed {} of the {} stream", seed, name));
        fmt::print(stderr, "fuzz {} seed {}\n", name, seed);
        vandal.seed(seed);
        ASSERT_NO_FATAL_FAILURE(recover());
        wire.mode = Wiretap::Mode::Cut;
        ASSERT_NO_FATAL_FAILURE(replay(stream, messages));
    }
    const auto milliseconds = [](FrameTime::Duration time) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
    };
    fmt::print(
        "fuzz {}: {} messages sent, {} damaged or out of place, longest frame {} ms ({} ms on the wall)\n",
        name, sentInAll, damaged, milliseconds(longestFrame), milliseconds(longestOnTheWall));
    ASSERT_NO_FATAL_FAILURE(recoverInTheLobby());
}

INSTANTIATE_TEST_SUITE_P(Streams, FuzzedServer,
                         testing::Values(kLobby, kKindBloodBattle, kKindDDH, kKindTwoSuit, kKindThreeSuit,
                                         kKindLandlord),
                         [](const testing::TestParamInfo<u16>& stream) { return streamName(stream.param); });

/// Valid messages, fast and many: the stream's own, again and again, and users who enter without end, of the
/// room and of the table, in the chairs and looking on. The client keeps no more of them than a table shows,
/// and no frame stops it for a second.
class FloodedServer : public FuzzedServer {
protected:
    void flood(const Traffic& stream, long messages) {
        constexpr int kMostMisses = 2000;
        const u16 port = settings().gamePort;
        int misses = 0;
        for (long sent = 0, next = 0; sent < messages && misses < kMostMisses && !HasFailure();) {
            for (u32 burst = 1 + vandal.below(200); burst > 0 && sent < messages; --burst, ++sent) {
                const u32 userId = ++m_lastUserId;
                const u8 status = vandal.oneIn(3) ? kUserLookingOn : vandal.oneOf(std::array<u8, 3>{2, 3, 5});
                const u16 chair = static_cast<u16>(vandal.below(4));
                switch (vandal.below(10)) {
                case 0:
                case 1:
                case 2:
                case 3:
                    send({port,
                          {kMainUser, kSubUserEnter},
                          encode(UserEnter{.userId = userId, .status = {0, chair, status}})},
                         misses);
                    break;
                case 4:
                case 5:
                case 6:
                case 7:
                    countAtTheTable(userId);
                    send({port,
                          {kMainFrame, kSubTableUserEnter},
                          encode(
                              tagTableUserInfo{.userId = userId,
                                               .nickname = u"客",
                                               .iconUrl = vandal.oneIn(50) ? fmt::format("/{}", userId) : "",
                                               .chair = chair,
                                               .status = status})},
                         misses);
                    break;
                default:
                    send(stream[next++ % stream.size()], misses);
                }
            }
            ASSERT_NO_FATAL_FAILURE(floodFrame());
            if (vandal.oneIn(20)) {
                fidget();
            }
        }
        // The client takes a frame's share at a time, and the rest waits for it.
        for (long frame = 0; frame < messages / QDSocketBase::kMessagesPerPoll + 10 && !HasFailure();
             ++frame) {
            ASSERT_NO_FATAL_FAILURE(floodFrame());
        }
    }

    void floodFrame() {
        timeFrame(kFrame);
        ASSERT_LE(GameSocket::GetInstance()->GetUsers().GetManager().GetActiveUserCount(),
                  RoomUsers::kMostUsers);
        if (const CGameFrameEngine* const table = shown<CGameFrameEngine>(); table && table == m_table) {
            ASSERT_LE(std::ranges::count_if(
                          m_atTheTable, [&](u32 id) { return table->SearchTableUserItem(id) != nullptr; }),
                      kMaxLookOns + kMaxSeats);
        }
    }

    /// Of the users who came to this table, as many as it may keep and more, it keeps no more than that.
    void countAtTheTable(u32 userId) {
        constexpr std::size_t kWatched = 4 * (kMaxChairs + kMaxLookOns);
        const CGameFrameEngine* const table = shown<CGameFrameEngine>();
        if (table != std::exchange(m_table, table)) {
            m_atTheTable.clear();
        }
        if (!table || m_atTheTable.size() >= kWatched) {
            return;
        }
        m_atTheTable.push_back(userId);
    }

    u32 m_lastUserId = 1'000'000; ///< Above the servers' own.
    const CGameFrameEngine* m_table = nullptr;
    std::vector<u32> m_atTheTable; ///< Since it was shown.
};

/// A game's flood comes at a table that waits for players, with the table talk of a whole room.
TEST_P(FloodedServer, CannotFreezeOrSwellTheClient) {
    const std::string name = streamName(GetParam());
    Traffic stream = recordStream(GetParam());
    if (GetParam() != kLobby) {
        ASSERT_NO_FATAL_FAILURE(talkAndDissolve(GetParam()));
        servers->roomOptions().fillAfter = std::nullopt;
        ASSERT_NO_FATAL_FAILURE(createRoom(GetParam()));
        const TableCommands commands = room()->referee().commands();
        stream = select(stream, [&](const Packet& packet) {
            return isTableTalk(packet) && packet.command != TCP_Command{kMainGame, commands.dismissResult};
        });
    }
    ASSERT_FALSE(stream.empty());
    const long messages = 4 * fuzzMessagesPerSeed();
    beginAttack();
    for (const u32 seed : seeds(1)) {
        SCOPED_TRACE(fmt::format("seed {} of the {} flood", seed, name));
        fmt::print(stderr, "fuzz {} seed {}\n", name, seed);
        vandal.seed(seed);
        ASSERT_NO_FATAL_FAILURE(GetParam() == kLobby ? recover() : recoverAtTheTable());
        wire.mode = Wiretap::Mode::Cut;
        ASSERT_NO_FATAL_FAILURE(flood(stream, messages));
    }
    const auto milliseconds = [](FrameTime::Duration time) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
    };
    fmt::print(
        "fuzz {}: {} messages sent, 0 damaged or out of place, longest frame {} ms ({} ms on the wall)\n",
        name, sentInAll, milliseconds(longestFrame), milliseconds(longestOnTheWall));
    ASSERT_NO_FATAL_FAILURE(recoverInTheLobby());
}

INSTANTIATE_TEST_SUITE_P(Streams, FloodedServer,
                         testing::Values(kLobby, kKindBloodBattle, kKindDDH, kKindTwoSuit, kKindThreeSuit,
                                         kKindLandlord),
                         [](const testing::TestParamInfo<u16>& stream) { return streamName(stream.param); });

} // namespace
} // namespace test
