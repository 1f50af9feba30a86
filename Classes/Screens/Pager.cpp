/*
 * Fills a list page by page as the player scrolls. Reaching the end calls QueryNextPage(), which
 * adds a waiting row and asks for the page after the last one received. OnPage() takes that row
 * away, appends the entries and either counts the page or ends the paging.
 */
#include "Classes/Screens/Pager.h"

#include "core/ui/QDDictionary.h"
#include "engine/scene/Label.h"

namespace {

constexpr float kStatusRowHeight = 50;
constexpr engine::Vec2 kStatusTextOffset{0, 10};
const engine::TextStyle kStatusStyle{.font = "Fonts/jianzhong.TTF", .size = 30, .color = {139, 105, 20}};

} // namespace

// The list's callback holds a pointer to this pager, so the pager must not be moved, nor destroyed
// while the list can still scroll.
Pager::Pager(engine::ListView& list, Source source, engine::Node* emptyNotice)
    : m_list(list), m_source(std::move(source)), m_emptyNotice(emptyNotice) {
    m_list.onScrolledToEnd([this] {
        if (!m_noMorePages) {
            QueryNextPage();
        }
    });
}

void Pager::Restart() {
    // Cancelled first, so that a late answer to the old query cannot add its rows to the new list.
    m_query.Cancel();
    RemoveStatusRow();
    m_list.removeAllRows();
    m_pagesReceived = 0;
    m_noMorePages = false;
    if (m_emptyNotice) {
        m_emptyNotice->setVisible(false);
    }
    QueryNextPage();
}

void Pager::QueryNextPage() {
    // The end can be reached again while a page is on its way; a second query would ask for the
    // same page.
    if (m_query.IsWaiting()) {
        QDLog::debug("Loading......");
        return;
    }
    ShowStatusRow("@Loading");
    m_query.AskForDocument(
        m_source.request(m_pagesReceived + 1), [this](const QDJson& reply) { OnPage(reply); },
        [this] { RemoveStatusRow(); });
}

void Pager::OnPage(const QDJson& reply) {
    RemoveStatusRow();
    m_list.scrollToEnd();

    const ListReply outcome =
        AppendRows(m_list, reply, m_source.entriesOf(reply), m_source.createRow, kPageSize);
    // Neither the count nor m_noMorePages changes, so the next scroll to the end asks for this
    // page again.
    if (outcome == ListReply::Malformed) {
        return;
    }
    if (outcome == ListReply::Entries) {
        ++m_pagesReceived;
        return;
    }
    // A refusal ends the paging just as an empty page does, until Restart().
    m_noMorePages = true;
    if (outcome == ListReply::Empty && m_pagesReceived == 0 && m_emptyNotice) {
        m_emptyNotice->setVisible(true);
    } else {
        ShowStatusRow("@NoData");
    }
}

void Pager::ShowStatusRow(std::string_view key) {
    auto row = engine::create<engine::Panel>(engine::Size{m_list.size().width, kStatusRowHeight});
    row->add<engine::Label>(lookUp(key), kStatusStyle)->setPosition(row->size().center() + kStatusTextOffset);
    m_statusRow = m_list.addRow(std::move(row));
}

void Pager::RemoveStatusRow() {
    // The member is cleared in the same step, so it does not keep pointing at a removed row.
    m_list.removeRow(std::exchange(m_statusRow, nullptr));
}
