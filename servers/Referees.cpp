/*
 * Picks a referee by the host's game kind: four kinds share the mahjong referee, one has the
 * landlord referee, and any other gives null, which a caller must expect.
 */
#include "servers/Referees.h"

#include "servers/landlord/LandlordReferee.h"
#include "servers/mahjong/MahjongReferee.h"

namespace servers {

std::unique_ptr<Referee> makeReferee(TableHost& host) {
    switch (host.kind()) {
    case protocol::kKindBloodBattle:
    case protocol::kKindDDH:
    case protocol::kKindTwoSuit:
    case protocol::kKindThreeSuit:
        return std::make_unique<mahjong::MahjongReferee>(host);
    case protocol::kKindLandlord:
        return std::make_unique<landlord::LandlordReferee>(host);
    default:
        return nullptr;
    }
}

} // namespace servers
