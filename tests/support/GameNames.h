#pragma once

#include "tests/support/GameRules.h"

#include <string_view>

namespace test {

/// The name by which the tests know a game kind; empty for a kind that does not exist.
constexpr std::string_view gameName(u16 kind) {
    return rules::of(kind).name;
}

} // namespace test
