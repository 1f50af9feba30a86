#pragma once

#include "QDCore/QDTypes.h"

namespace test {

/// The seeds of a randomised test: 1 to `count`, unless FELLMOORE_SEEDS=FIRST-LAST (or one number) names
/// others. Anything else in that variable throws.
std::vector<u32> seeds(u32 count);

} // namespace test
