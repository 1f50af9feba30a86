#pragma once

#include "Classes/Mahjong/HandState.h"
#include "Classes/Mahjong/View/RoomBoard.h"
#include "Classes/Mahjong/View/SeatView.h"
#include "Classes/Mahjong/View/TimeLayer.h"
#include "engine/gfx/Pictures.h"

namespace Mahjong {

/// The table as both a live game and a playback show it: the layout, the seats, the own hand and the clock.
/// It holds the sheets of its tiles and marks, and knows nothing of messages.
class TableView : public engine::Node {
public:
    /// Maps a chair to its view seat. It is asked only about chairs of this table.
    using ViewOf = std::function<u16(u16 chair)>;

    TableView(const Variant& variant, ViewOf viewOf);

    /// False when the layout lacks a widget.
    bool init() override;

    /// Takes everything of a hand off the table; the panels stay where they are.
    void Clear();

    SeatView& SeatOf(u16 chair) { return m_seats.at(m_viewOf(chair)); }
    /// By view seat.
    std::span<SeatView> Seats() { return m_seats; }

    /// Does the same to every seat: `ForAllSeats(&SeatView::SetImgOkUser, false)`.
    template <typename... Parameters>
    void ForAllSeats(void (SeatView::*operation)(Parameters...),
                     std::type_identity_t<Parameters>... arguments) {
        for (SeatView& seat : m_seats) {
            (seat.*operation)(arguments...);
        }
    }

    HandCardControl& OwnHand() { return *m_pHandCard; }
    CTimeLayer& Clock() { return *m_pTimeLayer; }
    RoomBoard& Board() { return m_board; }

    void HideOutCards() { ForAllSeats(&SeatView::SetOutCardInfo, kNoTile); }
    void SetUserFaceTouchEnabled(bool enabled);

    /// Moves the arrow to the river of `chair`; kNoChair takes it away.
    void SetDiscUser(u16 chair);

    /// The picture and the enlarged discards for a meld that `state` already holds.
    void PlayMeldAnimate(const HandState& state, const CMD_S_OperateResult& meld);

private:
    /// Highlights the copies of the tile in all melds and rivers.
    void OnChooseCard(Tile tile);

    const Variant& m_variant;
    ViewOf m_viewOf;
    std::vector<engine::SheetLease> m_sheets;
    RoomBoard m_board;
    std::vector<SeatView> m_seats;
    HandCardControl* m_pHandCard = nullptr;
    CTimeLayer* m_pTimeLayer = nullptr;
};

} // namespace Mahjong
