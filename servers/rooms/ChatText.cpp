/*
 * Walks the input up to its first zero unit or its end, copies whole characters and skips what
 * does not form one. The UTF-8 way moves on by the length that `characterLength` reports; the
 * UTF-16 way first joins bytes into units, then matches surrogate pairs.
 */
#include "servers/rooms/ChatText.h"

namespace servers {
namespace {

bool isContinuation(u8 byte) {
    return (byte & 0xC0) == 0x80;
}

/// The length of the well-formed UTF-8 character at the start of `text`, or 0.
std::size_t characterLength(ByteView text) {
    const u8 lead = text[0];
    if (lead < 0x80) {
        return 1;
    }
    // The second byte's range depends on the lead, so that no character is overlong, a surrogate or beyond
    // U+10FFFF.
    u8 low = 0x80;
    u8 high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    // The size is tested first, as the second byte may not be there. E0 80 80 fails here: the lead
    // raises `low` to A0, and 80 lies below it.
    if (text.size() < length || text[1] < low || text[1] > high) {
        return 0;
    }
    for (std::size_t index = 2; index < length; ++index) {
        if (!isContinuation(text[index])) {
            return 0;
        }
    }
    return length;
}

Bytes mendedUtf8(ByteView text) {
    Bytes mended;
    while (!text.empty() && text[0] != 0) {
        const std::size_t length = characterLength(text);
        mended.insert(mended.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
        // A length of 0 has copied nothing; the step of at least 1 then drops that one byte and
        // keeps the loop moving. Of E4 41, E4 is dropped and 41 kept.
        text = text.subspan(std::max<std::size_t>(length, 1));
    }
    mended.push_back(0);
    return mended;
}

Bytes mendedUtf16(ByteView text) {
    // Halving rounds down, so five bytes give two units.
    std::vector<char16_t> units(text.size() / 2);
    for (std::size_t index = 0; index < units.size(); ++index) {
        // The low byte comes first: 60 4F becomes 0x4F60.
        units[index] = static_cast<char16_t>(text[2 * index] | text[2 * index + 1] << 8);
    }
    const auto isLead = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    const auto isTrail = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    Bytes mended;
    const auto keep = [&](char16_t unit) {
        mended.push_back(static_cast<u8>(unit & 0xFF));
        mended.push_back(static_cast<u8>(unit >> 8));
    };
    for (std::size_t index = 0; index < units.size() && units[index] != 0; ++index) {
        const char16_t unit = units[index];
        if (isLead(unit) && index + 1 < units.size() && isTrail(units[index + 1])) {
            keep(unit);
            // The increment takes the trail along, so that the loop does not meet it again as a
            // lone one.
            keep(units[++index]);
        } else if (!isLead(unit) && !isTrail(unit)) {
            keep(unit);
        }
    }
    keep(0);
    return mended;
}

} // namespace

Bytes mendedChatText(ByteView payload, bool isWide) {
    return isWide ? mendedUtf16(payload) : mendedUtf8(payload);
}

} // namespace servers
