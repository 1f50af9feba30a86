#pragma once

#include "engine/scene/Layer.h"

/// Stands in for a table while the app is in the background and until the table has been rebuilt.
class BackGroundSence : public engine::Layer {
public:
    bool init() override;
};
