/*
 * Checks the frame format byte by byte and by round trips between two streams, then the
 * handshake's encoding. The fixture's sender packs and its receiver unpacks; both carry state from
 * frame to frame, so substituted frames have to be unpacked in the order they were packed. A frame
 * that breaks the rules puts the receiver into a broken state, in which it yields nothing until it
 * is restarted.
 */
#include "QDCore/QDTools.h"
#include "core/net/codec/QDFrameStream.h"
#include "core/net/codec/QDHandshake.h"
#include "protocol/Wire.h"
#include "tests/support/Hex.h"
#include "tests/support/LogWatch.h"

#include <gmock/gmock.h>

using namespace QDFrame;
using test::hex;
using testing::ElementsAreArray;

namespace {

constexpr TCP_Command kCommand{200, 7};

// Counts 0 to 10 over and over, starting at 0 in each call: 13 bytes end in 10, 0, 1. The
// repetition makes long payloads compress well.
Bytes patterned(std::size_t size) {
    Bytes bytes(size);
    std::ranges::generate(bytes, [next = 0]() mutable { return static_cast<u8>(next++ % 11); });
    return bytes;
}

/// A frame that inflates to `plain`, whose bytes must add up to zero.
Bytes compressedFrame(const Bytes& plain) {
    // The check byte stays 0, which is why the plain bytes must add up to zero. The 200 bytes are
    // room for the compressed data; the frame is then cut to its real length, and the size field
    // can be filled in only after that.
    Bytes frame = hex("01 00 00 00 84 00*200");
    frame.resize(kCommandAt + QDTools::CompressData(plain, std::span(frame).subspan(kCommandAt)));
    store(frame, kSizeAt, static_cast<u16>(frame.size()));
    return frame;
}

struct Codec : testing::Test {
    // Returns a copy, so a test can hold several packed frames at once.
    Bytes pack(ByteView payload, u8 flags = kSubstituted) {
        const ByteView frame = sender.pack(kCommand, payload, 0, flags);
        return {frame.begin(), frame.end()};
    }

    // An empty result can mean an unfinished frame as well as a broken stream; isBroken() tells
    // them apart.
    std::vector<Bytes> unpack(ByteView bytes) {
        std::vector<Bytes> payloads;
        while (const auto message = receiver.unpack(bytes)) {
            payloads.emplace_back(message->payload.begin(), message->payload.end());
        }
        return payloads;
    }

