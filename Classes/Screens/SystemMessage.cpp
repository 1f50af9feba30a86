#include "Classes/Screens/SystemMessage.h"

#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/ui/Layout.h"

namespace {

constexpr float kStartX = 860;
constexpr Seconds kTimePerUnit = 0.01;

} // namespace

bool CSystemMessage::init() {
    addChild(engine::loadLayout("layout/SystemMessageLayer.csb"));
    if (!bind(m_text, "Text_Message")) {
        return false;
    }
    m_timer = engine::scheduler().every(kTimePerUnit, [this] { Step(); });
    return true;
}

void CSystemMessage::SetSystemMessage(std::string_view text) {
    if (text != m_text->text()) {
        m_text->setText(text);
        MoveTextTo(kStartX);
    }
}

void CSystemMessage::Step() {
    const float x = m_text->position().x;
    MoveTextTo(x > -m_text->size().width ? x - 1 : kStartX);
}

void CSystemMessage::MoveTextTo(float x) {
    m_text->setPosition({x, m_text->position().y});
}
