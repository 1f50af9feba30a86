/*
 * Encodes and decodes frames in place. Encoding sums and substitutes the plain bytes, xors them
 * word by word, puts the key seed into an xored first frame, may compress the result and fills in
 * the head last; decoding undoes the steps in reverse. The offsets and xor keys carry over to the
 * next frame, so each frame must pass through once and in order, starting from InitEncrypt. The
 * flags byte in the buffer decides which steps apply.
 */
#include "core/net/codec/QDEncryptData.h"

#include "QDCore/QDAssert.h"
#include "QDCore/QDLog.h"
#include "QDCore/QDTools.h"

#include <algorithm>
#include <numeric>

using namespace QDFrame;

namespace {

// Both ends of a connection share these.
constexpr u8 kOffsetStep = 7;
constexpr u32 kKeyMultiplier = 1664525;
constexpr u32 kKeyIncrement = 1013904223;
constexpr u32 kKeyMask = 0x6D2B79F5;
constexpr u32 kKeySeed = 0x464D4F52;

constexpr std::size_t kWord = sizeof(u32);
constexpr std::size_t kCompressAbove = 500;

using Table = std::array<u8, 256>;

constexpr u32 scramble(u32 value) {
    return value * kKeyMultiplier + kKeyIncrement;
}

/// A shuffle of all bytes, drawn from the seed.
constexpr Table kSendTable = [] {
    Table table{};
    std::iota(table.begin(), table.end(), u8{0});
    u32 state = kKeySeed;
    for (std::size_t last = table.size() - 1; last > 0; --last) {
        state = scramble(state);
        // Swapping keeps each byte value in the table exactly once, without which kReceiveTable
        // could not invert it.
        std::swap(table[last], table[(state >> 16) % (last + 1)]);
    }
    return table;
}();

constexpr Table kReceiveTable = [] {
    Table table{};
    for (std::size_t plain = 0; plain < table.size(); ++plain) {
        table[kSendTable[plain]] = static_cast<u8>(plain);
    }
    return table;
}();

// The next key depends on the last cipher word alone, so the receiver can derive it from what
// arrived.
u32 keyAfter(u32 cipher) {
    const u32 low = scramble(cipher & 0xFFFF) >> 16;
    const u32 high = scramble(cipher >> 16) >> 16;
    return (high << 16 | low) ^ kKeyMask;
}

// A frame of 12 bytes has 7 encoded ones and needs 1 of padding; a frame of 13 has 8 and needs
// none, which is what the outer modulo is for.
std::size_t paddingOf(std::size_t frameSize) {
    return (kWord - (frameSize - kCommandAt) % kWord) % kWord;
}

std::span<u8> encodedPart(std::span<u8> buffer, std::size_t frameSize) {
    return buffer.subspan(kCommandAt, frameSize - kCommandAt);
}

u8 sumOf(ByteView bytes) {
    return static_cast<u8>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

// The two substitutions return the sum of the plain bytes. They count in a local: for all the compiler knows,
// a store to a byte changes `runningOffset`.

u8 substitute(std::span<u8> bytes, u8& runningOffset) {
    u8 offset = runningOffset;
    u8 sum = 0;
    for (u8& byte : bytes) {
        sum += byte;
        byte = kSendTable[static_cast<u8>(byte + offset)];
        offset += kOffsetStep;
    }
    runningOffset = offset;
    return sum;
}

u8 unsubstitute(std::span<u8> bytes, u8& runningOffset) {
    u8 offset = runningOffset;
    u8 sum = 0;
    for (u8& byte : bytes) {
        // Wraps modulo 256 like the sender's addition: plain 250 at offset 14 used index 8, and 8
        // - 14 comes back as 250.
        byte = kReceiveTable[byte] - offset;
        sum += byte;
        offset += kOffsetStep;
    }
    runningOffset = offset;
    return sum;
}

void applyXor(std::span<u8> words, u32& key) {
    for (std::size_t at = 0; at < words.size(); at += kWord) {
        const u32 cipher = load<u32>(words, at) ^ key;
        store(words, at, cipher);
        key = keyAfter(cipher);
    }
}

void removeXor(std::span<u8> words, std::size_t padding, u32& key) {
    for (std::size_t at = 0; at < words.size(); at += kWord) {
        u32 cipher = load<u32>(words, at);
        if (at + kWord == words.size()) {
            // The padding did not travel. It was zeros, so its cipher is the key itself.
            const u32 travelled = ~u32{0} >> 8 * padding;
            cipher = (cipher & travelled) | (key & ~travelled);
        }
        store(words, at, cipher ^ key);
        key = keyAfter(cipher);
    }
}

} // namespace

// Setting `framesSent` back to zero is also what makes an xored first frame carry the seed again.
void QDEncryptData::InitEncrypt(i64 now) {
    m_traffic = {.lastSent = now, .lastReceived = now};
    m_sendOffset = m_receiveOffset = 0;
    m_sendKey = m_receiveKey = 0;
    m_fault = nullptr;
}

u16 QDEncryptData::EncryptBuffer(std::span<u8> buffer, u16 plainSize, i64 now) {
    std::size_t size = plainSize;
    QD_CHECK(size >= kHeadSize && size <= buffer.size(), 0);
    const u8 flags = buffer[kFlagsAt];
    const bool sendsSeed = (flags & kXored) && m_traffic.framesSent == 0;
    const std::size_t padding = paddingOf(size);
    // The larger of the two is enough, because the seed's shift overwrites the padding. A first
    // frame of 12 bytes needs 16, not 17.
    QD_CHECK(size + std::max(padding, sendsSeed ? kWord : 0) <= buffer.size(), 0);

    // removeXor takes the padding for zeros, so leftovers in the buffer would spoil the last
    // word's key.
    std::ranges::fill(buffer.subspan(size, padding), 0);
    const std::span<u8> encoded = encodedPart(buffer, size);
    const u8 sum = flags & kSubstituted ? substitute(encoded, m_sendOffset) : sumOf(encoded);
    if (sendsSeed) {
        // Both directions start from the seed, so xored frames from the other end can be decoded
        // only once this one has been encoded.
        m_sendKey = m_receiveKey = kKeySeed;
    }
    if (flags & kXored) {
        applyXor(encodedPart(buffer, size + padding), m_sendKey);
    }
    if (sendsSeed) {
        size += kWord;
        // Opens a gap of one word between the command and the payload. The seed goes in after the
        // sum and the xor, so neither covers it.
        std::shift_right(buffer.begin() + kHeadSize, buffer.begin() + size, kWord);
        store(buffer, kHeadSize, kKeySeed);
    }
    if ((flags & kMayCompress) && size - kCommandAt > kCompressAbove) {
        // If compression fails, the frame goes out as it is, without kCompressed.
        if (const auto compressedSize = recode(buffer, size, QDTools::CompressData)) {
            size = *compressedSize;
            buffer[kFlagsAt] |= kCompressed;
        }
    }

    buffer[kMarkerAt] = kMarker;
    // The negated sum makes the total wrap to zero: a sum of 0x2C gives 0xD4, together 0x100.
    buffer[kCheckAt] = static_cast<u8>(-sum);
    store(buffer, kSizeAt, static_cast<u16>(size));
    ++m_traffic.framesSent;
    m_traffic.lastSent = now;
    return static_cast<u16>(size);
}

u16 QDEncryptData::CrevasseBuffer(std::span<u8> buffer, u16 frameSize, i64 now) {
    std::size_t size = frameSize;
    QD_CHECK(size >= kHeadSize && size <= buffer.size(), kBadFrame);
    ++m_traffic.framesReceived;
    const u8 flags = buffer[kFlagsAt];
    if ((flags & kMayCompress) && (flags & kCompressed)) {
        // A failed inflate leaves the bytes as they came, and the later steps go on with them.
        size = recode(buffer, size, QDTools::UnCompressData).value_or(size);
    }
    // Inflating to 3 bytes, for example, gives a size of 8, which is less than the head.
    if (size < kHeadSize) {
        m_fault = "a compressed frame that holds no command";
        return kBadFrame;
    }
    if (flags & kXored) {
        const std::size_t padding = paddingOf(size);
        QD_CHECK(size + padding <= buffer.size(), kBadFrame);
        removeXor(encodedPart(buffer, size + padding), padding, m_receiveKey);
    }
    const std::span<u8> encoded = encodedPart(buffer, size);
    const u8 sum = flags & kSubstituted ? unsubstitute(encoded, m_receiveOffset) : sumOf(encoded);
    // The receive key and offset have already moved on here, so a frame that fails cannot be
    // decoded a second time.
    if (static_cast<u8>(sum + buffer[kCheckAt]) != 0) {
        m_fault = "a frame that fails its check byte";
        return kBadFrame;
    }
    // Reached by good frames alone: a damaged one neither counts as traffic nor answers a
    // heartbeat.
    m_traffic.lastReceived = now;
    m_traffic.heartbeatPending = false;
    return static_cast<u16>(size);
}

// Works through a second buffer, so the recoder does not overwrite its own source, and copies back
// only a result that fits. A length of 0 counts as failure.
std::optional<std::size_t> QDEncryptData::recode(std::span<u8> buffer, std::size_t size, Recoder recoder) {
    const std::size_t length = recoder(encodedPart(buffer, size), m_compressionBuffer);
    if (length == 0 || kCommandAt + length > buffer.size()) {
        return std::nullopt;
    }
    std::copy_n(m_compressionBuffer.begin(), length, buffer.begin() + kCommandAt);
    return kCommandAt + length;
}
