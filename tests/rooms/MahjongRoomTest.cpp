/*
 * Plays mahjong rooms against the test servers: whole rooms under several rule sets, rooms joined
 * by a friend's number, and single hands from a stacked deck. The fixtures build on MahjongRoom,
 * which brings the state, the referee and the stepping of play. A test enters the lobby first,
 * then opens or joins a room, then plays; a stacked deck has to be set between opening and
 * dealing. Friends move as the referee advises, stacked hands follow `script` where they set one.
 * A table compared across a trip to the background must stand still, so those tests slow the
 * computers or rely on an open offer.
 */
#include "tests/support/rooms/MahjongRoom.h"

#include "tests/support/GameNames.h"
#include "tests/support/Loopback.h"
#include "tests/support/Seeds.h"
#include "tests/support/Tiles.h"
#include "tests/support/servers/Peer.h"

#include <list>
#include <random>

namespace test {
namespace {

using namespace Mahjong;

const std::string kSwapOption = "换三张";

// `name` becomes part of the test's name, so it must be unique and made of letters and digits.
struct Row {
    const char* name;
    u16 kind;
    std::vector<std::string> ticked{};
    std::vector<std::string> cleared{};
};

// GoogleTest finds this by the type's namespace; without it a failing row would be printed as raw
// bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class WholeMahjongRoom : public MahjongRoom, public testing::WithParamInterface<Row> {};

TEST_P(WholeMahjongRoom, IsPlayedToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(enterLobby());
    wandersOff = true;
    for (const u32 seed : seeds(1)) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        // Turns down about one offer in five. The generator lives in the lambda, which must be
        // mutable for it to advance, and starts from the seed, so a failing run can be repeated.
        takesOffer = [random = std::minstd_rand(seed)]() mutable { return random() % 5 != 0; };
        ASSERT_NO_FATAL_FAILURE(openRoom(GetParam().kind, seed, GetParam().ticked, GetParam().cleared));
        ASSERT_NO_FATAL_FAILURE(playToTheLobby());
        ASSERT_NO_FATAL_FAILURE(watchLastHand(GetParam().kind));
    }
}

// Rows without the swap name it in `cleared`, so they do not depend on how the option starts out.
INSTANTIATE_TEST_SUITE_P(
    Rooms, WholeMahjongRoom,
    testing::Values(Row{"BloodBattle", kBloodBattle.kind, {}, {kSwapOption}},
                    Row{"BloodBattleSwap",
                        kBloodBattle.kind,
                        {kSwapOption, "自摸加底", "幺九将对", "门清中张", "天地胡", "呼叫转移"}},
                    Row{"ThreeSuit", kThreeSuit.kind, {}, {kSwapOption}},
                    Row{"ThreeSuitSwap", kThreeSuit.kind, {kSwapOption, "一条龙", "夹心五"}},
                    Row{"TwoSuit", kTwoSuit.kind, {}, {kSwapOption}},
                    Row{"TwoSuitSwap", kTwoSuit.kind, {kSwapOption, "点杠花(自摸)"}}, Row{"DDH", kDDH.kind}),
    [](const auto& row) { return row.param.name; });

/// The player joins a friend's room, on a chair that goes round with the seed.
class JoinedMahjongRoom : public MahjongRoom, public testing::WithParamInterface<u16> {
protected:
    void join(u32 seed) {
        const Dialect& game = dialectOf(GetParam());
        // Never chair 0, which the friend who creates the room takes. With four seats, seed 1
        // gives 1 + 1 % 3 = 2 and seed 3 gives 1 again.
        const u16 chair = static_cast<u16>(1 + seed % (game.seats() - 1));
        prepareRoom(seed);
        friends.clear();
        // Each friend is a guest on a machine of its own, as the servers take only so many from one address.
        const auto befriend = [&]() -> Peer& {
            return friends.emplace_back(*servers, u"", Machine{anotherMachine()});
        };
        const u32 number = befriend().createRoom(game.kind, 4, RULE_HUANSANZHANG);
        // The player gets the first free chair, so as many friends must be in as the chair's
        // number: for chair 2, the creator and one more.
        while (friends.size() < chair) {
            befriend().join(number);
        }
        typeRoomNumber(number);
        ASSERT_NO_FATAL_FAILURE(awaitTable());
        ASSERT_EQ(ownChair(), chair);
    }

