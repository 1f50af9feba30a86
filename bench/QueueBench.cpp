#include "core/message/Observation.h"
#include "core/message/QDMessageMGT.h"
#include "engine/Engine.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <mutex>

namespace {

/// Observes the game's messages, among the other registrations of a running client.
class Listener : public NotificationDelegate {
public:
    void onNotificationReceivedFromNetwork(TCP_Command, const void*, u16) override { ++m_heard; }
    i64 heard() const { return m_heard; }

private:
    i64 m_heard = 0;
    NetworkObservation m_frame{{100, 0}, this};
    NetworkObservation m_hall{{110, 100}, this};
    NetworkObservation m_game{{200, 0}, this};
    NetworkObservation m_invitation{{20000, 105}, this};
};

/// The messages are as long as a table's: mostly moves, now and then a deal, a result or a voice clip.
constexpr std::array<std::size_t, 16> kSizes{24, 5, 3, 5, 3, 4, 6, 3, 5, 3, 39, 47, 5, 3, 343, 5200};

void postDrain(benchmark::State& state) {
    const Bytes data(std::ranges::max(kSizes));

    // The queue schedules its drain with an engine, which reads and writes no file here.
    const engine::Engine engine({.resourceFolder = ".", .writableFolder = ".", .headless = true});
    QDMessageMGT& queue = *QDMessageMGT::GetInstance();
    Listener listener;
    i64 posted = 0;
    const auto postAndDrain = [&] {
        const std::size_t size = kSizes[static_cast<std::size_t>(posted++) % kSizes.size()];
        queue.postNetWorkMessage({200, 101}, ByteView(data).first(size));
        queue.runSchedule();
    };

    // The ring grows once, to hold the longest message.
    while (std::cmp_less(posted, kSizes.size())) {
        postAndDrain();
    }
    const test::AllocationCounter allocations;
    for (auto _ : state) {
        postAndDrain();
    }
    state.counters["allocations"] = static_cast<double>(allocations.count());
    if (listener.heard() != posted) {
        state.SkipWithError("a message was lost");
    }
}

/// Only the one observer that wants the message.
class Observer : public NotificationDelegate {
public:
    void onNotificationReceivedFromNetwork(TCP_Command, const void*, u16) override { ++m_heard; }
    i64 heard() const { return m_heard; }

private:
    i64 m_heard = 0;
};

/// The yardstick: the least that handing a message from the network's thread to the game's takes. Its address
/// and bytes are copied into a buffer under a lock, out of it under the lock again, and its observer is
/// called.
void bare(benchmark::State& state) {
    const Bytes data(std::ranges::max(kSizes));
    constexpr TCP_Command kCommand{200, 101};
    Bytes queued(sizeof kCommand + data.size());
    Bytes drained(queued.size());
    std::mutex mutex;
    Observer observer;
    NotificationDelegate* delegate = &observer;
    benchmark::DoNotOptimize(delegate);
    i64 posted = 0;
    for (auto _ : state) {
        const std::size_t size = kSizes[static_cast<std::size_t>(posted++) % kSizes.size()];
        {
            const std::lock_guard lock(mutex);
            std::memcpy(queued.data(), &kCommand, sizeof kCommand);
            std::memcpy(queued.data() + sizeof kCommand, data.data(), size);
        }
        TCP_Command command{};
        {
            const std::lock_guard lock(mutex);
            std::memcpy(drained.data(), queued.data(), sizeof kCommand + size);
        }
        std::memcpy(&command, drained.data(), sizeof command);
        delegate->onNotificationReceivedFromNetwork(command, drained.data() + sizeof command,
                                                    static_cast<u16>(size));
    }
    if (observer.heard() != posted) {
        state.SkipWithError("a message was lost");
    }
}

BENCHMARK(postDrain)->Name("Queue/PostDrain");
BENCHMARK(bare)->Name("Queue/Bare");

} // namespace
