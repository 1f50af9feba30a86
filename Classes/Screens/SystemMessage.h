#pragma once

#include "engine/base/Scheduler.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
}

/// The lobby's marquee: scrolls one text from right to left, over and over.
class CSystemMessage : public engine::Layer {
public:
    bool init() override;

    /// The text that is running already goes on undisturbed.
    void SetSystemMessage(std::string_view text);

private:
    void Step();
    void MoveTextTo(float x);

    engine::Label* m_text = nullptr;
    engine::Timer m_timer;
};
