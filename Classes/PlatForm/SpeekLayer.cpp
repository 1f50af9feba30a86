/*
 * Switches between a level meter, a warning and a tip, with the whole layer hidden when none is
 * wanted. Requests pass through `Display`, which drops those that change nothing, to `ShowOnly`,
 * which also stops the meter's timer. `init` has to succeed first, as it binds the nodes they use.
 */
#include "Classes/PlatForm/SpeekLayer.h"

#include "engine/Engine.h"
#include "engine/ui/Layout.h"

namespace {

constexpr Seconds kMeterStep = 0.5;

} // namespace

bool SpeekLayer::init() {
    addChild(engine::loadLayout("SharedRes/layout/SpeekLayer.csb"));
    if (!bind(m_speaking, "Node_Speek") || !bind(m_warning, "Node_Waring") || !bind(m_tip, "Node_tip") ||
        !bind(m_tooShort, "Node_Waring/Text_1") || !bind(m_tooLong, "Node_Waring/Text_2")) {
        return false;
    }
    for (std::size_t bar = 0; bar < m_bars.size(); ++bar) {
        if (!bind(m_bars[bar], fmt::format("Node_Speek/speekframe{}", bar + 1))) {
            return false;
        }
        m_bars[bar]->setVisible(false);
    }
    ShowOnly(nullptr);
    return true;
}

void SpeekLayer::DisplaySpeek(bool show) {
    if (Display(m_speaking, show)) {
        m_meter = engine::scheduler().every(kMeterStep, [this] { StepMeter(); });
    }
}

void SpeekLayer::DisplayWaring(bool show, bool tooShort) {
    if (Display(m_warning, show)) {
        m_tooShort->setVisible(tooShort);
        m_tooLong->setVisible(!tooShort);
    }
}

void SpeekLayer::DisplayTip(bool show) {
    Display(m_tip, show);
}

bool SpeekLayer::Display(const engine::Node* group, bool show) {
    // Without this, hiding a tip that is not there would also hide a running meter.
    if (group->isVisible() == show) {
        return false;
    }
    ShowOnly(show ? group : nullptr);
    return show;
}

void SpeekLayer::ShowOnly(const engine::Node* group) {
    m_meter.stop();
    for (engine::Node* const each : {m_speaking, m_warning, m_tip}) {
        each->setVisible(each == group);
    }
    setVisible(group != nullptr);
}

// The meter runs in a cycle and measures no sound. Level 3 lights bars 0 to 2 and becomes 4; after
// level 6 comes 0, which lights none.
void SpeekLayer::StepMeter() {
    for (std::size_t bar = 0; bar < m_bars.size(); ++bar) {
        m_bars[bar]->setVisible(bar < m_level);
    }
    m_level = (m_level + 1) % m_bars.size();
}
