/*
 * Records who sits at one table and what state the table is in. `InitTableView` comes first, as
 * there are no chairs before it; later changes to chairs or status call the sink through `Update`,
 * if one was given.
 */
#include "Classes/PlatForm/TableViewFrameModule/TableView.h"

#include "QDCore/QDAssert.h"
#include "QDCore/QDTools.h"

// Flags, hover chair and score are reset along with the chairs.
void CTableView::InitTableView(u16 table, u16 chairCount, const ITableViewSink* frame) {
    *this = {};
    m_table = table;
    m_chairs.resize(std::min(chairCount, protocol::kMaxChairs));
    m_frame = frame;
}

NullChairs CTableView::GetNullChairCount() const {
    QD_CHECK(!m_chairs.empty(), {});
    const auto start = static_cast<std::size_t>(QDTools::random(0, static_cast<double>(m_chairs.size())));
    NullChairs empty;
    for (std::size_t step = 0; step < m_chairs.size(); ++step) {
        const auto chair = static_cast<u16>((start + step) % m_chairs.size());
        // With four chairs and a start of 2 the order is 2, 3, 0, 1. If 3 and 1 are free, the
        // count is 2 and the first is 3.
        if (!m_chairs[chair] && empty.count++ == 0) {
            empty.first = chair;
        }
    }
    return empty;
}

IClientUserItem* CTableView::GetClientUserItem(u16 chair) const {
    QD_CHECK(chair < m_chairs.size(), nullptr);
    return m_chairs[chair];
}

bool CTableView::SetClientUserItem(u16 chair, IClientUserItem* item) {
    QD_CHECK(chair < m_chairs.size(), false);
    m_chairs[chair] = item;
    Update();
    return true;
}

void CTableView::SetTableStatus(bool playing, bool locked, int addedScore) {
    m_playing = playing;
    m_locked = locked;
    if (addedScore != 0) {
        m_addedScore = addedScore;
    }
    Update();
}

void CTableView::Update() {
    if (m_frame) {
        m_frame->UpdateTableView(m_table);
    }
}
