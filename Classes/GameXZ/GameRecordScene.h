/*
 * Sets up the playback of blood-battle: `kReplay` adapts the live table's variant, and the scene
 * passes it to the shared base.
 */
#pragma once

#include "Classes/GameXZ/Variant.h"
#include "Classes/Mahjong/Playback/GameRecordScene.h"

namespace XZMJ {

inline constexpr Mahjong::ReplayStyle kReplay{
    .table = Mahjong::ForPlayback(kVariant, {.topHandDrop = 10, .ownOpenGap = 5}), .logsMissingSuit = true};

class GameRecordScene : public Mahjong::GameRecordScene {
public:
    GameRecordScene() : Mahjong::GameRecordScene(kReplay) {}
};

} // namespace XZMJ
