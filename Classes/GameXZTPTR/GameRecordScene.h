/*
 * Sets up the playback of the two-suit table: `kReplay` adapts the live variant with no right
 * lift, and the scene passes it on.
 */
#pragma once

#include "Classes/GameXZTPTR/Variant.h"
#include "Classes/Mahjong/Playback/GameRecordScene.h"

namespace TPTR {

inline constexpr Mahjong::ReplayStyle kReplay{.table = Mahjong::ForPlayback(kVariant, {.rightLift = 0})};

class GameRecordScene : public Mahjong::GameRecordScene {
public:
    GameRecordScene() : Mahjong::GameRecordScene(kReplay) {}
};

} // namespace TPTR
