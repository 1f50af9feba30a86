#pragma once

#include <cstdint>
#include <span>
#include <vector>

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i16 = std::int16_t;
using i32 = std::int32_t;
using i64 = std::int64_t;

using Bytes = std::vector<u8>;
using ByteView = std::span<const u8>;

/// A length of time.
using Seconds = double;

/// The bytes that a handler is given as a pointer and a size.
inline ByteView viewBytes(const void* data, std::size_t size) {
    return {static_cast<const u8*>(data), size};
}
