#pragma once

#include "protocol/CreateRoom.h"
#include "servers/Referees.h"

namespace servers {

struct RoomOptions {
    /// How long a chair stays empty before a computer player takes it; without a value, for ever. Until the
    /// first deal a computer gives its chair up to a person.
    std::optional<Seconds> fillAfter = 3;
    /// How long a computer player takes over a move.
    Seconds computerPace = 1;
    /// How long a discard lies open before the hand goes on, whoever made it.
    Seconds discardPause = 0.4;
    /// How long a win within a hand is shown before the turn moves on.
    Seconds winPause = 1.5;
    /// Between one computer player's answer to a dissolve vote and the next, and from the answer that carries
    /// the vote to its result, so that each answer shows in the vote dialog.
    Seconds voteAnswerGap = 1;
    /// How long a room lasts with no person connected; then it ends as if dissolved.
    Seconds abandonAfter = 600;
    /// Open at once, over all addresses; a room beyond them is refused.
    std::size_t maxRooms = 1000;

    /// The lengths of room on offer, for every game.
    std::vector<protocol::tagCustomDeducte> prices{{4, 2}, {8, 3}, {12, 4}};

    std::function<std::unique_ptr<Referee>(TableHost&)> makeReferee = servers::makeReferee;
};

} // namespace servers
