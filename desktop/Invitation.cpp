/*
 * Cuts the room number out of a link, or takes the text as it is, and accepts it only if it is
 * exactly six digits.
 */
#include "desktop/Invitation.h"

#include "QDCore/QDTools.h"

namespace desktop {

std::optional<std::string> invitedRoom(std::string_view roomOrLink) {
    constexpr std::string_view kKey = "?roomNum=";
    constexpr std::size_t kDigits = 6;
    std::string_view room = roomOrLink;
    if (const std::size_t key = room.find(kKey); key != room.npos) {
        room.remove_prefix(key + kKey.size());
        // Without a '&' the rest of the link is taken: "?roomNum=123456&a=1" and "?roomNum=123456"
        // both give "123456".
        room = room.substr(0, room.find('&'));
    }
    return room.size() == kDigits && QDTools::isdigit(room) ? std::optional(std::string(room)) : std::nullopt;
}

} // namespace desktop
