#include "QDCore/QDTools.h"
#include "tests/support/LogWatch.h"

#include <gtest/gtest.h>

using namespace QDTools;
using namespace std::string_view_literals;

TEST(Tools, ConvertsBetweenUtf16AndUtf8) {
    EXPECT_EQ(UnicodeToUTF8(u"A\u00E9\u4E2D\0behind"sv), "A\xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(UnicodeToUTF8(u"\U0001F600"), "\xED\xA0\xBD\xED\xB8\x80") << "surrogates go one by one";
    EXPECT_EQ(UTF8ToUnicode("é中\0a"sv), u"é中\0a"sv);
    EXPECT_EQ(WStrToUTF8(L"a\U0001F600中\x110000"), "a中?");
}

TEST(Tools, SkipsWhatCannotBeDecoded) {
    for (const auto text : {"a\x80z"sv, "a\U0001F600z"sv, "a\xE4z"sv, "az中"sv.substr(0, 4)}) {
        EXPECT_EQ(UTF8ToUnicode(text), u"az") << text;
    }
}

TEST(Tools, CopiesWithinTheCount) {
    std::u16string text = u"abcdef";
    EXPECT_EQ(wStrcpy(&text[1], text.c_str(), 4), &text[1]);
    EXPECT_EQ(text, u"aabc\0f"sv);
    wStrcpy(text.data(), u"xyz", 0);
    EXPECT_EQ(wstrlen(text.c_str()), 4);
    wStrcpy(text.data(), u"xyz", 1);
    EXPECT_EQ(wstrlen(text.c_str()), 0);
    EXPECT_EQ(wStrcpy(text.data(), nullptr, 4), nullptr);
}

TEST(Tools, ExcerptCountsSpacesAndSplitsNoCharacter) {
    EXPECT_EQ(CNExcerpt(u"ab cd", 4), "abc...");
    EXPECT_EQ(CNExcerpt(u"ab cd", 5), "abcd");
    EXPECT_EQ(CNExcerpt(u"麻将", 5), "麻...");
}

TEST(Tools, ConvertsGb2312) {
    EXPECT_EQ(UTF8ToGBK("中a"), "\xD6\xD0\x61");
    EXPECT_EQ(GBKToUTF8("\xD6\xD0\x61"), "中a");
    EXPECT_EQ(GBKToUTF8("a\xD6"), "");
}

TEST(Tools, RecognisesDigitsAndPhoneNumbers) {
    EXPECT_TRUE(IsPhoneNumber("tel 13812345678."));
    EXPECT_FALSE(IsPhoneNumber("12812345678"));
    EXPECT_TRUE(QDTools::isdigit("0123456789"));
    EXPECT_FALSE(QDTools::isdigit(""));
    EXPECT_FALSE(isdigitW(L"1\u0131")) << "only its low byte is a digit";
}

TEST(Tools, FormatPrintsNumbersByTheirOwnType) {
    EXPECT_EQ(format("%d %ld %lu", u32{4'000'000'000}, i64{-5'000'000'000}, -1), "4000000000 -5000000000 -1");
    EXPECT_EQ(format("%s第%02d局 100%%u %.1f", std::string("玩家"), u8{3}, 0.25f + 1.05f),
              "玩家第03局 100%u 1.3");
}

TEST(Tools, FormatReturnsAnUnsuitablePatternAsItIs) {
    const test::ExpectedLog complaint("cannot fill in");
    for (const char* pattern : {"%s and %s", "%d", "%n", "50%"}) {
        EXPECT_EQ(format(pattern, "text"), pattern);
    }
}
