/*
 * Runs the shared mahjong playback with the DDH variant.
 */
#pragma once

#include "Classes/GameDD/Variant.h"
#include "Classes/Mahjong/Playback/GameRecordScene.h"

namespace DDH {

// Starts from the live table's variant and overrides only the drop of the top hand, so other
// changes to kVariant reach the playback too.
inline constexpr Mahjong::ReplayStyle kReplay{.table = Mahjong::ForPlayback(kVariant, {.topHandDrop = 10}),
                                              .announcesActions = false};

class GameRecordScene : public Mahjong::GameRecordScene {
public:
    GameRecordScene() : Mahjong::GameRecordScene(kReplay) {}
};

} // namespace DDH
