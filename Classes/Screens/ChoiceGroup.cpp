/*
 * Ticks one box of a numbered row and remembers its index.
 */
#include "Classes/Screens/ChoiceGroup.h"

bool ChoiceGroup::Bind(const engine::Node& root, std::string_view prefix, std::size_t count,
                       Handler onChosen) {
    for (std::size_t index = 0; index < count; ++index) {
        // Names count from 1 and indices from 0, so index 0 is the box `prefix`1.
        auto* const box = root.find<engine::CheckBox>(fmt::format("{}{}", prefix, index + 1));
        if (!box) {
            return false;
        }
        box->onToggled([this, index, onChosen](bool) {
            // Chosen before the handler runs, so that GetChosen already gives the new index there.
            Choose(index);
            engine::notify(onChosen, index);
        });
        m_boxes.push_back(box);
    }
    return true;
}

void ChoiceGroup::Choose(std::size_t index) {
    m_chosen = index;
    for (engine::CheckBox* box : m_boxes) {
        box->setChecked(box == m_boxes.at(index));
        box->setEnabled(!box->isChecked());
    }
}
