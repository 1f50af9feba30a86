#pragma once

#include "protocol/GameKinds.h"

#include <string_view>

namespace test {

/// The name by which the tests know a game kind; empty for a kind that does not exist.
constexpr std::string_view gameName(u16 kind) {
    switch (kind) {
    case protocol::kKindBloodBattle:
        return "BloodBattle";
    case protocol::kKindDDH:
        return "DDH";
    case protocol::kKindThreeSuit:
        return "ThreeSuit";
    case protocol::kKindTwoSuit:
        return "TwoSuit";
    case protocol::kKindLandlord:
        return "Landlord";
    default:
        return {};
    }
}

} // namespace test
