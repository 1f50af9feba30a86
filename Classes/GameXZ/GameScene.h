/*
 * Fits the shared mahjong table to blood-battle: the constructor passes on the variant and the
 * table options, and the overridden factory supplies the bar with the bu button.
 */
#pragma once

#include "Classes/GameXZ/ControlLayer.h"
#include "Classes/GameXZ/TableOptions.h"
#include "Classes/GameXZ/Variant.h"
#include "Classes/Mahjong/Family.h"

namespace XZMJ {

using namespace Mahjong::Family;

class GameScene : public Mahjong::GameScene {
public:
    GameScene() : Mahjong::GameScene(kVariant, kTableOptions) {}

protected:
    engine::Ref<Mahjong::CControlLayer> CreateControlLayer() const override {
        return engine::create<CControlLayer>();
    }
};

} // namespace XZMJ

/// Blood-battle's name for its tile widgets.
namespace SPARROW = XZMJ;
