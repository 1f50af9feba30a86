#include "engine/ui/Menu.h"

namespace engine {

Button* Menu::addItem(ButtonPictures pictures, Vec2 position, int tag) {
    Button* const item = m_items.emplace_back(add<Button>(std::move(pictures)));
    item->setPosition(position);
    item->setTag(tag);
    item->onClick([this, item] { notify(m_onChosen, *item); });
    return item;
}

bool Menu::select(const Button& item) {
    return select(static_cast<int>(std::ranges::find(m_items, &item) - m_items.begin()));
}

bool Menu::select(int index) {
    if (index < 0 || index >= std::ssize(m_items) || m_items[index] == m_selected) {
        return false;
    }
    m_selected = m_items[index];
    for (Button* const item : m_items) {
        item->setEnabled(item != m_selected);
    }
    return true;
}

} // namespace engine
