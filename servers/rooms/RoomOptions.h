#pragma once

#include "protocol/CreateRoom.h"
#include "servers/Referees.h"

namespace servers {

struct RoomOptions {
    /// How long a chair stays empty before a computer player takes it; without a value, for ever. Until the
    /// first deal a computer gives its chair up to a person.
    std::optional<Seconds> fillAfter = 3;
    Seconds computerPace = 1;
    /// How long a room lasts with no person connected; then it ends as if dissolved.
    Seconds abandonAfter = 600;

    /// The lengths of room on offer, for every game.
    std::vector<protocol::tagCustomDeducte> prices{{4, 2}, {8, 3}, {12, 4}};

    std::function<std::unique_ptr<Referee>(TableHost&)> makeReferee = servers::makeReferee;
};

} // namespace servers
