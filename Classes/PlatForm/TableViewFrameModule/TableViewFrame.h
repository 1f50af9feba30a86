#pragma once

#include "Classes/PlatForm/TableViewFrameModule/TableView.h"

/// The tables of a game server. It is a model: nothing is drawn. A question about a table that does not exist
/// writes the assertion line and is answered as for an empty one.
class CTableViewFrame final : public IUnknownEx, public ITableViewSink {
public:
    static constexpr u32 kInterfaceVersion = 0x06'01'01'00;

    CTableViewFrame();
    ~CTableViewFrame();
    CTableViewFrame(const CTableViewFrame&) = delete;
    CTableViewFrame& operator=(const CTableViewFrame&) = delete;

    /// The game link's.
    static CTableViewFrame* GetInstance();

    /// Empties every chair.
    void Release() override;

    /// It offers kInterfaceVersion and the revision before it.
    CTableViewFrame* QueryInterface(u32 version) override;

    bool CreateTableFrame(IUnknownEx* sink);

    /// Replaces all tables with empty ones. Chairs beyond protocol::kMaxChairs are left out.
    bool ConfigTableFrame(u16 tableCount, u16 chairCount, u32 serverRule, u16 serverType);
    u16 GetTableCount() const { return static_cast<u16>(m_tables.size()); }
    u16 GetChairCount() const { return m_chairCount; }
    u32 GetServerRule() const { return m_serverRule; }
    u16 GetServerType() const { return m_serverType; }

    /// Null when there is none; for protocol::kNoTable without the assertion line.
    ITableView* GetTableViewItem(u16 table);

    IClientUserItem* GetClientUserItem(u16 table, u16 chair);
    bool SetClientUserItem(u16 table, u16 chair, IClientUserItem* item);
    NullChairs GetNullChairCount(u16 table);
    bool GetPlayFlag(u16 table);
    bool GetLockerFlag(u16 table);
    void SetFocusFrame(u16 table, bool focused);
    void SetTableStatus(u16 table, bool playing, bool locked, int addedScore);
    i64 GetScoreData(u16 table);
    void SetTableScore(u16 table, i64 score);

    bool VisibleTable(u16 table) const { return table < GetTableCount(); }
    bool UpdateTableView(u16 table) const override { return VisibleTable(table) && m_sink; }
    bool FlashGameTable(u16 /*table*/) { return true; }
    bool FlashGameChair(u16 /*table*/, u16 /*chair*/) { return true; }

    void SetMatchStatus(u8 status) { m_matchStatus = status; }
    void StopCheckModelState() { m_checkState = kCheckStopped; }

private:
    static constexpr u8 kCheckStopped = 7;
    static inline CTableViewFrame* m_pTableViewFrame = nullptr;

    std::vector<CTableView> m_tables;
    u16 m_chairCount = 0;
    u32 m_serverRule = 0;
    u16 m_serverType = 0;
    u8 m_matchStatus = 0;
    u8 m_checkState = 0;
    IUnknownEx* m_sink = nullptr;
};

using ITableViewFrame = CTableViewFrame;
