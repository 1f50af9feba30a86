#include "Classes/DynamicCreateGame.h"

#include "Classes/GameDD/GameScene.h"
#include "Classes/GameXZ/GameScene.h"
#include "Classes/GameXZTPSR/GameScene.h"
#include "Classes/GameXZTPTR/GameScene.h"
#include "Classes/Global/Navigation.h"
#include "protocol/GameKinds.h"

namespace DynamicCreateGame {
namespace {

template <typename Game>
engine::Ref<engine::Scene> FadeTo() {
    return engine::Scene::of(engine::create<Game>(), kSceneFadeTime);
}

} // namespace

engine::Ref<engine::Scene> CreateGameScene(u16 kind) {
    switch (kind) {
    case protocol::kKindBloodBattle:
        return FadeTo<XZMJ::GameScene>();
    case protocol::kKindDDH:
        return FadeTo<DDH::GameScene>();
    case protocol::kKindThreeSuit:
        return FadeTo<TPSR::GameScene>();
    case protocol::kKindTwoSuit:
        return FadeTo<TPTR::GameScene>();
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