    /// Each does as the referee advises.
    void moveFriends() {
        for (Peer& peer : friends) {
            // Asked before every friend, since state() is of use only while there is a room, and
            // it may close during the round.
            if (!room()) {
                break;
            }
            if (state().phase == Phase::Free) {
                peer.ready();
            } else if (state().awaits(peer.chair())) {
                // Each kind of move carries its own sub-command in kSub, so no kind needs a case
                // here.
                std::visit([&](const auto& move) { peer.play(move.kSub, move); },
                           chooseMove(state(), referee().judge(), peer.chair()));
            }
            // The friends decide by state() and not by what they are sent, so their messages are
            // dropped instead of piling up.
            peer.link().inbox.clear();
        }
        catchUp();
    }

    // A list leaves its elements where they are, so peers need not be movable and references to
    // them last while others join.
    std::list<Peer> friends;
};

TEST_P(JoinedMahjongRoom, IsPlayedFromAnotherChair) {
    ASSERT_NO_FATAL_FAILURE(enterLobby());
    wandersOff = true;
    for (const u32 seed : seeds(1)) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        ASSERT_NO_FATAL_FAILURE(join(seed));
        // The condition is never met. It is there to move the friends whenever playUntil asks, so
        // the wait ends on playUntil's own terms.
        ASSERT_NO_FATAL_FAILURE(playUntil([this] {
            moveFriends();
            return false;
        }));
        ASSERT_NO_FATAL_FAILURE(playToTheLobby());
        ASSERT_NO_FATAL_FAILURE(watchLastHand(GetParam()));
    }
}

TEST_P(JoinedMahjongRoom, ThatClosesWhileThePlayerComesBackLeadsToTheLobby) {
    ASSERT_NO_FATAL_FAILURE(enterLobby());
    ASSERT_NO_FATAL_FAILURE(join(1));
    const u16 chair = ownChair();
    enterBackground();
    advance(0.5);
    enterForeground();
    // Only the connection is awaited, not the table, so that the room closes while the return is
    // still under way.
    ASSERT_TRUE(advanceUntil([&] { return room()->seating()[chair]->connection != nullptr; }));

    // The front friend is the one who created the room.
    friends.front().link().sendBytes({protocol::kMainUser, protocol::kSubStandUp});
    EXPECT_EQ(confirmMessageBox(), "房间已经结束。");
    awaitLobby();
}

INSTANTIATE_TEST_SUITE_P(Rooms, JoinedMahjongRoom,
                         testing::Values(kBloodBattle.kind, kThreeSuit.kind, kTwoSuit.kind, kDDH.kind),
                         [](const auto& info) { return std::string(gameName(info.param)); });

/// The player is chair 0 and banks; play goes 0, 3, 2, 1.
class StackedMahjongHand : public MahjongRoom {
protected:
    /// `deck` is the hands by chair, then the wall.
    void deal(const Dialect& game, const Bytes& deck) {
        ASSERT_NO_FATAL_FAILURE(enterLobby());
        ASSERT_NO_FATAL_FAILURE(openRoom(game.kind, 1));
        // The deck must be in place before the first hand is dealt, and playUntil below is what
        // takes the room that far.
        servers->dealer().stack(deck);
        playUntil([&] { return state().phase == Phase::Play; });
    }

    /// From now on the computers think, and a win holds the hand, for longer than a trip to the background.
    void slowThePlay() { servers->roomOptions().computerPace = servers->roomOptions().winPause = kStall / 2; }

    /// Also after a trip to the background, during which the table stands still.
    void expectTheSameTableOnReturn(const std::string& moment) {
        firstTime(moment);
        ASSERT_NO_FATAL_FAILURE(expectTheServersTable());
        // Equal bytes before and after show that the hand itself did not move, so a difference
        // found on the screen afterwards comes from drawing it anew.
        const Bytes tableBefore = referee().snapshot(ownChair()).data;
        ASSERT_NO_FATAL_FAILURE(wanderOffAt(moment));
        EXPECT_EQ(referee().snapshot(ownChair()).data, tableBefore) << "play went on at " << moment;
        expectTheServersTable();
    }
};

