#include "engine/ui/ListView.h"

namespace engine {

/// Places the new row alone, below the others, so that a list that grows by many rows lays each out once.
void ListView::append(Ref<Widget> row) {
    if (Widget* const added = content().addChild(std::move(row))) {
        added->onClick([this, added] { notify(m_onRowClicked, *added); });
        m_rows.push_back(added);
        place(*added);
        setContentHeight(m_depth - m_rowGap);
    }
}

void ListView::removeRow(const Widget* row) {
    if (const auto found = std::ranges::find(m_rows, row); found != m_rows.end()) {
        Widget* const removed = *found;
        m_rows.erase(found);
        removed->removeFromParent();
        layOut();
    }
}

void ListView::removeAllRows() {
    m_rows.clear();
    content().removeAllChildren();
    layOut();
    scrollTo(0);
}

void ListView::onSizeChanged() {
    layOut();
}

void ListView::layOut() {
    m_depth = 0;
    for (Widget* const row : m_rows) {
        place(*row);
    }
    setContentHeight(m_rows.empty() ? 0 : m_depth - m_rowGap);
}

void ListView::place(Widget& row) {
    const Rect box = row.boundingBox();
    row.setPosition(row.position() + Vec2{size().width / 2, -m_depth} - box.at(anchor::kTop));
    m_depth += box.height + m_rowGap;
}

} // namespace engine
