#pragma once

#include "core/message/Observation.h"
#include "core/message/STMessage.h"
#include "core/ui/QDBasicLayer.h"

#include <deque>

namespace engine {
class Label;
}
class QDLoadingStatus;

/// Stays above every scene and shows what QDMessageMGT is asked for: message boxes, one at a time, and the
/// loading indicator.
class QDNotificationNode : public QDBasicLayer, public NotificationDelegate {
public:
    /// The first call makes the node and installs it as the stage's overlay.
    static QDNotificationNode* GetInstance();

    bool init() override;

    void onNotificationReceivedFromLocal(int command, const void* data, u16 size) override;

    void setLoadingImage(std::string_view image);

    /// Shows or hides the message queue's load.
    void setDisplayStats(bool shown);
    void setBurthenInfo(u32 dataSize, u32 bufferSize, u32 itemCount);

private:
    void createStatsLabel();
    void popupMessageBox();
    void messageBoxCallback(engine::Node* box, EMClicked clicked);

    std::deque<STMessage> m_messages; ///< The first is the one on the screen.
    bool m_showing = false; ///< Also during the pause between two boxes, and once none can be built.
    bool m_cannotShow = false;
    bool m_displayStats = false;
    std::array<engine::Label*, 3> m_statsLabels{};
    QDLoadingStatus* m_loading = nullptr;
    LocalObservation m_requests{LOCAL_KEY_NOTIFICATION_NODE, this};
};
