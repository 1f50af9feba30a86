#pragma once

#include "Classes/GameXZTPTR/TableOptions.h"
#include "Classes/GameXZTPTR/Variant.h"
#include "Classes/Mahjong/Family.h"

namespace TPTR {

using namespace Mahjong::Family;

class GameScene : public Mahjong::GameScene {
public:
    GameScene() : Mahjong::GameScene(kVariant, kTableOptions) {}
};

} // namespace TPTR
