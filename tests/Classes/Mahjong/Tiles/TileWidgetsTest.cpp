/*
 * Drives the Mahjong tile widgets through taps, drags and direct calls, then checks their
 * pictures, tints, sizes and positions. The fixture shows a hand of 14 tiles and collects in
 * played whatever the hand offers to its callback. That callback refuses every tile, so an offered
 * tile goes back to its place instead of leaving the hand. Rows, melds and rivers are created
 * without being shown, because only their layout and contents are checked.
 */
#include "Classes/Mahjong/Tiles/DiscardCardControl.h"
#include "Classes/Mahjong/Tiles/HandCardControl.h"
#include "Classes/Mahjong/Tiles/TableCardControl.h"
#include "Classes/Mahjong/Tiles/UserCardControl.h"
#include "Classes/Mahjong/Tiles/WeaveCardControl.h"
#include "engine/gfx/Pictures.h"
#include "tests/support/Tiles.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

using namespace Mahjong;
using engine::Size;
using engine::Vec2;
using enum enDirection;

class TileWidgets : public ClientTest {
protected:
    void SetUp() override {
        // A fatal failure in launch() leaves SetUp at once, and GoogleTest then skips the test
        // body, so no test reaches the null hand.
        ASSERT_NO_FATAL_FAILURE(launch());
        m_tiles.emplace("SharedRes/SparrowCard");
        m_marks.emplace("SharedRes/xzmj");
        hand = show(engine::create<HandCardControl>());
        hand->SetCardData(tiles("1129w 456t 1234567b"), true);
        hand->SetOutCardCallBack([this](Tile tile, Vec2) {
            played.push_back(tile);
            return false;
        });
    }

    // The index is not checked, so it has to be below the number of cards now in the hand.
    ImageCard& card(std::size_t at) const { return *hand->Cards()[at]; }

    HandCardControl* hand = nullptr;
    Bytes played;

private:
    // Optional, so that SetUp can take the leases after launch() instead of during construction.
    std::optional<engine::SheetLease> m_tiles;
    std::optional<engine::SheetLease> m_marks;
};

TEST_F(TileWidgets, ATileIsPlayedByTwoTapsOrADragOverTheLine) {
    EXPECT_EQ(hand->size(), (Size{1041, 111}));
    EXPECT_EQ(card(13).position(), (Vec2{1002.5f, 55.5f}));
    tap(card(2));
    tap(card(2));
    EXPECT_EQ(played, Bytes{}) << "not in turn";

    hand->SetOutCardEnable(true);
    tap(card(2));
    // A tap on another tile moves the selection: 2w is no longer selected, and the next tap on 9w
    // plays it.
    tap(card(3));
    EXPECT_EQ(hand->GetShootCard(), TileList{tile("9w")});
    tap(card(3));
    EXPECT_EQ(card(3).position().y, 55.5f) << "a refused tile goes back";

    const float x = card(4).position().x;
    // Both drags start at y 30. Ending at 60 only selects 4t, while ending at 60.5 plays 5t, the
    // tile 73 further right.
    drag({x, 30}, {x, 60});
    EXPECT_EQ(hand->GetShootCard(), TileList{tile("4t")});
    drag({x + 73, 30}, {x + 73, 60.5f});
    EXPECT_EQ(played, tiles("9w 5t"));
}

TEST_F(TileWidgets, TheMissingSuitGoesFirst) {
    hand->SetOutCardEnable(true);
    hand->SetColorMark(1);
    // With mark 1 a w tile is dimmed and cannot be selected as long as the hand holds t tiles,
    // which keep their full colour.
    tap(card(0));
    EXPECT_TRUE(hand->GetShootCard().empty());
    EXPECT_EQ(card(0).tint(), (engine::Color{115, 115, 115}));
    EXPECT_EQ(card(4).tint(), engine::kWhite);

    // Once no t tile is left, the mark holds nothing back and 1w can be selected.
    hand->SetCardData(tiles("1129w"), false);
    tap(card(0));
    EXPECT_EQ(hand->GetShootCard(), TileList{tile("1w")});
}

