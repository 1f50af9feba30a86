#pragma once

#include "protocol/Wire.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

/// Adaptors that say, inside a message's `fields`, how a member travels and which values it may have.
namespace protocol {

/// A field defined by a function of the reader or writer. Every adaptor is one of these.
template <typename Transfer>
struct Adaptor {
    Transfer transfer;
    void fields(auto& io) const { transfer(io); }
};

// Spelt out for the compilers that do not yet deduce an aggregate's arguments from its members.
template <typename Transfer>
Adaptor(Transfer) -> Adaptor<Transfer>;

/// Bytes that nobody reads; written as zeros.
inline auto skip(std::size_t size) {
    return Adaptor{[size](auto& io) { io.skip(size); }};
}

/// A number for which `isLegal` must hold.
auto checked(auto& value, auto isLegal) {
    return Adaptor{[&value, isLegal](auto& io) {
        io(value);
        io.require(isLegal(value));
    }};
}

/// A count from 0 to `most`.
auto atMost(auto& value, std::size_t most) {
    return checked(value, [most](auto count) {
        return std::cmp_greater_equal(count, 0) && std::cmp_less_equal(count, most);
    });
}

/// A chair of this table.
inline constexpr auto asChair = [](auto& chair) {
    return Adaptor{[&chair](auto& io) {
        io(chair);
        io.require(chair < io.limits().chairs);
    }};
};

/// A chair of this table, or kNoChair.
inline constexpr auto asChairOrNone = [](u16& chair) {
    return Adaptor{[&chair](auto& io) {
        io(chair);
        io.require(chair < io.limits().chairs || chair == kNoChair);
    }};
};

inline constexpr auto asItIs = [](auto& value) -> auto& { return value; };

/// Every element of an array through an adaptor: `each(winners, asChairOrNone)`.
auto each(auto& values, auto adapt) {
    return Adaptor{[&values, adapt](auto& io) {
        for (auto& value : values) {
            io(adapt(value));
        }
    }};
}

/// One element for each chair of this table; the array may have room for more.
template <typename Adapt = decltype(asItIs)>
auto perSeat(auto& values, Adapt adapt = asItIs) {
    return Adaptor{[&values, adapt](auto& io) {
        const std::size_t seats = std::min<std::size_t>(values.size(), io.limits().chairs);
        for (std::size_t chair = 0; chair < seats; ++chair) {
            io(adapt(values[chair]));
        }
    }};
}

/// As many elements as the rest of the message holds.
template <typename Element>
auto listToEnd(std::vector<Element>& elements) {
    return Adaptor{[&elements]<typename Io>(Io& io) {
        if constexpr (Io::kReading) {
            while (io.remaining() > 0) {
                io(elements.emplace_back());
            }
        } else {
            io(each(elements, asItIs));
        }
    }};
}

namespace detail {

void readText(ByteView field, std::string& text);
void readText(ByteView field, std::u16string& text);

/// The length of the longest start of `text` that has at most `units` units and splits no character.
std::size_t fittingLength(std::string_view text, std::size_t units);
std::size_t fittingLength(std::u16string_view text, std::size_t units);

} // namespace detail

/// A zero-terminated text, 8-bit or UTF-16, in a field of `units` units. The last unit is always the
/// terminator.
template <typename Unit>
auto fixedText(std::basic_string<Unit>& text, std::size_t units) {
    return Adaptor{[&text, units]<typename Io>(Io& io) {
        std::size_t length = units - 1;
        if constexpr (Io::kReading) {
            detail::readText(io.take(length * sizeof(Unit)), text);
        } else {
            length = detail::fittingLength(text, length);
            io.raw(text.data(), length * sizeof(Unit));
        }
        io.skip((units - length) * sizeof(Unit));
    }};
}

/// A text, 8-bit or UTF-16, in a field of `units` units, padded with zeros: one that fills the field has no
/// terminator.
template <typename Unit>
auto paddedText(std::basic_string<Unit>& text, std::size_t units) {
    return Adaptor{[&text, units]<typename Io>(Io& io) {
        if constexpr (Io::kReading) {
            detail::readText(io.take(units * sizeof(Unit)), text);
        } else {
            const std::size_t length = detail::fittingLength(text, units);
            io.raw(text.data(), length * sizeof(Unit));
            io.skip((units - length) * sizeof(Unit));
        }
    }};
}

/// An 8-bit text without a terminator, whose `length` is an earlier field.
inline auto countedText(std::string& text, const u32& length) {
    return Adaptor{[&text, &length]<typename Io>(Io& io) {
        if constexpr (Io::kReading) {
            const ByteView bytes = io.take(length);
            text.assign(bytes.begin(), bytes.end());
        } else {
            io.raw(text.data(), length);
        }
    }};
}

/// A text, 8-bit or UTF-16, that fills the rest of the message. It ends at its terminator or with the
/// message.
template <typename Unit>
auto textToEnd(std::basic_string<Unit>& text) {
    return Adaptor{[&text]<typename Io>(Io& io) {
        if constexpr (Io::kReading) {
            detail::readText(io.take(io.remaining()), text);
        } else {
            io.raw(text.c_str(), (text.size() + 1) * sizeof(Unit));
        }
    }};
}

} // namespace protocol