    QDFrameStream sender;
    QDFrameStream receiver;
};

TEST_F(Codec, WritesTheHead) {
    EXPECT_THAT(sender.pack(QDKernel::kHeartbeat).first(5), ElementsAreArray(hex("01 15 09 00 01")));
    // Without flags the frame can be read directly: marker 01, check byte 30, size 10, flags 0,
    // command 200 and 7, payload 01. The check byte brings the sum to zero: c8 + 07 + 01 + 30 is
    // 0x100, whose low byte is 0.
    EXPECT_EQ(pack(hex("01"), 0), hex("01 30 0a 00 00 c8 00 07 00 01"));
}

TEST_F(Codec, EveryCombinationOfFlagsComesBack) {
    pack({}, 0); // only a connection's first frame carries the seed
    for (u8 flags = 0; flags <= (kSubstituted | kXored | kMayCompress); ++flags) {
        for (const std::size_t size : {0, 1, 2, 3, 4, 496, 497, int{kMaxPayload}}) {
            const Bytes payload = patterned(size);
            ASSERT_EQ(unpack(pack(payload, flags)), std::vector<Bytes>{payload})
                << int{flags} << ", " << size;
        }
    }
    EXPECT_TRUE(pack(patterned(kMaxPayload + 1)).empty());
}

TEST_F(Codec, CompressesOnlyAboveFiveHundredBytes) {
    // The 4 command bytes count towards the limit: 496 + 4 is 500 and stays plain, 505 bytes with
    // the rest of the head, while 497 + 4 is 501 and gets compressed.
    EXPECT_EQ(pack(patterned(496), kMayCompress).size(), 505);
    const Bytes frame = pack(patterned(497), kMayCompress);
    EXPECT_LT(frame.size(), 100);
    EXPECT_EQ(frame[kFlagsAt], 0x84);
}

TEST_F(Codec, AFirstXoredFrameCarriesItsSeedBehindTheCommand) {
    const Bytes frame = pack(hex("aa"), kXored);
    // 9 bytes of head, 4 of seed and 1 of payload. The size field counts the seed, and the second
    // frame does without it.
    ASSERT_EQ(frame.size(), 14);
    EXPECT_EQ(load<u16>(frame, kSizeAt), 14);
    // XORing the masked command with the seed gives the command back: 7 in the upper half, 200
    // (0xC8) in the lower.
    EXPECT_EQ(load<u32>(frame, kCommandAt) ^ load<u32>(frame, kHeadSize), 0x0007'00C8);
    EXPECT_EQ(pack(hex("aa"), kXored).size(), 10);
}

TEST_F(Codec, ReassemblesFramesHoweverTheyAreCut) {
    const std::vector payloads{patterned(20), Bytes(), patterned(3)};
    // The three frames take 29 + 9 + 12 = 50 bytes, so the cuts range from single bytes to the
    // whole stream at once. The rounds share both streams, whose state runs on.
    for (std::size_t piece = 1; piece <= 50; ++piece) {
        Bytes stream;
        for (const Bytes& payload : payloads) {
            std::ranges::copy(pack(payload), std::back_inserter(stream));
        }
        std::vector<Bytes> received;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            const ByteView read = ByteView(stream).subspan(at, std::min(piece, stream.size() - at));
            std::ranges::copy(unpack(read), std::back_inserter(received));
        }
        ASSERT_EQ(received, payloads) << piece;
    }
}

TEST_F(Codec, ASkippedFrameFailsTheNextCheck) {
    const Bytes skipped = pack(hex("01"));
    const Bytes next = pack(hex("01"));
    // Equal payloads pack differently, because the substitution moves on with the frames sent.
    EXPECT_NE(skipped, next);
    EXPECT_TRUE(unpack(next).empty());
    EXPECT_TRUE(receiver.isBroken());
    EXPECT_STREQ(receiver.fault(), "a frame that fails its check byte");
}

TEST_F(Codec, ABadFrameBreaksTheStreamUntilItRestarts) {
    // The smallest valid frame: a bare head of 9 zero-summed bytes after the marker rules are met,
    // with no payload.
    const Bytes good = hex("01 00 09 00 00 00*4");
    const std::map<std::string, Bytes> badFrames{
        {"marker", hex("02 00 09 00 00 00*4")},
        {"too short", hex("01 00 05 00 00 00*4")},
        {"too long", hex("01 00 0a 40 00 00*4")},
        {"check byte", hex("01 01 09 00 00 00*4")},
        {"inflates to less than a command", compressedFrame(Bytes(3))},
        {"inflates beyond the buffer", compressedFrame(Bytes(kBufferSize + 1))}};
    for (const auto& [name, frame] : badFrames) {
        // The order matters: the bad frame goes first, and the good one behind it must yield
        // nothing. The one that is too long claims 0x400a bytes but brings 9, so it has to be
        // refused by its head alone.
        EXPECT_TRUE(unpack(frame).empty() && unpack(good).empty() && receiver.isBroken()) << name;
        receiver.restart();
        EXPECT_EQ(unpack(good).size(), 1) << name;
    }
    // Inflating to exactly the buffer's size is still accepted. The payload is 4 bytes shorter, as
    // the command is taken off.
    EXPECT_EQ(unpack(compressedFrame(Bytes(kBufferSize))), std::vector<Bytes>{Bytes(kBufferSize - 4)});
}

TEST(Handshake, IsTwoNumbersAndTheDigestOfTheKeyBetweenThem) {
    const QDHandshake handshake = QDHandshake::sign(1000, 2000, "key");
    Bytes expected = hex("e8 03 00 00 d0 07 00 00");
    // The digest is appended as 32 text characters, not as 16 raw bytes.
    std::ranges::copy(std::string_view("7f7d9fdcc1d9d8bc67c61e6710d3197f"), std::back_inserter(expected));
    EXPECT_EQ(protocol::encode(handshake), expected);
    EXPECT_TRUE(handshake.isSignedWith("key"));
    EXPECT_FALSE(handshake.isSignedWith("other"));
}

} // namespace
