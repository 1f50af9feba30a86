#pragma once

#include "core/message/Observation.h"
#include "core/ui/QDDialogLayer.h"

namespace engine {
class Label;
}

/// Says where to get room cards, in the words of the web service.
class AddDiamond : public QDDialogLayer, public NotificationDelegate {
public:
    bool init() override;

    void onTouchEnded(const engine::Touch& touch) override;
    void onNotificationReceivedFromLocal(int command, const void* data, u16 size) override;

private:
    engine::Node* m_panel = nullptr;
    engine::Label* m_content = nullptr;
    LocalObservation m_replies{LOCAL_KEY_ADD_DIAMOND, this};
};
