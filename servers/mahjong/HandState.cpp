/*
 * Answers questions about the table that Hand and Judge build on: who plays next, which chairs
 * still owe a move and where the open tile lies. Apart from findPeng(), which hands out a meld to
 * be changed in place, these only read the state.
 */
#include "servers/mahjong/HandState.h"

namespace servers::mahjong {

tagWeaveItem* Seat::findPeng(Tile tile) {
    const auto found = std::ranges::find_if(
        melds, [=](const tagWeaveItem& meld) { return meld.kind == ACTION_PENG && meld.centre == tile; });
    return found != melds.end() ? found : nullptr;
}

std::vector<u16> HandState::rivalsOf(u16 chair) const {
    std::vector<u16> rivals;
    for (u16 step = 1; step < chairCount(); ++step) {
        // Adding the chair count keeps the difference from going negative: from chair 1 of four
        // the order is 0, 3, 2.
        const auto rival = static_cast<u16>((chair + chairCount() - step) % chairCount());
        if (!seats[rival].hasWon) {
            rivals.push_back(rival);
        }
    }
    return rivals;
}

std::optional<CMD_S_OutCard> HandState::waitingDiscard() const {
    // A tile added to a kong lies in the meld, and a won one in the winner's hand.
    if (!open || open->completesKong || open->isWon) {
        return std::nullopt;
    }
    return CMD_S_OutCard{open->provider, open->tile};
}

bool HandState::awaits(u16 chair) const {
    switch (phase) {
    case Phase::Swap:
        return !seats[chair].given;
    case Phase::MissingSuit:
        // Tests whether a suit was chosen, so suit 0 counts as a choice.
        return !seats[chair].missingSuit;
    case Phase::Play:
        return chair == current || seats[chair].offer.mask != ACTION_NONE;
    case Phase::Free:
        break;
    }
    return false;
}

bool HandState::awaitsAnyone() const {
    for (u16 chair = 0; chair < chairCount(); ++chair) {
        if (awaits(chair)) {
            return true;
        }
    }
    return false;
}

// A robbed kong has left the list and no longer counts.
PerSeat<i32> HandState::kongScores() const {
    PerSeat<i32> scores{};
    for (const Kong& kong : kongs) {
        std::ranges::transform(scores, kong.changes, scores.begin(), std::plus{});
    }
    return scores;
}

} // namespace servers::mahjong
