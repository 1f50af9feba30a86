/*
 * Maps a game kind from the protocol to the class that plays it, once as a scene for a live table
 * and once as a dialog for playback. The two switches run in parallel, so a new game needs a case
 * in both.
 */
#include "Classes/DynamicCreateGame.h"

#include "Classes/GameDD/GameRecordScene.h"
#include "Classes/GameDD/GameScene.h"
#include "Classes/GameDDZ/DDZGame.h"
#include "Classes/GameDDZ/DDZGameRecord.h"
#include "Classes/GameXZ/GameRecordScene.h"
#include "Classes/GameXZ/GameScene.h"
#include "Classes/GameXZTPSR/GameRecordScene.h"
#include "Classes/GameXZTPSR/GameScene.h"
#include "Classes/GameXZTPTR/GameRecordScene.h"
#include "Classes/GameXZTPTR/GameScene.h"
#include "Classes/Global/Navigation.h"
#include "protocol/GameKinds.h"

namespace DynamicCreateGame {
namespace {

// Creates the game's layer and wraps it in a scene that already holds its fade time, so callers
// need not set one.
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
    case protocol::kKindLandlord:
        return FadeTo<DDZ::CDDZGame>();
    default:
        return nullptr;
    }
}

// Takes the kind in 32 bits and compares it as it is. Narrowed to 16 bits first, 65536 + k would
// pass for kind k.
engine::Ref<QDDialogLayer> CreateRecordGameDialogLayer(u32 kind) {
    switch (kind) {
    case protocol::kKindBloodBattle:
        return engine::create<XZMJ::GameRecordScene>();
    case protocol::kKindDDH:
        return engine::create<DDH::GameRecordScene>();
    case protocol::kKindThreeSuit:
        return engine::create<TPSR::GameRecordScene>();
    case protocol::kKindTwoSuit:
        return engine::create<TPTR::GameRecordScene>();
    case protocol::kKindLandlord:
        return engine::create<DDZ::CDDZGameRecord>();
    default:
        return nullptr;
    }
}

} // namespace DynamicCreateGame
