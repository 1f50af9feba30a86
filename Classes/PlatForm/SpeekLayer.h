#pragma once

#include "engine/base/Scheduler.h"
#include "engine/scene/Layer.h"

#include <array>

/// What the player sees while holding the talk button: the level meter, a warning or the tip that the clip
/// will be dropped. At most one of them shows; hiding one that does not show changes nothing.
class SpeekLayer : public engine::Layer {
public:
    bool init() override;

    void DisplaySpeek(bool show);
    /// The warning says that the recording was too short, or else that it reached the time limit.
    void DisplayWaring(bool show, bool tooShort);
    void DisplayTip(bool show);

private:
    /// True when the group has just appeared.
    bool Display(const engine::Node* group, bool show);
    void ShowOnly(const engine::Node* group);
    void StepMeter();

    engine::Node* m_speaking = nullptr;
    engine::Node* m_warning = nullptr;
    engine::Node* m_tip = nullptr;
    engine::Node* m_tooShort = nullptr;
    engine::Node* m_tooLong = nullptr;
    std::array<engine::Node*, 7> m_bars{};
    static inline std::size_t m_level = 0; ///< A new recording goes on where the last one stopped.
    engine::Timer m_meter;
};
