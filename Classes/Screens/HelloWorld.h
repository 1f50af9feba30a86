#pragma once

#include "engine/scene/Layer.h"

/// An empty start-up scene that only makes the shared sheets known.
class HelloWorld : public engine::Layer {
public:
    static engine::Ref<engine::Scene> createScene();

    bool init() override;
};
