#pragma once

#include "QDCore/QDTypes.h"

#include <array>
#include <bit>
#include <optional>
#include <type_traits>

/// Messages are plain structs that list their fields once, in wire order, for both directions:
///
///     struct CMD_S_Score {
///         u16 chair = 0;
///         i32 score = 0;
///         void fields(auto& io) { io(asChair(chair), skip(2), score); }
///     };
///
/// A field is a number, a bool, an enum, a std::array of fields, another such struct, or one of the
/// adaptors of Fields.h. Everything is packed and little-endian.
namespace protocol {

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

inline constexpr u16 kNoChair = 0xFFFF;
inline constexpr u16 kNoTable = 0xFFFF;
inline constexpr u16 kMaxChairs = 100;

/// What the table allows. It decides which values are legal and how long the per-seat arrays are.
struct Limits {
    u16 chairs = kMaxChairs;
    u16 kind = 0;            ///< The game, where several lay one message out differently.
    u16 receiver = kNoChair; ///< The reader's own chair, where a message's size does not say what is its own.
};

namespace detail {

template <typename T>
inline constexpr bool kIsArray = false;
template <typename T, std::size_t N>
inline constexpr bool kIsArray<std::array<T, N>> = true;

/// Takes a field apart into numbers, which `Io::raw` moves.
template <typename Io>
class FieldWalker {
public:
    explicit FieldWalker(const Limits& limits) : m_limits(limits) {}

    template <typename... Fields>
    void operator()(Fields&&... fields) {
        (walk(fields), ...);
    }

    const Limits& limits() const { return m_limits; }

private:
    template <typename Field>
    void walk(Field& field) {
        auto& io = static_cast<Io&>(*this);
        if constexpr (std::is_same_v<Field, bool>) {
            u8 byte = field;
            io.raw(&byte, 1);
            if constexpr (Io::kReading) {
                field = byte != 0;
            }
        } else if constexpr (std::is_arithmetic_v<Field> || std::is_enum_v<Field>) {
            io.raw(&field, sizeof field);
        } else if constexpr (kIsArray<Field>) {
            for (auto& element : field) {
                walk(element);
            }
        } else {
            field.fields(io);
        }
    }

    Limits m_limits;
};

} // namespace detail

/// Reads fields within the given bytes. A failure sticks and later fields read as zero, so one test at the
/// end is enough.
class Reader : public detail::FieldWalker<Reader> {
public:
    static constexpr bool kReading = true;

    explicit Reader(ByteView bytes, const Limits& limits = {}) : FieldWalker(limits), m_rest(bytes) {}

    void raw(void* value, std::size_t size);
    void skip(std::size_t size) { take(size); }

    /// The next `size` bytes; empty, and a failure, when fewer are left.
    ByteView take(std::size_t size);

    /// Refuses the message unless `condition` holds.
    void require(bool condition) { m_ok = m_ok && condition; }

    bool ok() const { return m_ok; }
    std::size_t remaining() const { return m_ok ? m_rest.size() : 0; }

private:
    ByteView m_rest;
    bool m_ok = true;
};

/// Appends fields. It judges nothing, so that tests can write what a reader must refuse.
class Writer : public detail::FieldWalker<Writer> {
public:
    static constexpr bool kReading = false;

    explicit Writer(const Limits& limits = {}) : FieldWalker(limits) {}

    void raw(const void* value, std::size_t size);
    void skip(std::size_t size) { m_bytes.insert(m_bytes.end(), size, u8{0}); }
    void require(bool) {}

    Bytes release() { return std::move(m_bytes); }

private:
    Bytes m_bytes;
};

/// The message at the start of `bytes`, whatever follows it; empty when it is cut short or holds an illegal
/// value.
template <typename Message>
std::optional<Message> decodeHead(ByteView bytes, const Limits& limits = {}) {
    Message message{};
    Reader reader(bytes, limits);
    reader(message);
    return reader.ok() ? std::optional(std::move(message)) : std::nullopt;
}

/// The message that fills `bytes` exactly; empty on a wrong size or an illegal value.
template <typename Message>
std::optional<Message> decode(ByteView bytes, const Limits& limits = {}) {
    Message message{};
    Reader reader(bytes, limits);
    reader(message);
    return reader.ok() && reader.remaining() == 0 ? std::optional(std::move(message)) : std::nullopt;
}

template <typename Message>
Bytes encode(Message message, const Limits& limits = {}) {
    Writer writer(limits);
    writer(message);
    return writer.release();
}

} // namespace protocol
