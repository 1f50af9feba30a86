/*
 * Sets up the client without its screens and turns what it asks for into values that a test can
 * read. The constructor names the current thread as the main one and loads the dictionary before
 * it shows an empty layer. Later, readNotices() runs the posted messages and sorts what the inbox
 * has kept into the loading flag and the list of boxes.
 */
#include "tests/support/platform/PlatformTest.h"

#include "Classes/Global/GlobalOption.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"

namespace test {

void NotedNavigation::OpenLobby(Transition transition) {
    went.emplace_back(transition == Transition::Fade ? "lobby fade" : "lobby");
}

void NotedNavigation::OpenLogonScene(Transition transition) {
    went.emplace_back(transition == Transition::Fade ? "logon fade" : "logon");
}

void Inbox::onNotificationReceivedFromLocal(int command, const void* data, u16 size) {
    const ByteView bytes = viewBytes(data, size);
    messages.emplace_back(command, Bytes(bytes.begin(), bytes.end()));
}

std::vector<int> Inbox::commands() const {
    std::vector<int> commands;
    for (const auto& [command, bytes] : messages) {
        commands.push_back(command);
    }
    return commands;
}

PlatformTest::PlatformTest() {
    CGlobalOption::GetInstance()->SetMainThreadID(std::this_thread::get_id());
    QDMessageMGT::GetInstance();
    QDDictionary::GetInstance()->load("config/dictionary.xml");
    show(engine::create<engine::Layer>());
}

Lines PlatformTest::takeMessageBoxes() {
    readNotices();
    return std::exchange(m_boxes, {});
}

bool PlatformTest::isLoading() {
    readNotices();
    return m_loading;
}

void PlatformTest::readNotices() {
    QDMessageMGT::GetInstance()->runSchedule();
    // Emptying the inbox while reading it keeps a notice from being counted twice.
    for (const auto& [command, bytes] : std::exchange(m_notices.messages, {})) {
        if (command == LOCAL_CMD_LOADING) {
            m_loading = bytes.at(0) != 0;
        } else {
            // Each command but the loading one is read as a message box, and confirm() answers the
            // latest.
            m_lastBox = STMessage::fromBytes(bytes).value();
            m_boxes.emplace_back(m_lastBox.text.data());
        }
    }
}

} // namespace test
