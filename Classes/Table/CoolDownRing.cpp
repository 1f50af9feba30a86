#include "Classes/Table/CoolDownRing.h"

namespace Table {

namespace {

constexpr int kRingTag = 1;
constexpr Seconds kFillTime = 0.01;

} // namespace

void AddCoolDownRing(engine::Widget& button, const RingStyle& style) {
    if (style.picture.empty()) {
        return;
    }
    auto* const ring = button.addChild(engine::create<engine::RadialProgress>(style.picture), 1);
    ring->setTag(kRingTag);
    ring->setPosition(button.size().center() + engine::Vec2{-1, 1});
    ring->setScale(0.9f);
    ring->setOpacity(150);
    ring->setTint(style.tint);
    ring->setPercent(style.restingPercent);
}

void StartCoolDown(engine::Widget& button, Seconds duration) {
    auto* const ring = dynamic_cast<engine::RadialProgress*>(button.childWithTag(kRingTag));
    if (!ring || duration <= 0) {
        return;
    }
    button.setEnabled(false);
    ring->stopAllActions();
    ring->run(engine::act::sequence({ring->sweep(kFillTime, 0, 100), ring->sweep(duration, 100, 0),
                                     engine::act::call([&button] { button.setEnabled(true); })}));
}

} // namespace Table
