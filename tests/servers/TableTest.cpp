/*
 * Drives timer queues by hand and checks what ran, in which order and at what time, then checks
 * how a dealer uses a stacked top. Callbacks note a letter with the clock as it reads while they
 * run, so a clock that jumped straight to the end of a leap would show. The letter x marks a
 * callback that the leap being checked must leave out.
 */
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
    // Runs at 1, so b falls due at 1 + 2 = 3 together with a, which goes first as the earlier
    // added; the new x at 1 + 5 = 6 lies beyond the leap to 5.
    timers.after(1, [&] {
        timers.cancel(cancelled);
        timers.after(2, note('b'));
        timers.after(5, note('x'));
    });
    timers.advance(5);
    EXPECT_THAT(calls, ElementsAre(Pair('a', 3), Pair('b', 3)));
}

TEST(Timers, QueuesThatHangFromOneRunAtTheirOwnTimeAndEndWithTheirOwner) {
    Timers top;
    std::vector<std::pair<char, Seconds>> calls;
    const auto note = [&](char name) { return [&, name] { calls.emplace_back(name, top.now()); }; };
    Timers first(&top);
    auto second = std::make_unique<Timers>(&top);
    first.after(2, note('b'));
    second->after(1, [&] {
        note('a')();
        second->after(0.5, note('c'));
        first.after(3, note('d'));
    });
    const TimerId cancelled = first.after(1.5, note('x'));
    top.after(1, [&] { first.cancel(cancelled); });
    top.advance(3);
    EXPECT_EQ(second->now(), 3);
    EXPECT_THAT(calls, ElementsAre(Pair('a', 1), Pair('c', 1.5), Pair('b', 2)));

    // This x and d, still waiting for 1 + 3 = 4, both vanish: one with its queue, the other
    // through cancelAll.
    second->after(1, note('x'));
    second.reset();
    first.cancelAll();
    first.after(0, note('e'));
    top.advance(5);
    EXPECT_THAT(calls, ElementsAre(_, _, _, Pair('e', 3)));
}

TEST(Timers, RunASliceAtATimeEachAtItsOwnTimeAndCatchUp) {
    Timers timers;
    std::vector<std::pair<char, Seconds>> calls;
    const auto note = [&](char name) { return [&, name] { calls.emplace_back(name, timers.now()); }; };
    timers.after(1, note('a'));
    timers.after(2, [&] {
        note('b')();
        timers.after(0, note('c'));
    });
    timers.after(3, note('d'));
    timers.after(6, note('x'));

    EXPECT_FALSE(timers.advance(5, 2));
    EXPECT_THAT(calls, ElementsAre(Pair('a', 1), Pair('b', 2)));
    // The second argument caps the calls per slice, and the clock stops at the last one run, so e
    // lands at 2 + 0.5 = 2.5.
    EXPECT_EQ(timers.now(), 2);
    timers.after(0.5, note('e')); // on the clock of the last call
    EXPECT_FALSE(timers.advance(0, 2));
    EXPECT_TRUE(timers.advance(0, 2));
    EXPECT_THAT(calls, ElementsAre(_, _, Pair('c', 2), Pair('e', 2.5), Pair('d', 3)));
    EXPECT_EQ(timers.now(), 5);
    EXPECT_TRUE(timers.advance(1, 2));
    EXPECT_THAT(calls, ElementsAre(_, _, _, _, _, Pair('x', 6)));
}

TEST(Dealer, AStackedTopServesOneShuffleAndLosesNoCard) {
    const Bytes deck{1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    Dealer dealer(1);
    // Both fives go on top, so none may turn up again below.
    dealer.stack({5, 1, 5, 4});
    const Bytes stacked = dealer.shuffle(deck);
    EXPECT_THAT(Bytes(stacked.begin(), stacked.begin() + 4), ElementsAre(5, 1, 5, 4));
    EXPECT_THAT(stacked, UnorderedElementsAreArray(deck));
    const Bytes next = dealer.shuffle(deck);
    EXPECT_FALSE(std::equal(next.begin(), next.begin() + 4, stacked.begin()));
}

} // namespace
} // namespace servers
