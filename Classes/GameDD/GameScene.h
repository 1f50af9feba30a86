/*
 * Gives the shared mahjong table the variant, options and hand flow of DDH.
 */
#pragma once

#include "Classes/GameDD/TableOptions.h"
#include "Classes/GameDD/Variant.h"
#include "Classes/Mahjong/Family.h"

namespace DDH {

using namespace Mahjong::Family;

class GameScene : public Mahjong::GameScene {
public:
    // Both arguments are namespace constants that live as long as the program, so the base may
    // refer to them.
    GameScene() : Mahjong::GameScene(kVariant, kTableOptions) {}

protected:
    std::unique_ptr<Mahjong::HandFlow> CreateHandFlow(const Mahjong::HandFlow::Parts& parts) const override;
};

} // namespace DDH