TEST_F(StackedMahjongHand, AfterAnotherSeatsWinOnTheSameTileOnlyTheWinIsLeft) {
    // Once the 1w is thrown, the player's 5599t 123456789b can both peng and win on a 5t. Chair 1
    // waits for the same tile with 46t, and chair 3 gives it up as its only tile of that suit.
    ASSERT_NO_FATAL_FAILURE(
        deal(kBloodBattle,
             tiles("1w 5599t 123456789b  1146t 123456789b  556677889w 2233t  223344w 5t 224466b  9w")));
    ASSERT_NO_FATAL_FAILURE(playUntil([&] { return shown("Btn_Hu"); }));
    EXPECT_TRUE(shown("Btn_Peng"));
    firstTime("peng-or-win");

    // The player leaves the offer open until chair 1 has won on the 5t. A tile that was won on can
    // no longer be penged, but a second win on it still stands.
    ASSERT_TRUE(advanceUntil([&] { return shown("WinIcon_3"); }, kStall, kLongFrame));
    EXPECT_FALSE(shown("Btn_Peng"));
    ASSERT_NO_FATAL_FAILURE(expectTheSameTableOnReturn("second-to-win"));

    // Until now the unanswered offer held the hand. Once it is taken, the computers would play on
    // during the next trip.
    slowThePlay();
    ASSERT_NO_FATAL_FAILURE(playUntil([&] { return state().wins.size() == 2; }));
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(*shown("WinIcon_2")).pictureName(), "game_hu2.png");
    expectTheSameTableOnReturn("two-winners");
}

TEST_F(StackedMahjongHand, ARobbedKongIsAPengAgainAndItsScoreGoesBack) {
    // Chair 3 gives up its 5t for the player's peng, and the fourth 5t is the last tile of the
    // stacked wall. Before the player draws it, chair 1 has drawn the 1t and thrown its 9w, so its
    // 1146t waits for that very tile.
    ASSERT_NO_FATAL_FAILURE(deal(kBloodBattle, tiles("1w 2559t 123456789b  9w 146t 123456789b  123456789w "
                                                     "2378t  234567w 5t 224466b  9w 1w 1b 1t 5t")));
    script = {CMD_C_OutCard{tile("1w")}, CMD_C_OperateCard{ACTION_PENG, tile("5t")},
              CMD_C_OutCard{tile("9t")}, CMD_C_OperateCard{ACTION_GANG, tile("5t")}};
    // Runs at full pace until just the kong is left in the script, then slows down so that the
    // kong stays open to robbing.
    ASSERT_NO_FATAL_FAILURE(playUntil([&] { return script.size() == 1; }));
    slowThePlay();
    ASSERT_NO_FATAL_FAILURE(playUntil([&] { return script.empty(); }));
    // The scene is made anew on a return.
    const auto own = [this]() -> const SeatView& { return scene().View().SeatOf(ownChair()); };
    // The kong is laid and scored while it may still be robbed: four cards and 3 points, which go
    // back to three cards and 0 after the win.
    EXPECT_EQ(own().MeldRow().Items()[0]->Cards().size(), 4U);
    EXPECT_EQ(own().Panel().find<engine::Label>("Text_Score")->text(), "3");
    ASSERT_TRUE(advanceUntil([&] { return rowsOnScreen().find("moving") == std::string::npos; }));
    ASSERT_NO_FATAL_FAILURE(expectTheSameTableOnReturn("robbable"));

    ASSERT_NO_FATAL_FAILURE(playUntil([&] { return !state().wins.empty(); }));
    EXPECT_EQ(own().MeldRow().Items()[0]->Cards().size(), 3U);
    EXPECT_EQ(own().Panel().find<engine::Label>("Text_Score")->text(), "0");
    expectTheSameTableOnReturn("robbed");
}

TEST_F(StackedMahjongHand, AKongThatMayBeRobbedWaitsWhereItsTurnLeftIt) {
    // Chair 2 gives up its 5t, chair 3 pengs it and later adds the fourth, which the player waits for.
    ASSERT_NO_FATAL_FAILURE(
        deal(kBloodBattle, tiles("12w 46t 123456789b 9b  389w 1233789t 678b  "
                                 "234567w 5t 112233b  55t 1379t 1234579w  4b 5b 7b 8b 9b 5t")));
    // With the 2w in hand the player cannot win on chair 2's 5t, so it goes to chair 3's peng.
    // After the 9b is drawn and the 2w thrown, 46t 123456789b 99b waits for the last 5t.
    script = {CMD_C_OutCard{tile("1w")}, CMD_C_OutCard{tile("2w")}};
    slowThePlay();
    ASSERT_NO_FATAL_FAILURE(playUntil([&] { return shown("Btn_Hu") != nullptr; }));
    // Makes sure that the win on offer is on an added fourth tile and not on a discard.
    ASSERT_TRUE(state().open && state().open->completesKong);
    ASSERT_TRUE(advanceUntil([&] { return rowsOnScreen().find("moving") == std::string::npos; }));
    expectTheSameTableOnReturn("robbing");
}

