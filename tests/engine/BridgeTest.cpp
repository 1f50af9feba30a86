/*
 * Checks that a Bridge call reaches a method when class, name, arguments and result type fit, and
 * otherwise comes back empty.
 */
#include "engine/Bridge.h"

#include <gtest/gtest.h>

TEST(Bridge, FindsAMethodByItsNameAndTypes) {
    engine::Bridge bridge;
    bridge.define("Host", "Repeat", [](int times, const std::string& text) { return times * text.size(); });
    EXPECT_EQ(bridge.call<std::size_t>("Host", "Repeat", 2, "abc"), 6);
    // Text may come as a literal or a string_view, though the method takes a std::string.
    EXPECT_EQ(bridge.call<std::size_t>("Host", "Repeat", 2, std::string_view("ab")), 4);

    EXPECT_FALSE(bridge.call<std::size_t>("Other", "Repeat", 2, "abc"));
    EXPECT_FALSE(bridge.call<std::size_t>("Host", "Repeat", 2));
    EXPECT_FALSE(bridge.call<bool>("Host", "Repeat", 2, "abc"));
}
