#include "QDCore/QDJson.h"

#include <gtest/gtest.h>

TEST(Json, AValueOfTheWrongTypeIsMissing) {
    const QDJson json = QDJson::parse(R"({"n": 300, "real": 1.5, "text": "7", "list": [true, {"k": "v"}]})");
    EXPECT_EQ(json["n"].asInt(), 300);
    EXPECT_EQ(json["n"].asNumber(), 300);
    EXPECT_EQ(json["list"].elements().at(1)["k"].asString(), "v");
    EXPECT_EQ(json.members().at(1).first, "real");

    EXPECT_FALSE(json["n"].asInt<u8>());
    EXPECT_FALSE(json["n"].asString());
    EXPECT_FALSE(json["real"].asInt());
    EXPECT_FALSE(json["text"].asNumber());
    EXPECT_FALSE(json["text"]["deeper"][0].asBool());
    EXPECT_FALSE(json["list"][2]);
    EXPECT_TRUE(json.elements().empty());
}

TEST(Json, AValueOutlivesItsDocument) {
    const QDJson inner = QDJson::parse(R"({"a": {"b": "a text too long to be stored inline"}})")["a"];
    EXPECT_EQ(inner["b"].asString(), "a text too long to be stored inline");
}

TEST(Json, SurvivesHostileText) {
    for (const char* text : {"", "{", "{} x", "<html>", R"({"a":})"}) {
        EXPECT_FALSE(QDJson::parse(text)) << text;
    }
    constexpr std::size_t kDepth = 200'000;
    EXPECT_TRUE(QDJson::parse(std::string(kDepth, '[') + std::string(kDepth, ']')).isArray());
}

TEST(Json, WritesCompactlyInTheOrderGiven) {
    const auto text = QDJsonText::object(
        {{"z", -7}, {"a", "中\"\n"}, {"list", QDJsonText::array({true, 0.5, "", QDJsonText::object({})})}});
    EXPECT_EQ(text.str(), R"({"z":-7,"a":"中\"\n","list":[true,0.5,"",{}]})");
}
