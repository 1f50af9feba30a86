#pragma once

#include "Classes/Table/Options.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <deque>

namespace Table {

/// The time of day, the battery and the network signal in a table's layout.
class StatusBar {
public:
    /// The colon of `kind`'s clock blinks on from where the last bar of that kind left it.
    StatusBar(const StatusStyle& style, u16 kind) : m_style(style), m_kind(kind) {}

    /// Finds the widgets and shows the battery; false when one is missing. The time waits for the first
    /// `Refresh`.
    [[nodiscard]] bool Bind(const engine::Node& layout);

    /// For once a second: the colon blinks from call to call, and a game's first call has none.
    void Refresh();

    /// The network check to send now. Its echo goes to `SetNetSignal`.
    protocol::CMD_C_NetCheck MakeNetCheck();
    void SetNetSignal(i32 sentAt);

private:
    void ShowTimeInfo();
    void SetBatterPower(float level);

    StatusStyle m_style;
    engine::Label* m_pTextTime = nullptr;
    engine::Sprite* m_pBattery = nullptr;
    engine::Sprite* m_pSignal = nullptr;
    u16 m_kind;
    /// When the unanswered checks left: the message itself holds only the whole second.
    std::deque<Seconds> m_checksSent;
};

} // namespace Table
