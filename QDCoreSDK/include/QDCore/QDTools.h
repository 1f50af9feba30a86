#pragma once

#include "QDCore/QDTypes.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

/// Text, number and compression tools. UTF-16 is taken unit by unit, as the servers take it: surrogate pairs
/// are neither combined nor produced.
namespace QDTools {

/// The units before the terminator; 0 for null.
int wstrlen(const char16_t* text);

/// Copies at most `count` - 1 units and a terminator. The ranges may overlap. Null when either is null.
char16_t* wStrcpy(char16_t* destination, const char16_t* source, int count);

/// Stops at the first zero unit.
std::string UnicodeToUTF8(std::u16string_view text);

/// Skips what cannot be decoded and what does not fit in one unit.
std::u16string UTF8ToUnicode(std::string_view text);

/// Drops characters above U+FFFF; a value that is no character becomes "?".
std::string WStrToUTF8(std::wstring_view text);

/// As much of `text` as fits in `limit` bytes of UTF-8, and "..." when that is not all. Spaces count but are
/// left out.
std::string CNExcerpt(std::u16string_view text, std::size_t limit);

/// Empty when the text cannot be converted.
std::string GBKToUTF8(std::string_view text);
std::string UTF8ToGBK(std::string_view text);

/// Whether a mobile number stands anywhere in `text`.
bool IsPhoneNumber(std::string_view text);

/// Whether `text` is one or more decimal digits.
bool isdigit(std::string_view text);
bool isdigitW(std::wstring_view text);

std::string cvtIntToStr(int value);
std::string cvtScoreToStr(i64 score);

/// An IPv4 address in dotted form; its lowest byte is its first.
std::string cvtAddressToStr(u32 address);

void seedRandom(i64 seed);

/// Uniform in [low, high). Main thread only.
double random(double low, double high);

/// The length written to `destination`, or 0 on any error.
std::size_t CompressData(ByteView source, std::span<u8> destination);
std::size_t UnCompressData(ByteView source, std::span<u8> destination);

/// The MD5 digest as 32 lowercase hexadecimal characters.
std::string md5Hex(std::string_view text);

namespace detail {

using FormatArgument = std::variant<i64, double, std::string_view>;

template <typename T>
FormatArgument toFormatArgument(const T& value) {
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<i64>(value);
    } else {
        return value;
    }
}

std::string format(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

} // namespace detail

/// Fills a printf-style pattern that comes from outside the code, such as a dictionary text. A number prints
/// as its value whatever width the pattern claims; a pattern that does not suit the arguments is logged and
/// returned as it is.
template <typename... Arguments>
std::string format(std::string_view pattern, const Arguments&... arguments) {
    return detail::format(pattern, {detail::toFormatArgument(arguments)...});
}

} // namespace QDTools

/// Converts `in` between two character sets into the zeroed `out`: 0 on success, -1 on failure.
int code_convert(const char* from, const char* to, std::string_view in, std::span<char> out);
