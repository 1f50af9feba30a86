#pragma once

#include "QDCore/QDTypes.h"

#include <cstring>

/// The frame in which every message travels:
///
///     marker, check byte, u16 size, flags | u16 main, u16 sub, payload
///
/// The part before the bar is plain and the part behind it is encoded.
namespace QDFrame {

inline constexpr u8 kMarker = 1;

inline constexpr std::size_t kMarkerAt = 0;
inline constexpr std::size_t kCheckAt = 1;
inline constexpr std::size_t kSizeAt = 2;
inline constexpr std::size_t kFlagsAt = 4;
inline constexpr std::size_t kCommandAt = 5;
inline constexpr std::size_t kHeadSize = 9;

inline constexpr u8 kSubstituted = 0x01;
inline constexpr u8 kXored = 0x02;
inline constexpr u8 kMayCompress = 0x04;
inline constexpr u8 kCompressed = 0x80;

inline constexpr std::size_t kBufferSize = 16384;

/// The encoded part is padded to whole 32-bit words while it is worked on; the padding does not travel.
inline constexpr std::size_t kMaxPadding = 3;

/// The largest payload that is sent, and the largest frame that is accepted.
inline constexpr std::size_t kMaxPayload = kBufferSize - kHeadSize - kMaxPadding;
inline constexpr std::size_t kMaxSize = kBufferSize + kHeadSize;

template <typename T>
T load(ByteView frame, std::size_t offset) {
    T value;
    std::memcpy(&value, frame.subspan(offset, sizeof value).data(), sizeof value);
    return value;
}

template <typename T>
void store(std::span<u8> frame, std::size_t offset, T value) {
    std::memcpy(frame.subspan(offset, sizeof value).data(), &value, sizeof value);
}

} // namespace QDFrame