TEST_F(TileWidgets, AWonHandShowsItsLastTileAndTurnsOverOnATap) {
    hand->SetChiHuView(kNoTile);
    // The last tile is 7b, number 25 when counted through w, t and b: 9 + 9 + 7.
    EXPECT_EQ(card(13).pictureName(), "UserCardBottom25.png");
    // The tap lands on card 5 but the change is read from card 0, which shows that the whole hand
    // turns over and back.
    for (const char* first : {"UserCardBottom0.png", "HandCard1.png", "UserCardBottom0.png"}) {
        EXPECT_EQ(card(0).pictureName(), first);
        tap(card(5));
    }
}

TEST_F(TileWidgets, RowsLieWhereTheirSideWantsThem) {
    const auto backs = engine::create<UserCardControl>();
    backs->SetDirection(Right);
    backs->SetCardData(13, true);
    EXPECT_EQ(backs->size(), (Size{28, 408}));
    EXPECT_EQ(backs->Cards().back()->position(), (Vec2{14, 377.5f}));

    const auto open = engine::create<TableCardControl>();
    open->SetDirection(Left);
    open->SetCardData(tiles("123w"), true);
    EXPECT_EQ(open->Cards().back()->position(), (Vec2{44.5f, 20}));

    const auto melds = engine::create<WeaveCardControl>();
    melds->SetDirection(Left);
    // The last meld has four tiles, so its index 3 is valid below; the first meld lies highest, at
    // y 190.
    for (const char* meld : {"111w", "222w", "3333w"}) {
        melds->AddWeaveCardItem(tiles(meld), true);
    }
    EXPECT_EQ(melds->size(), (Size{49, 280}));
    EXPECT_EQ(melds->Items()[0]->position(), (Vec2{0, 190}));
    EXPECT_EQ(melds->Items()[2]->Cards()[3]->position(), (Vec2{24.5f, 55}));

    const auto assertion = expectAssertion("SetCardData");
    hand->SetCardData(Bytes(15, tile("1w")), false);
    EXPECT_EQ(hand->Cards().size(), 14U);
}

TEST_F(TileWidgets, ARiverKeepsItsLatestTiles) {
    struct Case {
        RiverShape shape;
        enDirection side;
        std::size_t room;
        Vec2 secondRow;
    };
    for (const auto& [shape, side, room, secondRow] :
         {Case{kFourSeatRiver, Top, 20, {372.5f, 111}}, Case{kFourSeatRiver, Bottom, 20, {22, 116.8f}},
          Case{kThreeSeatRiver, Bottom, 36, {11, 133.6f}}, Case{kThreeSeatRiver, Left, 36, {41.75f, 320}}}) {
        const auto river = engine::create<DiscardCardControl>(shape);
        river->SetDirection(side);
        river->SetCardScale(0.8f);
        // Adds one tile more than there is room for. The oldest, tileAt(0), drops out, which
        // leaves tileAt(1), the 2w, in front.
        for (std::size_t at = 0; at <= room; ++at) {
            river->AddCardData(tileAt(at % kTileKinds));
        }
        ASSERT_EQ(river->Cards().size(), room);
        EXPECT_EQ(river->Cards().front()->GetCardData(), tile("2w"));
        // Index shape.columns is the first tile of the second row. The tolerance absorbs float
        // rounding from the 0.8 scale.
        EXPECT_LT((river->Cards()[shape.columns]->position() - secondRow).length(), 0.01f);

        river->SetFlag(true);
        const engine::Node& arrow = *river->find("Arrow");
        EXPECT_TRUE(arrow.isVisible() && river->Cards().back()->boundingBox().contains(arrow.position()));
    }
}

} // namespace
} // namespace test
