/*
 * Fills, hides and reports for a result panel whose widgets are found by name in a loaded layout.
 * Load must succeed before ShowRoom or ShowTimeInfo, since both write through labels that it
 * binds. Button clicks run the functions given to BindButton, and commands leave through Post
 * under the game scene's local key.
 */
#include "Classes/GameDDZ/ResultLayer.h"

#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "engine/Engine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace DDZ {

namespace {

constexpr int kFirstYear = 1900;
constexpr engine::Color kGainColor{200, 36, 28};
constexpr engine::Color kLossColor{28, 96, 176};

} // namespace

ResultLayer::ResultLayer(engine::Color veil, int localKey) : ColorLayer(veil), m_key(localKey, this) {
    setTouchMode(engine::TouchMode::Swallow);
    setVisible(false);
}

bool ResultLayer::Load(std::string_view layout) {
    m_layout = addChild(engine::loadLayout(layout));
    m_layout->setPosition(size().center() - m_layout->size().center());
    return bind(m_date, "Text_time") && bind(m_progress, "Text_frame") && bind(m_bombCap, "Text_fry");
}

engine::Node* ResultLayer::BindButton(std::string_view name, std::function<void()> onClick) {
    auto* const button = find<engine::Widget>(name);
    if (button) {
        button->onClick(std::move(onClick));
    }
    return button;
}

void ResultLayer::ShowRoom(u16 played, u16 total, u32 rules) {
    m_progress->setText(fmt::format("{}/{}", played, total));
    // Without one of these rules the label keeps the text it had.
    if (rules & (RULE_DDZ_BOMB_CAP_2 | RULE_DDZ_BOMB_CAP_3 | RULE_DDZ_BOMB_CAP_4)) {
        m_bombCap->setText(lookUp(fmt::format("@zha{}", bombCapOf(rules))));
    }
}

void ResultLayer::ShowTimeInfo() {
    const std::tm today = engine::clock().localTime();
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 give 2024-3-5, without padding
    // zeros.
    m_date->setText(fmt::format("{}-{}-{}", kFirstYear + today.tm_year, today.tm_mon + 1, today.tm_mday));
}

engine::Color ResultLayer::ColorOfScore(i32 score) {
    // A score of 0 takes the gain colour.
    return score < 0 ? kLossColor : kGainColor;
}

void ResultLayer::CloseWith(int command) {
    setVisible(false);
    Post(command);
}

void ResultLayer::Post(int command) {
    QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_GAME_SCENE, command);
}

} // namespace DDZ
