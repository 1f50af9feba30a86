/*
 * Drives a card control through direct hit tests and simulated touches, and checks which cards are
 * raised, greyed or shown. The fixture gives each test a new row of 17 cards, and a callback
 * counts the finished selections.
 */
#include "Classes/GameDDZ/PokerCardControl.h"
#include "engine/scene/Input.h"
#include "tests/support/LandlordCards.h"
#include "tests/support/engine/EngineTest.h"

namespace DDZ {
namespace {

using engine::Vec2;
using test::cards;

class CardRow : public test::EngineTest {
protected:
    CardRow() {
        row->setAnchor(engine::anchor::kBottomLeft);
        row->SetTouchEnable(true);
        row->SetCheckCanOutCardCallback([this] { ++selections; });
        row->SetCardData(cards("3456789TJQKA2bB33"));
    }

    // The middle of the 40-wide strip that the next card leaves uncovered: index 3 gives x = 140.
    static Vec2 onCard(int index) { return {40.0f * static_cast<float>(index) + 20, 100}; }
    std::string raised() const { return test::values(CardList(row->GetShootCard())); }
    bool isGrey(int index) const { return row->GetSprite(index)->tint() != engine::kWhite; }

    CCardControl* row = show(engine::create<CCardControl>());
    int selections = 0;
};

TEST_F(CardRow, TheTopmostCardUnderAPointIsHit) {
    // Sixteen steps of 40 plus a card 149 wide make 789, so x = 790 lies just outside.
    EXPECT_EQ(row->size(), (engine::Size{789, 244}));
    EXPECT_EQ(row->SwitchCardPoint({700, 100}), 16);
    EXPECT_EQ(row->SwitchCardPoint({700, 230}), CCardControl::kNoIndex);
    EXPECT_EQ(row->SwitchCardPoint({790, 100}), CCardControl::kNoIndex);

    row->SetShootCard(cards("6"));
    EXPECT_EQ(row->SwitchCardPoint({130, 20}), 2) << "the strip below a raised card shows its neighbour";
    EXPECT_EQ(row->SwitchCardPoint({200, 230}), 3);

    row->SetNoCard(cards("6"));
    EXPECT_EQ(raised(), "");
    EXPECT_EQ(row->SwitchCardPoint(onCard(3)), 2);
    row->setTouch(true);
    EXPECT_EQ(row->SwitchCardPoint(onCard(3)), CCardControl::kNoIndex);
}

TEST_F(CardRow, ADragTogglesTheCardsThatItCrosses) {
    drag(onCard(3), onCard(7));
    EXPECT_EQ(raised(), "6789T");
    // Cards 6 to 9 are toggled: 9 and T go down again, J and Q come up.
    drag(onCard(9), onCard(6));
    EXPECT_EQ(raised(), "678JQ");

    engine::input().touchDown(onCard(0));
    engine::input().touchMove(onCard(1));
    EXPECT_TRUE(isGrey(0) && isGrey(1) && !isGrey(2));
    // Released above the row, the touch changes nothing and is not counted, so selections stays at
    // 2.
    engine::input().touchUp({100, 500});
    EXPECT_FALSE(isGrey(0));
    EXPECT_EQ(raised(), "678JQ");
    EXPECT_EQ(selections, 2);
}

TEST_F(CardRow, NewCardsEndTheTouch) {
    // Card 16 is gone once the row holds three cards, so the rest of this touch must not select
    // anything.
    engine::input().touchDown(onCard(16));
    row->SetCardData(cards("345"));
    engine::input().touchMove(onCard(1));
    engine::input().touchUp(onCard(1));
    EXPECT_EQ(raised(), "");
    EXPECT_EQ(selections, 0);
}

TEST_F(CardRow, ShowsEachByteAsItsFrameAndLeavesOutWhatIsNoCard) {
    const auto logged = test::expectAssertion("SetCardData");
    row->SetCardData(CardList{0x01, 0x3D, 0x7F, kSmallJoker, kBigJoker, kNoCard});
    int index = 0;
    for (const int frame : {0, 51, 52, 53, 54}) {
        EXPECT_EQ(row->GetSprite(index++)->pictureName(), fmt::format("CardImg{}.png", frame));
    }
    // Six bytes give five sprites without a gap, so index is now 5, one past the last.
    EXPECT_EQ(row->GetSprite(index), nullptr);
}

TEST_F(CardRow, APyramidHasRowsOfTwoThreeAndThree) {
    row->SetCardData(cards("3456789T"));
    row->SetCardSpace(40, 50, 0);
    row->SetDisplayMode(CCardControl::DisplayMode::Pyramid);
    EXPECT_EQ(row->size(), (engine::Size{229, 304}));
    // Sprite 1 ends the top row and sprite 5 starts the bottom one, two rows of 50 lower. The row
    // of two is centred, so it starts 20 further in: 20 + 40 = 60.
    EXPECT_EQ(row->GetSprite(1)->position() - row->GetSprite(5)->position(), (Vec2{60, 100}));
}

} // namespace
} // namespace DDZ
