#include "Classes/DynamicCreateGame.h"

#include "Classes/Global/Navigation.h"
#include "protocol/GameKinds.h"

namespace DynamicCreateGame {
namespace {

template <typename Table>
engine::Ref<engine::Scene> FadeTo() {
    return engine::Scene::of(engine::create<Table>(), kSceneFadeTime);
}

} // namespace

engine::Ref<engine::Scene> CreateGameScene(u16 kind) {
    switch (kind) {
    default:
        return nullptr;
    }
}

engine::Ref<QDDialogLayer> CreateRecordGameDialogLayer(u32 kind) {
    switch (kind) {
    default:
        return nullptr;
    }
}

} // namespace DynamicCreateGame
