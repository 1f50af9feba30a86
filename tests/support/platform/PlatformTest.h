#pragma once

#include "Classes/Global/Navigation.h"
#include "core/message/Observation.h"
#include "core/message/STMessage.h"
#include "tests/support/engine/EngineTest.h"

namespace test {

using Lines = std::vector<std::string>;

/// Notes where it is sent: "lobby", "logon" (both with " fade" if so), "table 50404", "news TEXT".
struct NotedNavigation final : Navigation {
    void OpenLobby(Transition transition) override;
    void OpenLogonScene(Transition transition) override;
    void OpenTable(u16 kind) override { went.push_back("table " + std::to_string(kind)); }
    std::shared_ptr<QDDialogLayer> CreatePlayback(u32) override { return nullptr; }
    void ShowNews(const std::string& text) override { went.push_back("news " + text); }
    bool HasInvitation() const override { return invited; }
    void CancelInvitation() override { invited = false; }

    Lines went;
    bool invited = false;
};

/// Keeps the local messages of one key.
struct Inbox final : NotificationDelegate {
    using Message = std::pair<int, Bytes>;

    explicit Inbox(int key) : observation(key, this) {}
    void onNotificationReceivedFromLocal(int command, const void* data, u16 size) override;

    std::vector<int> commands() const;

    std::vector<Message> messages;
    LocalObservation observation;
};

/// The client below its screens. Message boxes, the loading indicator and changes of scene are noted instead
/// of shown.
class PlatformTest : public EngineTest {
protected:
    PlatformTest();

    // Each of these first delivers what has been posted.

    /// The texts of the message boxes asked for since the last call.
    Lines takeMessageBoxes();
    bool isLoading();

    /// Presses OK in the last box taken.
    void confirm() { m_lastBox.callback(nullptr, EMClicked::Ok); }

    NotedNavigation navigation;

private:
    void readNotices();

    Inbox m_notices{LOCAL_KEY_NOTIFICATION_NODE};
    Lines m_boxes;
    STMessage m_lastBox;
    bool m_loading = false;
};

} // namespace test
