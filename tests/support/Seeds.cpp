/*
 * Builds the consecutive seeds for a randomised test, from a count or from a range in the
 * environment.
 */
#include "tests/support/Seeds.h"

#include <charconv>
#include <cstdlib>
#include <numeric>
#include <stdexcept>
#include <string_view>

namespace test {
namespace {

constexpr auto kUsage = "FELLMOORE_SEEDS must be FIRST-LAST or one number";

u32 parseSeed(std::string_view text) {
    u32 seed = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), seed);
    // Stopping before the end means stray characters, so "5x" is refused, and so is the empty half
    // of "3-".
    if (error != std::errc{} || end != text.end()) {
        throw std::invalid_argument(kUsage);
    }
    return seed;
}

} // namespace

std::vector<u32> seeds(u32 count) {
    u32 first = 1;
    u32 last = count;
    if (const char* variable = std::getenv("FELLMOORE_SEEDS")) {
        const std::string_view range = variable;
        const std::size_t dash = range.find('-');
        first = parseSeed(range.substr(0, dash));
        last = dash == range.npos ? first : parseSeed(range.substr(dash + 1));
    }
    // Refuses a reversed range such as 7-3, and also a count of 0, since the first seed is 1.
    if (last < first) {
        throw std::invalid_argument(kUsage);
    }
    std::vector<u32> result(last - first + 1);
    std::iota(result.begin(), result.end(), first);
    return result;
}

} // namespace test
