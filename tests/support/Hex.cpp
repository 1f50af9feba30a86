/*
 * Turns words of hex digits, each with an optional repeat count, into bytes.
 */
#include "tests/support/Hex.h"

#include <sstream>
#include <string>

namespace test {

Bytes hex(std::string_view text) {
    Bytes bytes;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        const std::size_t star = word.find('*');
        const std::string digits = word.substr(0, star);
        for (int repeats = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1)); repeats > 0;
             --repeats) {
            // Digits go in pairs, so a word needs an even number of them: a last single digit
            // becomes a byte of its own.
            for (std::size_t at = 0; at < digits.size(); at += 2) {
                bytes.push_back(static_cast<u8>(std::stoi(digits.substr(at, 2), nullptr, 16)));
            }
        }
    }
    return bytes;
}

} // namespace test
