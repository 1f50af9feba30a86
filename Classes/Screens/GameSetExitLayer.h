#pragma once

#include "Classes/PlatForm/VolumeDialog.h"

/// The lobby's settings: the volumes, and logging out.
class GameSetExitLayer : public VolumeDialog {
public:
    bool init() override;
};
