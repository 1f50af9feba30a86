#pragma once

#include "Classes/GameDDZ/DDZAction.h"
#include "Classes/GameDDZ/DDZTime.h"
#include "Classes/GameDDZ/Seat.h"

namespace DDZ {

/// The landlord table as the live game and the playback both show it. It speaks of view seats, not of chairs,
/// and every widget that only a live table needs starts hidden in its layout.
class TableView : public engine::Layer {
public:
    explicit TableView(const PerChair<SeatStyle>& style) : m_style(style) {}

    bool init() override;

    engine::Node& GetLayout() const { return *m_layout; }
    Seat& GetSeat(u16 view) { return m_seats[view]; }
    PerChair<Seat>& GetSeats() { return m_seats; }
    CDDZTime& GetClock() const { return *m_clock; }
    DDZAction& GetEffects() const { return *m_effects; }

    void ShowRoomNumber(u32 number);
    void ShowHandNumber(std::string_view text) { m_handNumber->setText(text); }
    void ShowBaseScore(int score);
    void ShowMultiple(int multiple);
    void ShowBackCards(const CardList& cards, bool faceUp);
    void HideBackCards() { m_backCards->setVisible(false); }

    /// Marks that seat as the landlord's and the others as farmers'.
    void ShowLandlord(u16 landlordView);

    /// Hides what only a running hand has: the back cards, the roles and the card counts.
    void EndHand();

    /// Hides every hand, play, pass and warning, and the clock.
    void ClearCards();

    /// Gathers the own hand and spreads it again. It takes no touches meanwhile.
    void AnimateDeal();

    /// Raises cards of the own hand for a moment.
    void PointOut(const CardList& cards);

    /// Lets a play fly from the own hand to the table, and shows `rest` as the hand when it has landed.
    void FlyOwnPlay(const CardList& play, const CardList& rest, std::function<void()> onLanded);

    /// Lands a play that is still in the air at once.
    void FinishFlight();

private:
    CCardControl& OwnHand() { return m_seats[kOwnView].GetHand(); }

    PerChair<SeatStyle> m_style;
    PerChair<Seat> m_seats;
    engine::Node* m_layout = nullptr;
    engine::Label* m_roomNumber = nullptr;
    engine::Label* m_handNumber = nullptr;
    engine::DigitLabel* m_baseScore = nullptr;
    engine::DigitLabel* m_multiple = nullptr;
    CCardControl* m_backCards = nullptr;
    CDDZTime* m_clock = nullptr;
    DDZAction* m_effects = nullptr;
    std::function<void()> m_landing;
};

} // namespace DDZ
