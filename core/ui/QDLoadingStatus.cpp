/*
 * Shows a turning picture and, while enabled, swallows touches. Visibility and touch are switched
 * together by setEnabled, while setTouchEnabled alone changes only the touch mode.
 */
#include "core/ui/QDLoadingStatus.h"

#include "core/ui/QDPosition.h"

using namespace engine;

namespace {

// Lower than the -1 of QDMessageBox, so that this node comes before it.
constexpr int kTouchPriority = -2;
constexpr Seconds kTurnTime = 1;

} // namespace

Ref<QDLoadingStatus> QDLoadingStatus::create(std::string_view image) {
    return engine::create<QDLoadingStatus>(image);
}

QDLoadingStatus::QDLoadingStatus(std::string_view image) : m_sprite(add<Sprite>(image)) {
    setTouchPriority(kTouchPriority);
    m_sprite->setPosition(QDPosition::GetInstance()->center());
    // One tween is one full turn: at 0.25 the picture stands at 90 degrees.
    m_sprite->run(
        act::forever(act::tween(kTurnTime, [this](float turn) { m_sprite->setRotation(360 * turn); })));
}

void QDLoadingStatus::setEnabled(bool enabled) {
    setVisible(enabled);
    setTouchEnabled(enabled);
}

void QDLoadingStatus::setTouchEnabled(bool enabled) {
    setTouchMode(enabled ? TouchMode::Swallow : TouchMode::Ignore);
}
