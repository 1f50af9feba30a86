#pragma once

#include "Classes/GameDDZ/HandState.h"
#include "Classes/GameDDZ/TableOptions.h"
#include "Classes/GameDDZ/TableView.h"
#include "Classes/Table/PlaybackLayer.h"

namespace DDZ {

/// Plays a recorded landlord hand back, with all three hands face up. A bad item is logged and skipped.
class CDDZGameRecord : public Table::PlaybackLayer {
public:
    CDDZGameRecord() : PlaybackLayer(kPlayback, protocol::kKindLandlord) {}

    bool init() override;

    u16 SwitchViewChairID(u16 chair) const { return ViewSeatOf(chair, GetMeChairID()); }
    void SetRoomRuleInfo(u32 number, u32 /*rules*/) { m_view->ShowRoomNumber(number); }
    void SetUserInfoVisible(u16 view, bool visible) { m_view->GetSeat(view).SetPanelVisible(visible); }

protected:
    void DoParser(const protocol::tagRecordItem& item) override;

private:
    /// False for a bad item.
    bool Show(const protocol::tagRecordItem& item);
    bool ShowRoom(ByteView data);
    bool ShowPlayers(ByteView data);
    bool ShowDeal(ByteView data);
    bool ShowLandlord(ByteView data);
    bool ShowPlay(ByteView data);
    bool ShowPass(ByteView data);

    Seat& SeatOf(u16 chair) { return m_view->GetSeat(SwitchViewChairID(chair)); }

    HandState m_state;
    TableView* m_view = nullptr;
};

} // namespace DDZ
