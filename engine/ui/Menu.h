#pragma once

#include "engine/ui/Button.h"

namespace engine {

/// Picture buttons that share one handler. As a row of tabs:
///
///     menu->onChosen([this](Button& item) { if (m_menu->select(item)) showPage(item.tag()); });
class Menu : public Node {
public:
    Button* addItem(ButtonPictures pictures, Vec2 position, int tag);
    const std::vector<Button*>& items() const { return m_items; }

    void onChosen(std::function<void(Button& item)> handler) { m_onChosen = std::move(handler); }

    /// Makes an item the current tab: it is disabled, and so shows its disabled picture, and the others are
    /// enabled. False, and nothing changes, when it is current already or is none of the items.
    bool select(const Button& item);
    bool select(int index);

    /// Null before the first `select`.
    Button* selected() const { return m_selected; }

private:
    std::vector<Button*> m_items;
    Button* m_selected = nullptr;
    std::function<void(Button&)> m_onChosen;
};

} // namespace engine
