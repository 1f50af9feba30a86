/*
 * Keeps the process to its own servers and plays the rooms whose traffic is recorded. The two C
 * functions below take the place of the library's, for the client's code as well. A test plays
 * with playWholeRoom() or talkAndDissolve() first and then calls beginAttack(), which ends the
 * recording and has the log watched for exceptions. select() and isTableTalk() pick packets out of
 * what was recorded.
 */
#include "tests/support/hostile/HostileTest.h"

#include "Classes/PlatForm/GameSocket.h"
#include "QDCore/QDTools.h"
#include "desktop/VoiceClip.h"
#include "engine/scene/Stage.h"
#include "tests/support/GameNames.h"
#include "tests/support/Loopback.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>

/// Takes only literals, so that no name goes out to a resolver.
extern "C" int getaddrinfo(const char* host, const char* service, const addrinfo* hints, addrinfo** list) {
    // RTLD_NEXT finds the definition after this one, the library's own; a plain call would come
    // back here.
    static const auto real = reinterpret_cast<decltype(&getaddrinfo)>(dlsym(RTLD_NEXT, "getaddrinfo"));
    addrinfo literal = hints ? *hints : addrinfo{};
    // A numeric address still resolves; a host name fails at once instead of being looked up.
    literal.ai_flags |= AI_NUMERICHOST;
    return real(host, service, &literal, list);
}

/// Refuses every address but that of this process's servers.
extern "C" int connect(int socket, const sockaddr* address, socklen_t size) {
    static const auto real = reinterpret_cast<decltype(&connect)>(dlsym(RTLD_NEXT, "connect"));
    static const in_addr_t own = inet_addr(test::loopbackAddress().c_str());
    // The family comes first, since the address is laid out as a sockaddr_in only for IPv4. Other
    // families are refused too, with the error of a port where nobody listens.
    if (address->sa_family != AF_INET || std::bit_cast<sockaddr_in>(*address).sin_addr.s_addr != own) {
        errno = ECONNREFUSED;
        return -1;
    }
    return real(socket, address, size);
}

namespace test {

using namespace protocol;

namespace {

bool tellsOfAnException(std::string_view line) {
    return line.starts_with("Network Message Exception") || line.starts_with("LocalNotification Message") ||
           line.starts_with("dropping a client") ||
           (line.starts_with(" onMessageReceived catch") && line.find("was refused") == line.npos);
}

std::vector<CMD_C_UserChat> chatOfEveryKind(u16 kind, u16 chair) {
    // The lengths are given because the views would otherwise end before the terminator: 13 bytes
    // are 6 for 你好, a space, 5 letters and the zero, and the 9 below are the same text in UTF-16
    // units.
    const std::string_view text("你好 hello\0", 13);
    const std::u16string_view wideText(u"你好 hello\0", 9);
    const ByteView typed = kind == kKindLandlord ? viewBytes(wideText.data(), 2 * wideText.size())
                                                 : viewBytes(text.data(), text.size());
    return {{CHAT_QUICK_SPEECH, chair, 1},
            {CHAT_EXPRESSION, chair, 1},
            {CHAT_TEXT, chair, 0, {typed.begin(), typed.end()}},
            {CHAT_VOICE, chair, 0, desktop::encodeClip(desktop::Samples(desktop::kVoiceRate / 4))}};
}

} // namespace

HostileTest::~HostileTest() {
    // The lines of the wiretap refer to `wire`, which would be destroyed before the base class's
    // `servers`, so the servers have to go first.
    servers.reset();
    fmt::print("{} damaged messages\n", damaged);
}

void HostileTest::playWholeRoom(u16 kind) {
    constexpr u32 kSeed = 1;
    if (kind == kKindLandlord) {
        return playRoom(kSeed, "叫分");
    }
    wandersOff = true;
    ASSERT_NO_FATAL_FAILURE(openRoom(
        kind, kSeed, kind == kKindDDH ? std::vector<std::string>{} : std::vector<std::string>{"换三张"}));
    playToTheLobby();
}

void HostileTest::talkAndDissolve(u16 kind) {
    servers->roomOptions().makeReferee = ::servers::makeReferee;
    ASSERT_NO_FATAL_FAILURE(openRoom(kind, 2));
    shown<CGameFrameEngine>()->SendUserReady();
    ASSERT_TRUE(advanceUntil([this] { return room()->room().hasStarted(); }, kStall, kLongFrame));
    for (const CMD_C_UserChat& chat : chatOfEveryKind(kind, ownChair())) {
        shown<CGameFrameEngine>()->SendSocketData(kSubUserChat, chat);
    }
    shown<CGameFrameEngine>()->SendSocketData(kSubDismissRequest);
    ASSERT_TRUE(advanceUntil([this] { return !room(); }, kStall, kLongFrame));
    catchUp();
    // The box is optional here, and confirmMessageBox() would fail the test if none came.
    if (!messageBoxText().empty()) {
        confirmMessageBox();
    }
    awaitLobby();
}

void HostileTest::beginAttack() {
    wire.mode = Wiretap::Mode::Pass;
    servers->roomOptions().makeReferee = ::servers::makeReferee;
    // Captures nothing of the fixture, so it can still be called after the test object is gone.
    QDLog::setListener([](QDLog::Kind kind, std::string_view line) {
        if (std::getenv("FELLMOORE_VERBOSE")) {
            fmt::print(stderr, "{}\n", line);
        }
        if (tellsOfAnException(line) || kind == QDLog::Kind::MissingResource) {
            ADD_FAILURE() << "in the log: " << line;
        }
    });
}

Traffic HostileTest::select(const Traffic& traffic, const std::function<bool(const Packet&)>& isWanted) {
    Traffic selected;
    std::ranges::copy_if(traffic, std::back_inserter(selected), isWanted);
    return selected;
}

bool HostileTest::isTableTalk(const Packet& packet) {
    return packet.port == settings().gamePort &&
           (packet.command.wMainCmdID == kMainGame || packet.command.wMainCmdID == kMainFrame);
}

std::string HostileGameTest::nameOf(const testing::TestParamInfo<u16>& game) {
    return std::string(gameName(game.param));
}

} // namespace test
