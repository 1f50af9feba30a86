#pragma once

#include "Classes/GameXZTPTR/HelpLayer.h"
#include "Classes/GameXZTPTR/TableOptions.h"
#include "Classes/GameXZTPTR/Variant.h"
#include "Classes/Mahjong/Family.h"

namespace TPTR {

using namespace Mahjong::Family;

class GameScene : public Mahjong::GameScene {
public:
    GameScene() : Mahjong::GameScene(kVariant, kTableOptions) {}

    /// The table has no button for it.
    void OnEventClickedHelp() { pushDialog(engine::create<helpLayerTPTR>(Room().rules)); }
};

} // namespace TPTR
