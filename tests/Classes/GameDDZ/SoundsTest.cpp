/*
 * Checks which remark RemarkOnPlay picks for a play, given the play before it and the number of
 * cards left in the hand.
 */
#include "Classes/GameDDZ/Sounds.h"

#include "rules/GameDDZ/DDZGameLogic.h"
#include "tests/support/LandlordCards.h"

#include <gmock/gmock.h>

#include <map>

namespace DDZ {
namespace {

using namespace testing;

// With 5 cards left by default, the warnings for the last two cards stay out of the way.
std::string remark(std::string_view play, std::string_view previous = "", std::size_t cardsLeft = 5) {
    return RemarkOnPlay(Sorted(test::cards(play)), Sorted(test::cards(previous)), cardsLeft);
}

TEST(LandlordRemarks, NameThePlayUnlessTheHandIsAlmostOut) {
    // Numbers in the names are ranks: a two counts 15 and the big joker 17. "34" is no valid play
    // and gets no remark.
    const std::map<std::string, std::string> names{
        {"B", "one_17"},         {"22", "double_15"},      {"333", "three"},
        {"3334", "threeAndOne"}, {"33344", "sandaiyidui"}, {"34567", "series"},
        {"334455", "seriesTwo"}, {"333444", "plane"},      {"33344456", "plane"},
        {"3334445566", "plane"}, {"333345", "sidaier"},    {"33334455", "sidailiangdui"},
        {"3333", "bomb"},        {"bB", "wangzha"},        {"34", ""}};
    for (const auto& [play, name] : names) {
        EXPECT_EQ(remark(play), name) << play;
    }
    // One or two cards left go before the name of the play, even of a bomb. With none left the
    // name is back.
    EXPECT_EQ(remark("3333", "", 2), "onlyTwo");
    EXPECT_EQ(remark("3333", "", 1), "onlyOne");
    EXPECT_EQ(remark("3333", "", 0), "bomb");
}

TEST(LandlordRemarks, SometimesBoastOfAPlayThatOnlyJustBeatsTheLast) {
    std::map<std::string, int> heard;
    for (int round = 0; round < 600; ++round) {
        ++heard[remark("99", "88")];
        // TT is two ranks above 88, so it is always just named, while 99 is only one above.
        ASSERT_EQ(remark("TT", "88"), "double_10");
    }
    // The map sorts its keys, so the order is fixed. The wide bounds around 300 keep chance from
    // failing the test.
    EXPECT_THAT(heard, ElementsAre(Key("bigger_1"), Key("bigger_2"), Key("bigger_3"),
                                   Pair("double_9", AllOf(Gt(200), Lt(400)))));
}

} // namespace
} // namespace DDZ
