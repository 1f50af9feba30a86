#pragma once

#include "Classes/Screens/ListRows.h"
#include "Classes/WebService/WebQuery.h"

/// Fills a list from the web service, a page more whenever the player scrolls to its end.
class Pager {
public:
    static constexpr int kPageSize = 10;

    struct Source {
        /// The signed request for a page, counted from 1.
        std::function<std::string(int page)> request;
        /// Where a reply has its array.
        std::function<QDJson(const QDJson& reply)> entriesOf;
        RowFactory createRow;
    };

    /// `emptyNotice`, if there is one, is shown in place of a list without any entry.
    Pager(engine::ListView& list, Source source, engine::Node* emptyNotice = nullptr);

    /// Empties the list and asks for the first page. A page that is still on its way is dropped.
    void Restart();

private:
    void QueryNextPage();
    void OnPage(const QDJson& reply);
    void ShowStatusRow(std::string_view key);
    void RemoveStatusRow();

    engine::ListView& m_list;
    Source m_source;
    engine::Node* m_emptyNotice;
    engine::Widget* m_statusRow = nullptr; ///< The last row, which says "loading" or "no more".
    int m_pagesReceived = 0;
    bool m_noMorePages = false;
    WebQuery m_query;
};
