/*
 * Feeds raw chat payloads, narrow and wide, to mendedChatText and compares the bytes that come
 * back, both written in hex.
 */
#include "servers/rooms/ChatText.h"

#include "tests/support/Hex.h"

#include <gmock/gmock.h>

namespace test {
namespace {

TEST(ChatText, LeavesOutWhatIsNotACharacterAndEndsAtTheTerminator) {
    // Each case holds the payload, whether its units are two bytes wide, and the bytes expected.
    // Wide units come low byte first, so 3dd8 00de is the surrogate pair D83D DE00, and their
    // terminator is two zero bytes.
    const std::vector<std::tuple<std::string, bool, std::string>> cases{
        {"41 e5a5bd f09f9880 00 42", false, "41 e5a5bd f09f9880 00"},
        {"", false, "00"},
        {"41", false, "41 00"},
        {"c0af 41 e08080 eda080 f4908080 f8888080 80 42", false, "41 42 00"}, // overlong, surrogate, too high
        {"e5a5 41 f09f98", false, "41 00"},                                   // cut short
        {"f08fbfbf 41 f5808080 42 f0908080", false, "41 42 f0908080 00"}, // overlong, too high, the lowest
        {"4100 3d59 3dd8 00de 4200 0000 4300", true, "4100 3d59 3dd8 00de 4200 0000"},
        {"00d8 4100 00dc 4200 3d", true, "4100 4200 0000"}, // unpaired halves, an odd byte
    };
    for (const auto& [payload, isWide, relayed] : cases) {
        EXPECT_EQ(servers::mendedChatText(hex(payload), isWide), hex(relayed)) << payload;
    }
}

} // namespace
} // namespace test
