#include "core/message/QDDataQueue.h"
#include "tests/support/Seeds.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace {

/// Keeps a plain list beside the queue and compares every item that leaves.
struct DataQueue : testing::Test {
    void insert(std::size_t itemSize) {
        ++serial;
        const Bytes payload(itemSize - sizeof(tagDataHead), static_cast<u8>(serial));
        ASSERT_TRUE(queue.InsertData(serial, payload));
        expected.emplace_back(serial, payload);
    }

    void distil() {
        tagDataHead head;
        Bytes out(256);
        ASSERT_TRUE(queue.DistillData(head, out));
        out.resize(head.size);
        ASSERT_EQ(std::pair(head.kind, out), expected.front());
        expected.pop_front();
    }

    void drain() {
        while (!expected.empty() && !HasFailure()) {
            distil();
        }
        EXPECT_EQ(queue.GetBurthenInfo().dataSize, 0);
    }

    QDDataQueue queue;
    std::deque<std::pair<u16, Bytes>> expected;
    u16 serial = 0;
};

TEST_F(DataQueue, AWriterThatWrapsOntoTheOldEndKeepsTheOrder) {
    for (int count = 0; count < 9; ++count) {
        insert(12);
    }
    drain();
    insert(108);
    insert(12);
    EXPECT_EQ(queue.GetBurthenInfo().bufferSize, 120);
    drain();
    insert(12);
    drain();
}

TEST_F(DataQueue, WrapsRatherThanGrowsWhileTheReaderKeepsUp) {
    insert(12);
    for (int count = 0; count < 100; ++count) {
        insert(12 + count % 3 * 8);
        distil();
    }
    EXPECT_EQ(queue.GetBurthenInfo().bufferSize, 120);
}

TEST_F(DataQueue, ItemsLeaveOnceAndInOrderUnderAnyTraffic) {
    for (const u32 seed : test::seeds(100)) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        queue.RemoveData(true);
        insert(4);
        for (int step = 0; step < 400 && !HasFailure(); ++step) {
            expected.empty() || random() % 2 == 0 ? insert(4 + random() % 6 * 4) : distil();
        }
        drain();
    }
}

TEST_F(DataQueue, AnItemTooLargeForTheReaderIsDroppedWhole) {
    queue.InsertData(7, Bytes(9));
    insert(12);
    tagDataHead head;
    Bytes out(8);
    EXPECT_TRUE(queue.DistillData(head, out));
    EXPECT_EQ(head.size, 0);
    drain();
    EXPECT_FALSE(queue.DistillData(head, out));
}

} // namespace
