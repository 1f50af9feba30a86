/*
 * Keeps the client's picture of a hand in step with the plays, and checks or proposes plays with
 * the help of the game rules.
 */
#include "Classes/GameDDZ/HandState.h"

#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {

bool HandState::SetHands(const PerChair<CardList>& dealt, u16 ownChair) {
    if (ownChair >= kSeatCount || !dealt[ownChair].isFaceUp()) {
        return false;
    }
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        // The other hands are cut down to their size, even if the message shows their cards.
        hands[chair] = chair == ownChair ? Sorted(dealt[chair]) : CardList::faceDown(dealt[chair].size());
    }
    return true;
}

bool HandState::Play(u16 chair, const CardList& play) {
    CardList& hand = hands[chair];
    // Checked first so that the subtraction for a face-down hand cannot wrap below zero; 17 cards
    // less 5 leave 12.
    if (play.size() > hand.size()) {
        return false;
    }
    if (!hand.isFaceUp()) {
        hand = CardList::faceDown(hand.size() - play.size());
    } else if (!CGameLogic::RemoveCard(play, hand)) {
        return false;
    }
    SetTableCards(play);
    return true;
}

void HandState::SetTableCards(const CardList& play) {
    tableCards = play;
    lastHint = play;
}

bool HandState::CheckOutCard(u16 chair, const CardList& cards) const {
    const CardList play = Sorted(cards);
    return chair == currentChair && IsOnePlay(play) &&
           (tableCards.empty() || CGameLogic::CompareCard(tableCards, play));
}

CardList HandState::NextHint(u16 chair) {
    // The first pass looks for something above the last hint, the second starts again from the
    // table. Over a pair of fives, with pairs of sevens and nines in hand, the hints go sevens,
    // nines, sevens.
    for (const CardList& toBeat : {lastHint, tableCards}) {
        const CardList proposal = Sorted(CGameLogic::SearchOutCard(hands[chair], toBeat));
        if (CheckOutCard(chair, proposal)) {
            return lastHint = proposal;
        }
    }
    return {};
}

} // namespace DDZ
