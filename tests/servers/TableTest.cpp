#include "servers/table/Dealer.h"
#include "servers/table/Timers.h"

#include <gmock/gmock.h>

namespace servers {
namespace {

using namespace testing;

TEST(Timers, RunInOrderAtTheirOwnTimeWithinOneLeap) {
    Timers timers;
    std::vector<std::pair<char, Seconds>> calls;
    const auto note = [&](char name) { return [&, name] { calls.emplace_back(name, timers.now()); }; };
    timers.after(3, note('a'));
    const TimerId cancelled = timers.after(2, note('x'));
    timers.after(1, [&] {
        timers.cancel(cancelled);
        timers.after(2, note('b'));
        timers.after(5, note('x'));
    });
    timers.advance(5);
    EXPECT_THAT(calls, ElementsAre(Pair('a', 3), Pair('b', 3)));
}

TEST(Dealer, AStackedTopServesOneShuffleAndLosesNoCard) {
    const Bytes deck{1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    Dealer dealer(1);
    dealer.stack({5, 1, 5, 4});
    const Bytes stacked = dealer.shuffle(deck);
    EXPECT_THAT(Bytes(stacked.begin(), stacked.begin() + 4), ElementsAre(5, 1, 5, 4));
    EXPECT_THAT(stacked, UnorderedElementsAreArray(deck));
    const Bytes next = dealer.shuffle(deck);
    EXPECT_FALSE(std::equal(next.begin(), next.begin() + 4, stacked.begin()));
}

} // namespace
} // namespace servers
