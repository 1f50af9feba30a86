/*
 * Describes the players' item once, in layoutOf, for both writing and reading, so the two
 * directions cannot drift apart. The chair count of the game's kind sets the length of each row.
 */
#include "protocol/Recording.h"

namespace protocol {
namespace {

constexpr std::size_t kShortAvatarUrlSize = 128;

auto layoutOf(tagInitUser& players, u16 kind, std::size_t urlSize) {
    return Adaptor{[&players, kind, urlSize](auto& io) {
        // One u32 for each chair: 12 bytes at a table of three.
        const std::size_t unusedRow = sizeof(u32) * io.limits().chairs;
        io(skip(unusedRow), perSeat(players.scores),
           perSeat(players.nicknames, [](auto& name) { return fixedText(name, kNicknameUnits); }),
           perSeat(players.userIds), skip(kind == kKindLandlord ? unusedRow : 0),
           perSeat(players.avatarUrls, [urlSize](auto& url) { return fixedText(url, urlSize); }));
    }};
}

} // namespace

Bytes encodeInitUser(tagInitUser players, u16 kind) {
    return encode(layoutOf(players, kind, kAvatarUrlSize), {chairCountOf(kind)});
}

std::optional<tagInitUser> decodeInitUser(ByteView bytes, u16 kind) {
    // Nothing in the item tells its address length, so each is tried on fresh players, and only
    // one that uses up the bytes exactly is accepted.
    for (const std::size_t urlSize : {kAvatarUrlSize, kShortAvatarUrlSize}) {
        tagInitUser players;
        Reader reader(bytes, {chairCountOf(kind)});
        reader(layoutOf(players, kind, urlSize));
        if (reader.ok() && reader.remaining() == 0) {
            return players;
        }
    }
    return std::nullopt;
}

} // namespace protocol
