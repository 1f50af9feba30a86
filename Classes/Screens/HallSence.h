#pragma once

#include "core/message/Observation.h"
#include "core/ui/QDBasicLayer.h"
#include "protocol/Logon.h"

namespace engine {
class ImageView;
class Label;
} // namespace engine
class CSystemMessage;

/// The lobby: the player, the hall message, and a button for each dialog.
class CHallSence : public QDBasicLayer, public NotificationDelegate {
public:
    static engine::Ref<engine::Scene> createScene();

    bool init() override;

    void onNotificationReceivedFromNetwork(TCP_Command, const void* data, u16 size) override;

private:
    void onEnter() override;
    void onKeyReleased(engine::Key key) override;

    /// Makes a click on `widget` open a `Dialog` made from `arguments`. False when there is no such widget.
    template <typename Dialog, typename... Arguments>
    bool Opens(std::string_view widget, Arguments... arguments);

    bool BindDialogs();
    void ApplyLogonModel();
    void ShowUserInfo();
    void OpenPersonalInfo();

    CSystemMessage* m_marquee = nullptr;
    engine::ImageView* m_avatar = nullptr;
    engine::Label* m_nickname = nullptr;
    engine::Label* m_gameId = nullptr;
    engine::Label* m_roomCards = nullptr;
    engine::Node* m_createButton = nullptr;
    engine::Node* m_joinButton = nullptr;
    engine::Node* m_rankListButton = nullptr;
    engine::Node* m_contactButton = nullptr;
    NetworkObservation m_hallMessages{{protocol::kMainHall, protocol::kSubHallMessage}, this};
    LocalObservation m_localMessages{LOCAL_KEY_HALL_SCENE, this};
};
