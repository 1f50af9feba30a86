#pragma once

#include <string>
#include <string_view>

/// UTF-8 by whole characters.
namespace QDText {

/// The longest start of `text` that has at most `maxBytes` bytes and splits no character.
std::string_view cut(std::string_view text, std::size_t maxBytes);

/// The characters of `text`; bytes that cannot be decoded are skipped.
std::u32string decode(std::string_view text);

std::string encode(std::u32string_view characters);

} // namespace QDText
