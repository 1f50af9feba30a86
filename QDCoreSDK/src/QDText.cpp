#include "QDCore/QDText.h"

#include <algorithm>
#include <bit>

namespace QDText {
namespace {

bool isContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::string_view cut(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    while (maxBytes > 0 && isContinuation(text[maxBytes])) {
        --maxBytes;
    }
    return text.substr(0, maxBytes);
}

std::u32string decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        text.remove_prefix(1);
        if (lead < 0x80) {
            characters += lead;
            continue;
        }
        const auto tailLength = static_cast<std::size_t>(std::countl_one(lead)) - 1;
        const std::string_view tail = text.substr(0, tailLength);
        if (tailLength < 1 || tailLength > 3 || tail.size() < tailLength ||
            !std::ranges::all_of(tail, isContinuation)) {
            continue;
        }
        char32_t character = lead & (0x3F >> tailLength);
        for (const char byte : tail) {
            character = character << 6 | (byte & 0x3F);
        }
        characters += character;
        text.remove_prefix(tailLength);
    }
    return characters;
}

std::string encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        if (character < 0x80) {
            text += static_cast<char>(character);
            continue;
        }
        int tailLength = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
        text += static_cast<char>(0xFF80 >> tailLength | character >> 6 * tailLength);
        while (tailLength-- > 0) {
            text += static_cast<char>(0x80 | (character >> 6 * tailLength & 0x3F));
        }
    }
    return text;
}

} // namespace QDText
