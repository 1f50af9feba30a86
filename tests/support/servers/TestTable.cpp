/*
 * Stands in for the room around one referee: its calls wait on timers the test steps, and its
 * messages and scores pile up in memory.
 */
#include "tests/support/servers/TestTable.h"

#include "servers/table/Workers.h"

namespace test {

TestTable::TestTable(u16 kind, u32 rules, u32 seed)
    : info{.number = 123456, .ownerId = 1, .handsPerRound = 4, .totalHands = 4, .rules = rules},
      m_kind(kind),
      m_dealer(seed) {
    servers::Workers::shared().runInline(); // the test steps the clock and looks for the move at once
}

void TestTable::deal(servers::Referee& referee) {
    // Goes up before the deal, so room() already counts this hand while the referee deals.
    ++info.handsThisRound;
    referee.deal();
}

servers::TimerId TestTable::after(Seconds delay, std::function<void()> call) {
    return timers.after(delay, std::move(call));
}

void TestTable::sendBytes(u16 chair, u16 sub, ByteView data) {
    sent.at(chair).push_back({sub, {data.begin(), data.end()}});
}

void TestTable::finishHand(const protocol::PerSeat<i32>& scores, const servers::GameMessage& announcement) {
    // Calls still waiting from this hand must not fire into the next.
    timers.cancelAll();
    finishedHands.push_back(scores);
    for (u16 chair = 0; chair < limits().chairs; ++chair) {
        // Scores of 5, then -2, leave a total of 3.
        m_totals[chair] += scores[chair];
        sendBytes(chair, announcement.sub, announcement.data);
    }
}

} // namespace test
