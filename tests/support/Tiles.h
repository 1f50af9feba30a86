#pragma once

#include "protocol/mahjong/Tiles.h"

#include <string_view>

namespace test {

/// Mahjong tiles written by hand: `tiles("123w 55t 9b")` is three wan, two tiao and one tong (bing).
inline Bytes tiles(std::string_view text) {
    using namespace protocol::mahjong;
    Bytes result;
    std::size_t suited = 0;
    for (const char letter : text) {
        if (const auto suit = std::string_view("wtb").find(letter); suit != std::string_view::npos) {
            for (; suited < result.size(); ++suited) {
                result[suited] = tileOf(static_cast<Suit>(suit), result[suited]);
            }
        } else if (letter != ' ') {
            result.push_back(static_cast<u8>(letter - '0'));
        }
    }
    return result;
}

inline protocol::mahjong::Tile tile(std::string_view text) {
    return tiles(text).at(0);
}

} // namespace test
