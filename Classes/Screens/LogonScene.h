/*
 * Declares a scene that moves on by messages, not by return values. One observation brings the
 * configuration and the other the results of a logon, each to its own handler. The private methods
 * are the steps between them, and the members hold what has to last from one message to the next.
 */
#pragma once

#include "core/message/Observation.h"
#include "core/message/STMessage.h"
#include "core/ui/QDBasicLayer.h"
#include "protocol/Logon.h"

namespace engine {
class Button;
class CheckBox;
} // namespace engine

/// Fetches the logon server's configuration and signs the player in, through WeChat or as a guest.
class LogonScene : public QDBasicLayer, public NotificationDelegate {
public:
    static engine::Ref<engine::Scene> createScene();

    bool init() override;

    void onNotificationReceivedFromNetwork(TCP_Command, const void* data, u16 size) override;
    void onNotificationReceivedFromLocal(int command, const void* data, u16 size) override;

    // Quits the application, whichever button was clicked.
    void MessageBoxCallback(engine::Node*, EMClicked);

private:
    void onKeyReleased(engine::Key key) override;

    void OfferLogon(u32 logonModel);
    void OnEventClickedLogonWx();
    void OnEventClickedLogonVisitor();
    bool CheckAgreement() const;
    void LogonByWeiXin();
    void UpdateAppCallback(engine::Node*, EMClicked);

    // The widgets are null until init() finds them in the layout; this class does not delete them.
    engine::Button* m_weChat = nullptr;
    engine::Button* m_guest = nullptr;
    engine::CheckBox* m_agreed = nullptr;
    engine::Node* m_updateNotice = nullptr;
    // Empty until a configuration demands an update; UpdateAppCallback() then downloads from it.
    std::string m_updateUrl;
    bool m_automaticLogon = false; ///< One is under way.
    NetworkObservation m_configuration{{protocol::kMainLogon, protocol::kSubConfiguration}, this};
    LocalObservation m_logonResults{LOCAL_KEY_LOGON_SCENE, this};
};