TEST_F(StackedMahjongHand, DDHsHandAfterAPengKeepsItsTileApartUntilTheDiscard) {
    ASSERT_NO_FATAL_FAILURE(
        deal(kDDH, tiles("1w 2559t 123456789b  9w 146t 123456789b  123456789w 2378t  3344w 123456789b  5t")));
    script = {CMD_C_OutCard{tile("1w")}, CMD_C_OperateCard{ACTION_PENG, tile("5t")}};
    slowThePlay();
    ASSERT_NO_FATAL_FAILURE(playUntil([&] { return script.empty(); }));
    // An empty script tells only that the peng was handed out as a move; the meld in the state
    // tells that it took place.
    ASSERT_TRUE(advanceUntil([&] {
        return !state().seats[ownChair()].melds.empty() && rowsOnScreen().find("moving") == std::string::npos;
    }));
    expectTheSameTableOnReturn("after-the-peng");
}

TEST_F(StackedMahjongHand, TheChooserOffersEveryKong) {
    // Each kong draws a tile to replace the fourth. The first three draws bring the 444b that join
    // the 4b in hand, so the kong of 4b arises only at the end.
    ASSERT_NO_FATAL_FAILURE(
        deal(kThreeSuit, tiles("11112222t 333349b  123456789w 3456t  123456789w 3456t  444b 8b")));
    // The 2t comes first although the 1t could be laid as well, so taking simply the lowest kong
    // would fail the check below.
    for (const char* kong : {"2t", "3b", "1t", "4b"}) {
        script.push_back(CMD_C_OperateCard{ACTION_GANG, tile(kong)});
    }
    ASSERT_NO_FATAL_FAILURE(playUntil([&] { return script.empty(); }));
    EXPECT_EQ(state().seats[0].melds.front().centre, tile("2t"));
    expectTheSameTableOnReturn("four-kongs");
}

TEST_F(StackedMahjongHand, FourTilesOfTheMissingSuitAreNoChoice) {
    ASSERT_NO_FATAL_FAILURE(
        deal(kThreeSuit, tiles("1111w 22225t 13579b  23456789w 34567t  23456789w 34567t")));
    ASSERT_EQ(state().seats[0].missingSuit, suitOf(tile("1w")));
    ASSERT_TRUE(advanceUntil([&] { return shown("Btn_Gang"); }));
    // One tap is enough: 1111w is of the missing suit, which leaves 2222t as the one kong, and
    // nothing has to be chosen before the meld appears.
    tap("Btn_Gang");
    ASSERT_TRUE(advanceUntil([&] { return !state().seats[0].melds.empty(); }));
    EXPECT_EQ(state().seats[0].melds.front().centre, tile("2t"));
}

TEST_F(StackedMahjongHand, AHandEndsWhenTheWallIsEmpty) {
    // No computer player is ready, and each draws nothing but its missing suit. The player gets what is left.
    const Bytes others = tiles("124578w 1245789t  1245789w 124578b  1245789t 124578b");
    std::array<Bytes, kSuits> rest;
    for (u8 index = 0; index < kTileKinds; ++index) {
        Bytes& suit = rest[suitOf(tileAt(index))];
        // Four copies less those the others hold: they have 13, 14 and 12 of the suits, which
        // leaves 23, 22 and 24.
        suit.insert(suit.end(), kCopies - std::ranges::count(others, tileAt(index)), tileAt(index));
    }
    constexpr std::ptrdiff_t kDraws = 14;
    Bytes own;
    // The first 14 of each suit are kept for the computers' draws. The other 9 + 8 + 10 = 27 are
    // the player's, a full hand of 14 and 13 draws.
    for (const Bytes& suit : rest) {
        own.insert(own.end(), suit.begin() + kDraws, suit.end());
    }
    Bytes deck(own.begin(), own.begin() + kFullHand);
    deck.insert(deck.end(), others.begin(), others.end());
    // The player banks and discards first, so a round of the wall starts with chairs 3, 2 and 1.
    // The player's tiles run out one round early, hence the check of the size.
    for (std::size_t round = 0; round < kDraws; ++round) {
        deck.insert(deck.end(), {rest[0][round], rest[1][round], rest[2][round]});
        if (kFullHand + round < own.size()) {
            deck.push_back(own[kFullHand + round]);
        }
    }

    // A peng or kong would shift the draws, and the tiles would reach the wrong chairs.
    takesOffer = [] { return false; };
    ASSERT_NO_FATAL_FAILURE(deal(kBloodBattle, deck));
    ASSERT_NO_FATAL_FAILURE(playUntil([&] { return state().wall.size() == 1; }));
    firstTime("full-rivers");
    ASSERT_NO_FATAL_FAILURE(playUntil([&] { return shown<CLittleResultLayer>(); }));
    EXPECT_TRUE(state().wins.empty());
    EXPECT_EQ(textOf("Text_count"), "0");
}

} // namespace
} // namespace test
