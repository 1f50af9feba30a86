#pragma once

#include "protocol/landlord/Messages.h"

namespace DDZ {

/// What a client knows of the hand in progress. An operation that returns false has changed nothing.
struct HandState {
    PerChair<CardList> hands; ///< Sorted; face down where only the size is known.
    CardList backCards;
    u16 landlord = kNoChair;
    u16 currentChair = kNoChair;
    CardList tableCards; ///< The play to beat, sorted; empty when the current chair leads.
    CardList lastHint;   ///< What the next hint has to beat.

    /// Keeps the cards of `ownChair` and the number of the others'. False when an own card is face down, or
    /// when `ownChair` is no seat of the table (the own user has not come yet).
    [[nodiscard]] bool SetHands(const PerChair<CardList>& dealt, u16 ownChair);

    /// Moves a sorted play from a chair's hand to the table. False when the chair does not hold it.
    [[nodiscard]] bool Play(u16 chair, const CardList& play);

    void SetTableCards(const CardList& play);

    /// Whether it is the turn of `chair` and the cards, in any order, may follow what lies on the table.
    bool CheckOutCard(u16 chair, const CardList& cards) const;

    /// The next larger play of `chair`, and after the largest the smallest again. Empty when it has none.
    CardList NextHint(u16 chair);
};

} // namespace DDZ
