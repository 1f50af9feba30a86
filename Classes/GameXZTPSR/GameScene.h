#pragma once

#include "Classes/GameXZTPSR/HelpLayer.h"
#include "Classes/GameXZTPSR/TableOptions.h"
#include "Classes/GameXZTPSR/Variant.h"
#include "Classes/Mahjong/Family.h"

namespace TPSR {

using namespace Mahjong::Family;

class GameScene : public Mahjong::GameScene {
public:
    GameScene() : Mahjong::GameScene(kVariant, kTableOptions) {}

    /// The table has no button for it.
    void OnEventClickedHelp() { pushDialog(engine::create<helpLayerXZTPSR>(Room().rules)); }
};

} // namespace TPSR
