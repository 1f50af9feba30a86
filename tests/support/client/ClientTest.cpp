/*
 * Plays the client by touches on named nodes and watches the screen, or the servers' rooms, for
 * the outcome. Each road starts where another ends: launch() stops at the logon scene, signIn() at
 * the lobby, and createRoom() or openRecords() go on from there. The base's advance() and
 * advanceUntil() call the step() here, so the servers move during every wait. A failed ASSERT
 * leaves only its own function, hence ASSERT_NO_FATAL_FAILURE where a road must stop as well.
 */
#include "tests/support/client/ClientTest.h"

#include "Classes/Global/GlobalData.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/PlatForm/GameFrameEngine.h"
#include "Classes/Screens/HallSence.h"
#include "Classes/Screens/LogonScene.h"
#include "Classes/Table/PlaybackLayer.h"
#include "core/ui/QDLoadingStatus.h"
#include "core/ui/QDMessageBox.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "protocol/GameKinds.h"

namespace test {
namespace {

/// Long frames get through the waits quickly.
constexpr Seconds kWaitingFrame = 0.05;
constexpr Seconds kPatience = 30;

// Goes depth first, in the order of the children, and does not test `node` itself. A child that is
// no T is searched in turn before its next sibling.
template <typename T>
T* descendant(const engine::Node& node) {
    for (const auto& child : node.children()) {
        if (T* found = dynamic_cast<T*>(child.get()); found || (found = descendant<T>(*child))) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

bool TestHeadset::startListening() {
    listeningSince = engine::clock().now();
    return hasMicrophone;
}

desktop::Samples TestHeadset::stopListening() {
    // Half a second on the engine's clock gives kVoiceRate / 2 samples, however long the test
    // really took.
    desktop::Samples tone(std::lround((engine::clock().now() - listeningSince) * desktop::kVoiceRate));
    for (std::size_t index = 0; index < tone.size(); ++index) {
        tone[index] = static_cast<i16>(8000 * std::sin(0.1 * static_cast<double>(index)));
    }
    return tone;
}

ClientTest::ClientTest(const LeftFiles& left) : EngineTest(left) {
    CGlobalOption::GetInstance()->SetLogonAddress(servers->address());
}

ClientTest::~ClientTest() {
    // Clears the scenes while the host, the application and the servers still exist: members go
    // after this body, and the engine after them.
    engine::stage().clear();
}

void ClientTest::step(Seconds elapsed) {
    if (servers) {
        servers->step(elapsed);
    }
    if (waitsForWeb) {
        engine::http().waitUntilIdle();
    }
    EngineTest::step(elapsed);
}

void ClientTest::launch(desktop::Player player) {
    auto newHeadset = std::make_unique<TestHeadset>();
    // The host takes ownership, so the plain pointer has to be taken before the move leaves
    // newHeadset null.
    headset = newHeadset.get();
    m_host.emplace(std::move(player), std::move(newHeadset), console);
    ASSERT_TRUE(application.onLaunch());
    ASSERT_TRUE(advanceUntil([this] { return shown<LogonScene>(); }, kPatience, kWaitingFrame));
}

void ClientTest::signIn() {
    const auto button = [this] {
        engine::Node* const weChat = shown("Login_Button_LogonWx");
        return weChat ? weChat : shown("Login_Button_LogonVisitor");
    };
    ASSERT_TRUE(advanceUntil([&] { return button() && !isLoading() && !engine::stage().isChangingScene(); }));
    tap(*button());
    awaitLobby();
    if (shown("But_close")) {
        tap("But_close");
    }
}

void ClientTest::enterLobby(desktop::Player player) {
    ASSERT_NO_FATAL_FAILURE(launch(std::move(player)));
    signIn();
}

void ClientTest::createRoom(u16 kind, const std::function<void()>& choose) {
    // The check boxes count from one: the first kind in the list is CheckBox_game1.
    const auto index = std::ranges::find(protocol::kGameKinds, kind) - protocol::kGameKinds.begin();

    // The lobby's two room buttons have each other's names.
    ASSERT_NO_FATAL_FAILURE(tap("Button_JoinRoom"));
    advance(0.2);
    ASSERT_NO_FATAL_FAILURE(tap(fmt::format("CheckBox_game{}", index + 1)));
    if (choose) {
        choose();
    }
    ASSERT_NO_FATAL_FAILURE(tap("Button_3"));
    awaitTable();
}

void ClientTest::typeRoomNumber(u32 number) {
    ASSERT_NO_FATAL_FAILURE(tap("Button_CreateRoom"));
    // Six digits with leading zeros, and the zero key is Button_10: 42 presses Button_10 four
    // times, then Button_4 and Button_2.
    for (const char digit : fmt::format("{:06}", number)) {
        tap(fmt::format("Button_{}", digit == '0' ? 10 : digit - '0'));
    }
}

void ClientTest::openRecords(u16 kind) {
    ASSERT_NO_FATAL_FAILURE(tap("Btn_Repeat"));
    awaitWeb();
    tap(*shown("Node_root")->childWithTag(kind));
    awaitWeb();
}

void ClientTest::openLastHand(u16 kind) {
    ASSERT_NO_FATAL_FAILURE(openRecords(kind));
    ASSERT_FALSE(shown<engine::ListView>()->rows().empty()) << "no room is listed";
    tap(*shown<engine::ListView>()->rows().front());
    awaitWeb();
    // The search below takes later children first, so of several rows with such a button the last
    // one is found. The touch goes to its place on the screen, which has to be scrolled into view.
    shown<engine::ListView>()->scrollToEnd();
    ASSERT_NO_FATAL_FAILURE(tap("List_hands/Button_1"));
    awaitWeb();
    ASSERT_TRUE(shown<Table::PlaybackLayer>());
}

void ClientTest::awaitWeb() {
    // The indicator comes up late. Without these six frames the check below could find none yet
    // and end the wait at once.
    constexpr Seconds kIndicatorDelay = 0.1;
    advance(kIndicatorDelay);
    ASSERT_TRUE(advanceUntil([this] { return !isLoading(); }));
}

void ClientTest::awaitTable() {
    const auto isSeated = [this] {
        const auto* const table = shown<CGameFrameEngine>();
        return table && table->GetMeUserItem() && !engine::stage().isChangingScene();
    };
    ASSERT_TRUE(advanceUntil(isSeated, kPatience, kWaitingFrame)) << messageBoxText();
    step();
}

void ClientTest::awaitLobby() {
    const auto isThere = [this] {
        return shown<CHallSence>() && !isLoading() && !engine::stage().isChangingScene();
    };
    ASSERT_TRUE(advanceUntil(isThere, kPatience, kWaitingFrame)) << messageBoxText();
}

servers::Room* ClientTest::room() {
    // The servers are asked by the client's own user id, so the answer can be ahead of what the
    // screen shows.
    const auto place = servers->rooms().placeOf(CGlobalData::GetInstance()->GetGlobalUserData()->userId);
    return place ? place->room : nullptr;
}

std::string ClientTest::messageBoxText() const {
    const auto* const box = shown<QDMessageBox>();
    return box ? descendant<engine::Label>(*box)->text() : "";
}

std::string ClientTest::confirmMessageBox() {
    if (!advanceUntil([this] { return shown<QDMessageBox>(); }, kPatience, kWaitingFrame)) {
        ADD_FAILURE() << "no message box came";
        return "";
    }
    // Read before the tap, which may close the box.
    std::string text = messageBoxText();
    step();
    EXPECT_FALSE(isLoading()) << "the loading indicator covers the message box";
    tap(*descendant<engine::Button>(*shown<QDMessageBox>()));
    return text;
}

bool ClientTest::isLoading() const {
    return shown<QDLoadingStatus>();
}

} // namespace test
