/*
 * Keeps the tables of a game server and passes questions and changes to the right one by its
 * number. `ConfigTableFrame` has to run before there is a table to ask about. The methods for a
 * single table look it up through `GetTableViewItem`, and the getters answer null, false or zero
 * when there is none. Each table has this object as its sink, so its updates come back to
 * `UpdateTableView`.
 */
#include "Classes/PlatForm/TableViewFrameModule/TableViewFrame.h"

#include "QDCore/QDAssert.h"

CTableViewFrame::CTableViewFrame() {
    QD_CHECK(!m_pTableViewFrame);
    m_pTableViewFrame = this;
}

CTableViewFrame::~CTableViewFrame() {
    // Only the registered frame clears the pointer; another one being destroyed leaves the
    // registration alone.
    if (m_pTableViewFrame == this) {
        m_pTableViewFrame = nullptr;
    }
}

CTableViewFrame* CTableViewFrame::GetInstance() {
    QD_ASSERT(m_pTableViewFrame);
    return m_pTableViewFrame;
}

// Resets the tables in place. Their number and the chairs per table stay, and neither the frame
// nor the user items are deleted.
void CTableViewFrame::Release() {
    for (u16 table = 0; table < GetTableCount(); ++table) {
        m_tables[table].InitTableView(table, m_chairCount, this);
    }
}

CTableViewFrame* CTableViewFrame::QueryInterface(u32 version) {
    // Subtracting it from 0x06010100 gives 0x06010000, the other version accepted.
    constexpr u32 kRevision = 0x00'00'01'00;
    return version == kInterfaceVersion || version == kInterfaceVersion - kRevision ? this : nullptr;
}

bool CTableViewFrame::CreateTableFrame(IUnknownEx* sink) {
    m_matchStatus = 0;
    m_checkState = 0;
    m_sink = sink;
    return true;
}

bool CTableViewFrame::ConfigTableFrame(u16 tableCount, u16 chairCount, u32 serverRule, u16 serverType) {
    QD_ASSERT(chairCount <= protocol::kMaxChairs);
    m_chairCount = std::min(chairCount, protocol::kMaxChairs);
    m_serverRule = serverRule;
    m_serverType = serverType;
    // Comes before `Release`, which walks the new number of tables and gives each the new chair
    // count. Resizing alone would keep the players at the tables that remain. It may also move the
    // tables, so pointers from `GetTableViewItem` must not be kept across this call.
    m_tables.resize(tableCount);
    Release();
    return true;
}

ITableView* CTableViewFrame::GetTableViewItem(u16 table) {
    if (table == protocol::kNoTable) {
        return nullptr;
    }
    QD_CHECK(VisibleTable(table), nullptr);
    return &m_tables[table];
}

// Null may mean an empty chair as well as a missing table or chair.
IClientUserItem* CTableViewFrame::GetClientUserItem(u16 table, u16 chair) {
    const ITableView* const view = GetTableViewItem(table);
    return view ? view->GetClientUserItem(chair) : nullptr;
}

bool CTableViewFrame::SetClientUserItem(u16 table, u16 chair, IClientUserItem* item) {
    if (ITableView* const view = GetTableViewItem(table)) {
        view->SetClientUserItem(chair, item);
    }
    return true;
}

NullChairs CTableViewFrame::GetNullChairCount(u16 table) {
    const ITableView* const view = GetTableViewItem(table);
    // A missing table looks like a full one: count 0 and no first chair.
    return view ? view->GetNullChairCount() : NullChairs{};
}

bool CTableViewFrame::GetPlayFlag(u16 table) {
    const ITableView* const view = GetTableViewItem(table);
    return view && view->GetPlayFlag();
}

bool CTableViewFrame::GetLockerFlag(u16 table) {
    const ITableView* const view = GetTableViewItem(table);
    return view && view->GetLockerFlag();
}

void CTableViewFrame::SetFocusFrame(u16 table, bool focused) {
    if (ITableView* const view = GetTableViewItem(table)) {
        view->SetFocusFrame(focused);
    }
}

void CTableViewFrame::SetTableStatus(u16 table, bool playing, bool locked, int addedScore) {
    if (ITableView* const view = GetTableViewItem(table)) {
        view->SetTableStatus(playing, locked, addedScore);
    }
}

i64 CTableViewFrame::GetScoreData(u16 table) {
    const ITableView* const view = GetTableViewItem(table);
    return view ? view->GetAddScore() : 0;
}

// Also stores a score of 0, which `SetTableStatus` would pass over, and does not notify the sink.
void CTableViewFrame::SetTableScore(u16 table, i64 score) {
    if (ITableView* const view = GetTableViewItem(table)) {
        view->SetTableAddScore(score);
    }
}
