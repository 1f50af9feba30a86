#pragma once

#include "Classes/GameXZTPSR/TableOptions.h"
#include "Classes/GameXZTPSR/Variant.h"
#include "Classes/Mahjong/Family.h"

namespace TPSR {

using namespace Mahjong::Family;

class GameScene : public Mahjong::GameScene {
public:
    GameScene() : Mahjong::GameScene(kVariant, kTableOptions) {}
};

} // namespace TPSR
