#include "bench/LateTable.h"

#include "Classes/PlatForm/GameSocket.h"
#include "QDCore/QDLog.h"
#include "core/message/QDMessageMGT.h"
#include "engine/scene/Stage.h"
#include "protocol/Frame.h"
#include "protocol/Settings.h"
#include "tests/support/Tiles.h"

#include <filesystem>
#include <memory>

namespace bench {
namespace {

using namespace Mahjong;
using test::tile;
using test::tiles;

/// Long enough for a scene to fade in, or for a snapshot's animations to end.
constexpr Seconds kSettlingTime = 2;

std::string newFolder() {
    std::string path = std::filesystem::temp_directory_path() / "fellmoore-bench-XXXXXX";
    return mkdtemp(path.data()) ? path : throw std::runtime_error("cannot make " + path);
}

/// The player has chair 0 and the turn. All 108 tiles are accounted for, and 4 of them are still in the wall.
CMD_S_StatusPlay lateSnapshot() {
    CMD_S_StatusPlay play;
    play.current = 0;
    play.wall = 4;
    play.tiles = TileList(tiles("234678t 34556b"));
    play.drawn = tile("6b");
    play.handSizes = {11, 7, 10, 7};
    play.melds[0] = {{ACTION_PENG, tile("9t"), true, 2}};
    play.melds[1] = {{ACTION_PENG, tile("2w"), true, 0}, {ACTION_PENG, tile("8b"), true, 3}};
    play.melds[2] = {{ACTION_GANG, tile("1t"), true, 1}};
    play.melds[3] = {{ACTION_PENG, tile("7w"), true, 0}, {ACTION_PENG, tile("2b"), true, 2}};
    play.rivers = {tiles("1345689w 19b 25t 91w"), tiles("2345678t 17b 385w"), tiles("1345679b 46w 93t 9b"),
                   tiles("2456778t 159w 13b 8w")};
    play.missingSuits = {0, 1, 2, 1};
    play.room = {.number = 123456, .handsThisRound = 3, .handsPerRound = 4, .totalHands = 4};
    return play;
}

void receive(u16 sub, const auto& message) {
    QDMessageMGT::GetInstance()->postNetWorkMessage({protocol::kMainFrame, sub},
                                                    protocol::encode(message, kBloodBattle.limits()));
}

void receiveTable() {
    GameSocket::GetInstance()->GetUsers().GetTables().ConfigTableFrame(1, kBloodBattle.seats(), 0, 0);
    u16 chair = 0;
    for (const char16_t* name : {u"阿青", u"老王", u"小美", u"幺妹儿"}) {
        receive(protocol::kSubTableUserEnter,
                protocol::tagTableUserInfo{.userId = chair + 1U, .nickname = name, .chair = chair});
        ++chair;
    }
    receive(protocol::kSubGameStatus, protocol::GameStatus{*kBloodBattle.statusOf(Phase::Play)});
    receive(protocol::kSubGameScene, lateSnapshot());
}

} // namespace

LateTable::LateTable(std::optional<engine::Size> pixels)
    : m_writableFolder(newFolder()),
      m_engine({.resourceFolder = protocol::resourceFolder(),
                .writableFolder = m_writableFolder,
                .headless = true}) {
    m_application.onLaunch();
    if (pixels) {
        m_engine.openWindow({.title = "FellmooreGame", .pixels = *pixels, .depthBits = 24, .stencilBits = 8});
    }
    // The queue drained on the frames of the engine that was current when it was made, which may be gone.
    QDMessageMGT::GetInstance()->registerScheduler();

    // The table asks for its snapshot, and would complain that there is no server to ask. What the log says
    // is kept, to tell why a table could not be made.
    const auto said = std::make_shared<std::string>();
    QDLog::setListener([said](QDLog::Kind kind, std::string_view line) {
        if (kind != QDLog::Kind::Debug) {
            said->append(line).append("\n");
        }
    });
    Navigation::Get().OpenTable(kBloodBattle.kind);
    advance(kSettlingTime);
    receiveTable();
    advance(kSettlingTime);
    QDLog::setListener({});

    m_scene = dynamic_cast<GameScene*>(CGameFrameEngine::GetIntance());
    if (!m_scene || m_scene->View().OwnHand().Cards().size() != lateSnapshot().tiles.size()) {
        throw std::runtime_error("the table did not take its snapshot; the log said:\n" + *said);
    }
    // The engine takes turns with two draw lists, and each grows once.
    frame(0);
    frame(0);
}

LateTable::~LateTable() {
    engine::stage().clear();
    QDMessageMGT::GetInstance()->unregisterScheduler();
    std::filesystem::remove_all(m_writableFolder);
}

bool LateTable::frame(Seconds elapsed) {
    m_engine.step(elapsed);
    return m_engine.present();
}

void LateTable::toggleTile() {
    constexpr float kLift = 20;
    ImageCard& card = *m_scene->View().OwnHand().Cards().front();
    card.SetShoot(!card.GetShoot());
    card.setPosition(card.position() + engine::Vec2{0, card.GetShoot() ? kLift : -kLift});
}

void LateTable::startClock(u32 seconds) {
    constexpr u16 kAcross = 2;
    m_scene->SetGameClock(kAcross, CLOCK_OPERATE, seconds);
}

void LateTable::advance(Seconds duration) {
    for (; duration > 0; duration -= kFrame) {
        m_engine.step(kFrame);
    }
}

} // namespace bench
