/*
 * Keeps the record of what the seats hold and who the landlord is, and answers questions about
 * opponents from it. Changes to m_cbSeatCards or the landlord end in CountSeats, which rebuilds
 * the counts and reply tops that the play tests rely on.
 */
#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {

void CGameLogic::SetUserCard(u16 chair, const CardList& cards) {
    QD_CHECK(chair < kSeatCount);
    m_cbSeatCards[chair] = Sorted(cards);
    CountSeats();
}

void CGameLogic::SetBackCard(u16 chair, const CardList& cards) {
    QD_CHECK(chair < kSeatCount);
    SetUserCard(chair, m_cbSeatCards[chair] + cards);
}

void CGameLogic::SetBanker(u16 chair) {
    // The landlord decides who opposes whom, so the reply tops must be rebuilt even though no card
    // has moved.
    m_wLandlordChair = chair;
    m_dwLandlordPlays = 0;
    CountSeats();
}

void CGameLogic::SetLandScoreCardData(const PerChair<CardList>& hands) {
    // These hands are kept apart from the seat cards, so no recount is needed.
    std::ranges::transform(hands, m_cbCallingCards.begin(), Sorted);
}

void CGameLogic::RemoveUserCardData(u16 chair, const CardList& cards) {
    QD_CHECK(chair < kSeatCount);
    const bool removed = RemoveCard(cards, m_cbSeatCards[chair]);
    QD_ASSERT(removed);
    CountSeats();
}

void CGameLogic::CountSeats() {
    std::ranges::transform(m_cbSeatCards, m_SeatCounts.begin(), CountValues);
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        // Cleared first, because Add gathers one opponent after another and old cards would
        // linger.
        m_ReplyTops[chair] = {};
        for (const u16 other : {nextChair(chair), previousChair(chair)}) {
            if (chair == m_wLandlordChair || other == m_wLandlordChair) {
                m_ReplyTops[chair].Add(m_SeatCounts[other]);
            }
        }
    }
}

// With seat 0 as landlord, seat 0 gets both others and seat 1 gets only seat 0, as partners do not
// oppose each other.
CardLists<2> CGameLogic::OpponentsOf(u16 chair, const PerChair<CardList>& hands) const {
    CardLists<2> opponents;
    for (const u16 other : {nextChair(chair), previousChair(chair)}) {
        if (chair == m_wLandlordChair || other == m_wLandlordChair) {
            opponents.Add(hands[other]);
        }
    }
    return opponents;
}

bool CGameLogic::ThreatensAntiSpring(u16 turnChair) const {
    // The landlord has played just once since SetBanker reset the count, and this seat can go out
    // in one play.
    return m_dwLandlordPlays == 1 && IsOnePlay(m_cbSeatCards[turnChair]);
}

bool CGameLogic::ThreatensSpring() const {
    return IsOnePlay(m_cbSeatCards[m_wLandlordChair]) &&
           std::ranges::all_of(OpponentsOf(m_wLandlordChair, m_cbSeatCards),
                               [](const CardList& farmer) { return farmer.size() == kDealtCards; });
}

} // namespace DDZ
