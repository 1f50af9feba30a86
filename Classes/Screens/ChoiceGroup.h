#pragma once

#include "engine/ui/Button.h"

/// Tick boxes of a layout of which exactly one is ticked. That one is disabled, so it cannot be cleared.
class ChoiceGroup {
public:
    using Handler = std::function<void(std::size_t index)>;

    ChoiceGroup() = default;
    ChoiceGroup(const ChoiceGroup&) = delete;
    ChoiceGroup& operator=(const ChoiceGroup&) = delete;

    /// Takes the boxes `prefix`1 to `prefix``count` below `root`. `onChosen` hears the player's choices.
    [[nodiscard]] bool Bind(const engine::Node& root, std::string_view prefix, std::size_t count,
                            Handler onChosen = {});

    std::size_t GetChosen() const { return m_chosen; }
    void Choose(std::size_t index);

private:
    std::vector<engine::CheckBox*> m_boxes;
    std::size_t m_chosen = 0;
};
