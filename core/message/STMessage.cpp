/*
 * Builds a message box request and restores it from its raw bytes.
 */
#include "core/message/STMessage.h"

#include "QDCore/QDText.h"

#include <algorithm>
#include <cstring>

static_assert(std::is_trivially_copyable_v<STMessage>);

STMessage STMessage::make(MBStyle style, std::string_view text, ccMBCallBack callback) {
    STMessage message{style, callback};
    // At most 255 bytes are copied, so the array's last zero stays as the terminator.
    std::ranges::copy(QDText::cut(text, message.text.size() - 1), message.text.begin());
    return message;
}

std::optional<STMessage> STMessage::fromBytes(ByteView bytes) {
    STMessage message;
    if (bytes.size() != sizeof message) {
        return std::nullopt;
    }
    std::memcpy(&message, bytes.data(), sizeof message);
    message.text.back() = '\0';
    return message;
}
