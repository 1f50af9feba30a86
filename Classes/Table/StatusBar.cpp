#include "Classes/Table/StatusBar.h"

#include "Classes/ThirdParty/ThirdPartyManager.h"
#include "engine/Engine.h"
#include "engine/base/Clock.h"

#include <map>

namespace Table {

namespace {

/// A level above each of these lights one more bar.
constexpr std::array kBatterySteps{0.25f, 0.5f, 0.75f};

/// An echo within each of these lights one more bar.
constexpr std::array<Seconds, 2> kSignalSteps{1.0, 0.5};

/// Far more checks than can be answered in time for any bar.
constexpr std::size_t kRememberedChecks = 8;

} // namespace

bool StatusBar::Bind(const engine::Node& layout) {
    if (!layout.bind(m_pTextTime, m_style.timeLabel) || !layout.bind(m_pBattery, m_style.batterySprite) ||
        !layout.bind(m_pSignal, m_style.signalSprite)) {
        return false;
    }
    m_pSignal->setPicture(m_style.signal.back());
    m_pSignal->setVisible(true);
    SetBatterPower(ThirdPartyManager::GetInstance()->GetBatterLevel());
    return true;
}

void StatusBar::Refresh() {
    ShowTimeInfo();
    SetBatterPower(ThirdPartyManager::GetInstance()->GetBatterLevel());
}

void StatusBar::ShowTimeInfo() {
    // Main thread only. A kind's clock goes on blinking in step from one table or playback to the next.
    static std::map<u16, bool> showsColon;
    bool& colon = showsColon[m_kind];
    const std::tm now = engine::clock().localTime();
    m_pTextTime->setText(fmt::format("{:02}{}{:02}", now.tm_hour, colon ? ':' : ' ', now.tm_min));
    colon = !colon;
}

void StatusBar::SetBatterPower(float level) {
    const auto bars = std::ranges::count_if(kBatterySteps, [level](float step) { return level > step; });
    m_pBattery->setPicture(m_style.battery[static_cast<std::size_t>(bars)]);
}

protocol::CMD_C_NetCheck StatusBar::MakeNetCheck() {
    if (m_checksSent.size() == kRememberedChecks) {
        m_checksSent.pop_front();
    }
    m_checksSent.push_back(engine::clock().wall());
    return {static_cast<i32>(m_checksSent.back())};
}

void StatusBar::SetNetSignal(i32 sentAt) {
    Seconds sent = sentAt;
    const auto check =
        std::ranges::find(m_checksSent, sentAt, [](Seconds time) { return static_cast<i32>(time); });
    if (check != m_checksSent.end()) {
        sent = *check;
        m_checksSent.erase(m_checksSent.begin(), check + 1);
    }
    const Seconds delay = engine::clock().wall() - sent - engine::kTimeTolerance;
    const auto bars = std::ranges::count_if(kSignalSteps, [delay](Seconds step) { return delay <= step; });
    m_pSignal->setPicture(m_style.signal[static_cast<std::size_t>(bars)]);
}

} // namespace Table
