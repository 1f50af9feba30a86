#pragma once

#include "protocol/landlord/Cards.h"

#include <string>
#include <string_view>

namespace test {

/// Landlord cards by their values, in the order written: "3456789TJQKA2", 'b' the small joker and 'B' the
/// big one. Spaces are ignored, and the cards of one value take the suits from the highest down.
inline DDZ::CardList cards(std::string_view values) {
    constexpr std::string_view kFaces = " A23456789TJQKbB";
    std::array<u8, kFaces.size()> used{};
    DDZ::CardList list;
    for (const char value : values) {
        if (const std::size_t face = kFaces.find(value); face != 0) {
            const int suit = face > DDZ::kFaceCount ? DDZ::kSuitCount : DDZ::kSuitCount - ++used.at(face);
            list.push_back(static_cast<DDZ::Card>(suit << 4 | face));
        }
    }
    return list;
}

/// The values of cards, as `cards` reads them.
inline std::string values(const DDZ::CardList& list) {
    std::string text;
    for (const DDZ::Card card : list) {
        text += "?A23456789TJQKbB"[DDZ::faceOf(card)];
    }
    return text;
}

} // namespace test
