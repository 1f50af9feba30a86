#include "core/net/codec/QDFrameStream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

constexpr std::size_t kFrameSize = 1024;

Bytes randomBytes(std::size_t count) {
    std::mt19937 random;
    Bytes bytes(count);
    std::ranges::generate(bytes, [&] { return static_cast<u8>(random()); });
    return bytes;
}

/// From the sender's payload to the receiver's, the copies into and out of the frame included.
void roundTrip(benchmark::State& state) {
    const Bytes payload = randomBytes(kFrameSize - QDFrame::kHeadSize);
    QDFrameStream sender;
    QDFrameStream receiver;
    std::optional<QDFrameStream::Message> message;
    for (auto _ : state) {
        ByteView frame = sender.pack({200, 100}, payload);
        message = receiver.unpack(frame);
        benchmark::DoNotOptimize(message);
    }
    if (!message || !std::ranges::equal(message->payload, payload)) {
        state.SkipWithError("the payload did not arrive");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<i64>(kFrameSize));
}

/// The yardstick: the codec's two look-ups and two sums for each encoded byte, in place, and nothing else.
void bare(benchmark::State& state) {
    constexpr u8 kStep = 7;
    std::array<u8, 256> forward{};
    std::array<u8, 256> backward{};
    std::iota(forward.begin(), forward.end(), u8{0});
    std::ranges::shuffle(forward, std::mt19937());
    for (std::size_t plain = 0; plain < forward.size(); ++plain) {
        backward[forward[plain]] = static_cast<u8>(plain);
    }

    Bytes bytes = randomBytes(kFrameSize - QDFrame::kCommandAt);
    u8 sendOffset = 0;
    u8 receiveOffset = 0;
    for (auto _ : state) {
        u8 sent = 0;
        for (u8& byte : bytes) {
            sent += byte;
            byte = forward[static_cast<u8>(byte + sendOffset)];
            sendOffset += kStep;
        }
        benchmark::ClobberMemory();
        u8 received = 0;
        for (u8& byte : bytes) {
            byte = backward[byte] - receiveOffset;
            received += byte;
            receiveOffset += kStep;
        }
        benchmark::DoNotOptimize(sent == received);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<i64>(kFrameSize));
}

BENCHMARK(roundTrip)->Name("Codec/RoundTrip");
BENCHMARK(bare)->Name("Codec/Bare");

} // namespace
