#include "QDCore/QDTools.h"

#include "QDCore/QDLog.h"
#include "QDCore/QDText.h"

#include <fmt/args.h>
#include <fmt/printf.h>
#include <iconv.h>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <regex.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace QDTools {
namespace {

constexpr char32_t kLastSingleUnit = 0xFFFF;
constexpr char32_t kLastCharacter = 0x10FFFF;

std::u16string_view untilTerminator(std::u16string_view text) {
    return text.substr(0, text.find(u'\0'));
}

std::string convert(const char* from, const char* to, std::string_view text) {
    std::string converted((text.size() + 1) * 2, '\0');
    return code_convert(from, to, text, converted) == 0 ? converted.c_str() : "";
}

bool allDigits(auto text) {
    return !text.empty() && std::ranges::all_of(text, [](auto unit) { return unit >= '0' && unit <= '9'; });
}

/// `pattern` with "%d" for every integer conversion, which then prints the argument at its own width.
std::string withPlainIntegers(std::string_view pattern) {
    std::string plain(pattern);
    for (auto at = plain.find('%'); at != std::string::npos; at = plain.find('%', at + 1)) {
        at = plain.find_first_not_of("0123456789.-+ #$", at + 1);
        const auto conversion = plain.find_first_not_of("hljzt", at);
        if (conversion == std::string::npos) {
            break;
        }
        if (plain[conversion] == 'd' || plain[conversion] == 'u') {
            plain.replace(at, conversion + 1 - at, 1, 'd');
        }
    }
    return plain;
}

} // namespace

int wstrlen(const char16_t* text) {
    return text ? static_cast<int>(std::char_traits<char16_t>::length(text)) : 0;
}

char16_t* wStrcpy(char16_t* destination, const char16_t* source, int count) {
    if (!destination || !source) {
        return nullptr;
    }
    if (count > 0) {
        const int length = std::min(count - 1, wstrlen(source));
        std::char_traits<char16_t>::move(destination, source, length);
        destination[length] = 0;
    }
    return destination;
}

std::string UnicodeToUTF8(std::u16string_view text) {
    text = untilTerminator(text);
    return QDText::encode(std::u32string(text.begin(), text.end()));
}

std::u16string UTF8ToUnicode(std::string_view text) {
    std::u32string characters = QDText::decode(text);
    std::erase_if(characters, [](char32_t character) { return character > kLastSingleUnit; });
    return {characters.begin(), characters.end()};
}

std::string WStrToUTF8(std::wstring_view text) {
    std::u32string characters;
    for (const char32_t character : text) {
        if (character <= kLastSingleUnit) {
            characters += character;
        } else if (character > kLastCharacter) {
            characters += U'?';
        }
    }
    return QDText::encode(characters);
}

std::string CNExcerpt(std::u16string_view text, std::size_t limit) {
    const std::string whole = UnicodeToUTF8(text);
    std::string excerpt(QDText::cut(whole, limit));
    std::erase(excerpt, ' ');
    return whole.size() > limit ? excerpt + "..." : excerpt;
}

std::string GBKToUTF8(std::string_view text) {
    return convert("gb2312", "utf-8", text);
}

std::string UTF8ToGBK(std::string_view text) {
    return convert("utf-8", "gb2312", text);
}

bool IsPhoneNumber(std::string_view text) {
    regex_t expression;
    if (regcomp(&expression, "1[3|5|4|8|][0-9]{9}", REG_EXTENDED | REG_NOSUB) != 0) {
        return false;
    }
    const bool found = regexec(&expression, std::string(text).c_str(), 0, nullptr, 0) == 0;
    regfree(&expression);
    return found;
}

bool isdigit(std::string_view text) {
    return allDigits(text);
}

bool isdigitW(std::wstring_view text) {
    return allDigits(text);
}

std::string cvtIntToStr(int value) {
    return std::to_string(value);
}

std::string cvtScoreToStr(i64 score) {
    return std::to_string(score);
}

std::string cvtAddressToStr(u32 address) {
    return fmt::format("{}", fmt::join(std::bit_cast<std::array<u8, 4>>(address), "."));
}

void seedRandom(i64 seed) {
    srand48(seed);
}

double random(double low, double high) {
    return low + (high - low) * static_cast<double>(lrand48()) * 0x1p-31;
}

std::size_t CompressData(ByteView source, std::span<u8> destination) {
    uLongf length = destination.size();
    return compress(destination.data(), &length, source.data(), source.size()) == Z_OK ? length : 0;
}

std::size_t UnCompressData(ByteView source, std::span<u8> destination) {
    uLongf length = destination.size();
    return uncompress(destination.data(), &length, source.data(), source.size()) == Z_OK ? length : 0;
}

std::string md5Hex(std::string_view text) {
    std::array<u8, MD5_DIGEST_LENGTH> digest{};
    EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    std::string hex;
    for (const u8 byte : digest) {
        hex += fmt::format("{:02x}", byte);
    }
    return hex;
}

std::string detail::format(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    fmt::dynamic_format_arg_store<fmt::printf_context> store;
    for (const FormatArgument& argument : arguments) {
        std::visit([&store](auto value) { store.push_back(value); }, argument);
    }
    try {
        return fmt::vsprintf(withPlainIntegers(pattern), fmt::printf_args(store));
    } catch (const std::exception& error) {
        QDLog::error("cannot fill in \"{}\": {}", pattern, error.what());
        return std::string(pattern);
    }
}

} // namespace QDTools

int code_convert(const char* from, const char* to, std::string_view in, std::span<char> out) {
    std::ranges::fill(out, '\0');
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return -1;
    }
    char* source = const_cast<char*>(in.data()); // iconv only reads it
    char* destination = out.data();
    std::size_t sourceLeft = in.size();
    std::size_t room = out.size();
    const std::size_t result = iconv(converter, &source, &sourceLeft, &destination, &room);
    iconv_close(converter);
    return result == static_cast<std::size_t>(-1) ? -1 : 0;
}
