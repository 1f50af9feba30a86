/*
 * Provides the world in which the table tests run: a bare layout, a table without a game, a fake
 * phone behind the Java bridge and a hand-worked server. `sitDown` opens a real connection to a
 * loopback peer, shows the table and seats the users. From then on what the client sends is read
 * from that peer by `sent`, while server messages skip the socket and are posted to the message
 * manager by `receiveBytes`. Both run frames of zero length, so traffic moves without the test's
 * time advancing.
 */
#include "tests/Classes/Table/TableTest.h"

#include "Classes/Global/AudioEngine.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/PlatForm/GameSocket.h"
#include "Classes/ThirdParty/platform/Android/JavaLayer.h"
#include "core/message/QDMessageMGT.h"
#include "core/net/QDNetWorkManager.h"
#include "engine/Bridge.h"
#include "engine/audio/Audio.h"
#include "engine/storage/Files.h"
#include "engine/ui/Button.h"

namespace test {

engine::Ref<engine::Node> bareLayout(const Table::StatusStyle& status) {
    auto layout = engine::create<engine::Layer>();
    layout->add<engine::Sprite>("GameZIRE/Images/table.png")->setPosition(layout->size().center());
    const auto place = [](engine::Node* node, std::string_view name, engine::Vec2 position) {
        node->setName(std::string(name));
        node->setPosition(position);
    };
    // The names come from the game's own status style, because each table looks up its bar by its
    // own node names.
    place(layout->add<engine::Label>(), status.timeLabel, {70, 690});
    place(layout->add<engine::Sprite>(), status.batterySprite, {130, 690});
    place(layout->add<engine::Sprite>(), status.signalSprite, {180, 690});
    // The step is added before use, so the six buttons stand at 720, 800 and so on up to 1120.
    float x = 640;
    for (const auto* const name :
         {"Btn_Invite", "Btn_ExitGame", "Btn_Dissolve", "Btn_Set", "Btn_IM", "Btn_Chat"}) {
        place(layout->add<engine::Button>(engine::ButtonPictures{"GameZIRE/Images/voiceNormal.png"}), name,
              {x += 80, 60});
    }
    return layout;
}

bool BareTable::init() {
    // The layout has to be a child of the scene before `InitTable` works on it, and isn't built at
    // all if the base `init` fails.
    return TableScene::init() && InitTable(*addChild(bareLayout(GetOptions().status)));
}

engine::Vec2 BareTable::GetSeatOrigin(u16 view) const {
    constexpr std::array<engine::Vec2, 4> kMahjongPanels{{{200, 580}, {1160, 300}, {20, 100}, {20, 300}}};
    const bool landlord = GetOptions().kind == protocol::kKindLandlord;
    // Smaller tables drop panels from the front: with four chairs view 0 is at {200, 580}, with
    // three at {1160, 300}, with two at {20, 100}. `view` must be below the number of chairs, and
    // that number at most four.
    return landlord ? engine::Vec2{} : std::span(kMahjongPanels).last(GetLimits().chairs)[view];
}

// The handlers capture `this`, so the phone has to stay at its address as long as the bridge may
// call them. They read the public fields at each call, which lets a test change the battery or the
// microphone at any moment.
Phone::Phone() {
    const auto define = [](std::string_view name, auto method) {
        engine::bridge().define(JavaLayer::kManagerClass, name, method);
    };
    define("GetBatterLevel", [this] { return battery; });
    define("StartRecord", [this](std::string path) {
        recordingPath = path;
        return startsRecording;
    });
    define("StopRecord", [this] {
        ++stops;
        // The file is written before the finish event is raised, so a listener finds it complete.
        // An empty optional writes nothing, whereas empty `Bytes` write an empty file.
        if (microphone) {
            engine::Files::write(recordingPath, *microphone);
        }
        Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventFinishRecord();
        return true;
    });
    define("PlayRecord", [this](std::string path, int) {
        // A refused clip doesn't enter `played`, which therefore lists just the clips that really
        // started.
        if (clipsToRefuse > 0) {
            --clipsToRefuse;
            return false;
        }
        played.push_back(path);
        return true;
    });
    for (const auto* const name : {"ShareUrl", "ShareImage"}) {
        define(name, [this](int, int, std::string what, std::string title, std::string description) {
            shared = {what, title, description};
            return true;
        });
    }
}

// Reports on the clip started last, so at least one must be in `played`.
void Phone::endClip(bool failed) {
    if (failed) {
        Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventPlayVoiceFailed(played.back().c_str(), 0,
                                                                             "broken");
    } else {
        Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventFinishPlayRecord(played.back().c_str(), 0);
    }
}

TableTest::TableTest() {
    engine::files().addSearchPath("res");
    engine::pictures().setArchiveKey(engine::Pictures::parseKey(protocol::settings().textureKey));
    // The lease is optional because it can't be taken until the search path and the archive key
    // above are set, which is too late for a member initialiser.
    m_marks.emplace("SharedRes/xzmj");
    CGlobalOption::GetInstance()->loadPhrase();
    CGlobalOption::GetInstance()->loadExpression();
    AudioEngine::GetInstance()->playBackgroundMusic("sound/bgm2.mp3");
    // Attached after the background music has started, so that `sounds` doesn't begin with it.
    engine::audio().setListener([this](std::string_view file) { sounds.emplace_back(file); });
}

void TableTest::sitDown(const Table::Options& options, u16 emptyChair) {
    // The server answers no heartbeat.
    QDNetWorkManager::GetInstance()->SetDetectHeartTime(60);
    GameSocket& link = *GameSocket::GetInstance();
    link.SetGameServer("127.0.0.1", m_server.port(), options.kind);
    link.ConnectToWServer();
    m_server.accept();
    // A fatal assertion returns from the function it stands in, which is why `sitDown` returns
    // nothing.
    ASSERT_TRUE(advanceUntil([&] { return link.IsConnected(); }));
    const u16 chairs = protocol::chairCountOf(options.kind);
    link.GetUsers().GetTables().ConfigTableFrame(1, chairs, 0, 0);

    // The scene must be up before the users are posted, or it would miss them entering.
    table = show(engine::create<BareTable>(options));
    for (u16 turn = 0; turn < chairs; ++turn) {
        // Starts with the player's own chair: 1, 2, 3, 0 at a table of four. The default
        // `emptyChair` matches none of them.
        const u16 chair = (kOwnChair + turn) % chairs;
        if (chair != emptyChair) {
            const protocol::tagTableUserInfo user{
                .userId = 100U + chair, .nickname = kNames.at(chair), .gender = 1, .chair = chair};
            QDMessageMGT::GetInstance()->postNetWorkMessage(
                {protocol::kMainFrame, protocol::kSubTableUserEnter}, protocol::encode(user));
        }
    }
    step(0);
}

void TableTest::receiveBytes(u16 sub, ByteView body) {
    QDMessageMGT::GetInstance()->postNetWorkMessage({protocol::kMainGame, sub}, body);
    step(0);
}

// The bytes travel through a socket, so silence alone wouldn't prove that nothing was sent. A
// closing mark is sent behind everything else; as the stream keeps its order, all earlier messages
// have been read once it arrives. Messages under other commands are read and dropped on the way,
// so asking for one command loses the others.
std::vector<Bytes> TableTest::sent(u16 sub) {
    constexpr u16 kEndMark = 999;
    step(0);
    GameSocket::GetInstance()->SendData(kEndMark, 0);
    step(0);
    std::vector<Bytes> bodies;
    for (auto message = m_server.receive().value(); message.command.wMainCmdID != kEndMark;
         message = m_server.receive().value()) {
        if (message.command.wMainCmdID == protocol::kMainGame && message.command.wSubCmdID == sub) {
            bodies.push_back(message.payload);
        }
    }
    return bodies;
}

// Nodes are numbered by view and not by chair: at the XZMJ table the player's chair 1 is view 2,
// so "VoiceMark" becomes "VoiceMark2".
std::string TableTest::seatNode(std::string_view name, u16 chair) const {
    return fmt::format("{}{}", name, table->SwitchViewChairID(chair));
}

} // namespace test
