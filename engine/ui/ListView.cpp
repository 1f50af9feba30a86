#include "engine/ui/ListView.h"

namespace engine {

void ListView::append(Ref<Widget> row) {
    if (Widget* const added = content().addChild(std::move(row))) {
        added->onClick([this, added] { notify(m_onRowClicked, *added); });
        m_rows.push_back(added);
        layOut();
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
    float depth = 0;
    for (Widget* const row : m_rows) {
        const Rect box = row->boundingBox();
        row->setPosition(row->position() + Vec2{size().width / 2, -depth} - box.at(anchor::kTop));
        depth += box.height + m_rowGap;
    }
    setContentHeight(m_rows.empty() ? 0 : depth - m_rowGap);
}

} // namespace engine
