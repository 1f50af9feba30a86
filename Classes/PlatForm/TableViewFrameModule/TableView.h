#pragma once

#include "Classes/PlatForm/ClientUserItemModule/ClientUserItem.h"

/// What holds the table views, told of each change to one of them.
class ITableViewSink {
public:
    virtual bool UpdateTableView(u16 table) const = 0;

protected:
    ~ITableViewSink() = default;
};

struct NullChairs {
    u16 count = 0;
    u16 first = protocol::kNoChair; ///< The first one met from a random chair on.
};

/// Who sits at one table of a game server.
class CTableView final : public IUnknownEx {
public:
    /// Empties the table. It has at most protocol::kMaxChairs chairs.
    void InitTableView(u16 table, u16 chairCount, const ITableViewSink* frame);

    NullChairs GetNullChairCount() const;
    IClientUserItem* GetClientUserItem(u16 chair) const;
    bool SetClientUserItem(u16 chair, IClientUserItem* item);

    void SetMouseDown(bool down) { Change(m_mouseDown, down); }
    void SetFocusFrame(bool focused) { Change(m_focused, focused); }
    void SetHoverStatus(u16 chair) { Change(m_hoverChair, chair); }

    /// An added score of 0 leaves the old one.
    void SetTableStatus(bool playing, bool locked, int addedScore);
    void SetTableAddScore(i64 score) { m_addedScore = score; }

    bool GetPlayFlag() const { return m_playing; }
    bool GetLockerFlag() const { return m_locked; }
    i64 GetAddScore() const { return m_addedScore; }
    u16 GetTableID() const { return m_table; }

private:
    template <typename Value>
    void Change(Value& member, Value value) {
        if (std::exchange(member, value) != value) {
            Update();
        }
    }
    void Update();

    u16 m_table = 0;
    std::vector<IClientUserItem*> m_chairs;
    u16 m_hoverChair = protocol::kNoChair;
    bool m_mouseDown = false;
    bool m_focused = false;
    bool m_playing = false;
    bool m_locked = false;
    i64 m_addedScore = 0;
    const ITableViewSink* m_frame = nullptr;
};

using ITableView = CTableView;
