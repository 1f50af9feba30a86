/*
 * Reads texts from fields up to the first zero, or to the field's end if there is none, and
 * measures how much of a text fits when writing.
 */
#include "protocol/Fields.h"

#include "QDCore/QDText.h"

namespace protocol::detail {

void readText(ByteView field, std::string& text) {
    text.assign(field.begin(), std::ranges::find(field, 0));
}

void readText(ByteView field, std::u16string& text) {
    text.clear();
    for (std::size_t at = 0; at + 1 < field.size(); at += 2) {
        // The low byte comes first: 0x41, 0x4E give 0x4E41. An odd last byte is ignored.
        const auto unit = static_cast<char16_t>(field[at] | field[at + 1] << 8);
        if (unit == 0) {
            break;
        }
        text += unit;
    }
}

std::size_t fittingLength(std::string_view text, std::size_t units) {
    return QDText::cut(text, units).size();
}

std::size_t fittingLength(std::u16string_view text, std::size_t units) {
    return std::min(text.size(), units);
}

} // namespace protocol::detail
