/*
 * Checks the records of users and tables without a server: who is kept, where they sit, who can be
 * found and what the table frame is told. The first tests use the managers on their own; those
 * built on Room feed encoded messages to RoomUsers, which updates its user manager and its tables
 * and posts news for the frame. Items are reused once their user has left, so many checks compare
 * pointers to see which item a user was given.
 */
#include "Classes/Global/GlobalData.h"
#include "Classes/PlatForm/ClientUserItemModule/TableUserManager.h"
#include "Classes/PlatForm/RoomUsers.h"
#include "tests/support/Hex.h"
#include "tests/support/platform/PlatformTest.h"

using namespace protocol;

namespace {

TEST(TableUsers, AUserIsDeletedFromWhereItIsKeptWhateverItsRecordSaysByNow) {
    CTableUserManager users;
    auto* const mover = users.ActiveUserItem({.userId = 1, .chair = 0});
    auto* const other = users.ActiveUserItem({.userId = 2, .chair = 1});
    auto* const watcher = users.ActiveUserItem({.userId = 3, .chair = 2, .status = kUserLookingOn});
    EXPECT_EQ(users.SearchUserByUserID(3), watcher);
    // One who looks on can be found by id but does not occupy the chair, even though the record
    // names chair 2.
    EXPECT_EQ(users.GetTableUserItem(2), nullptr);

    // The record now says chair 1 and looking on, while the item is still kept under chair 0.
    // Deletion has to go by the place, or it would remove other, or nothing.
    users.UpdateUserItemInfo(mover, {.userId = 1, .chair = 1, .status = kUserLookingOn});
    EXPECT_TRUE(users.DeleteUserItem(mover));
    EXPECT_EQ(users.GetTableUserItem(0), nullptr);
    EXPECT_EQ(users.GetTableUserItem(1), other);

    const auto refusals = test::expectAssertion();
    // The item is no longer kept, so a second deletion returns false.
    EXPECT_FALSE(users.DeleteUserItem(mover));
    EXPECT_EQ(users.ActiveUserItem({.chair = 100}), nullptr);
    // The freed item goes to the next user, so an old pointer may come to describe somebody else.
    // The user after that has to get a different one.
    EXPECT_EQ(users.ActiveUserItem({.userId = 4, .chair = 3}), mover);
    EXPECT_NE(users.ActiveUserItem({.userId = 5, .chair = 0}), mover);
}

TEST(TableUsers, ATableKeepsAnItemForEachChairAndAFewWhoLookOn) {
    CTableUserManager users;
    auto* const first = users.ActiveUserItem({.userId = 1, .chair = 2});
    for (u32 userId = 2; userId < 1000; ++userId) {
        // A chair that is taken hands back its own item with the new user's record, so 998 further
        // users need no further items and only user 999 can be found.
        ASSERT_EQ(users.ActiveUserItem({.userId = userId, .chair = 2}), first);
    }
    EXPECT_EQ(users.SearchUserByUserID(999), first);
    EXPECT_EQ(users.SearchUserByUserID(1), nullptr);

    for (u32 userId = 0; userId < 1000; ++userId) {
        users.ActiveUserItem({.userId = 2000 + userId, .chair = 0, .status = kUserLookingOn});
    }
    // Ids start at 2000 and fill the places from 0, so the last one kept is 2000 + kMaxLookOns - 1
    // and the next id is the first turned away.
    EXPECT_NE(users.EnumLookonUserItem(kMaxLookOns - 1), nullptr);
    EXPECT_EQ(users.EnumLookonUserItem(kMaxLookOns), nullptr);
    EXPECT_EQ(users.SearchUserByUserID(2000 + kMaxLookOns), nullptr);
    // Removing one who looks on makes room for exactly the kind of user that was refused above.
    EXPECT_TRUE(users.DeleteUserItem(users.EnumLookonUserItem(0)));
    EXPECT_NE(users.ActiveUserItem({.userId = 5000, .status = kUserLookingOn}), nullptr);
}

TEST(GameUsers, AResetLeavesItsUsersInStorage) {
    // Declared before the manager that points to it, so it is destroyed after the manager.
    RoomUsers sink;
    CGameUserManager users;
    users.SetUserManagerSink(&sink);
    auto* const user =
        users.ActiveUserItem({.userId = 1, .memberOrder = 2, .masterOrder = 1, .place = {.chair = 5}});
    users.UpdateUserItemAttrib(user, {.companion = 1});
    EXPECT_EQ(users.GetTableUserItem(5)->GetImportOrder(), 11200u);
    users.ResetUserItem();
    EXPECT_EQ(users.SearchUserByUserID(1), nullptr);
    // The same item is still there, so a pointer taken before the reset can still be read.
    EXPECT_EQ(users.SearchUserByUserIDStorage(1), user);
}

TEST(Tables, AnyChairCountIsSafe) {
    CTableViewFrame tables;
    CClientUserItem user;
    tables.ConfigTableFrame(2, 2, 0, 0);
    tables.SetClientUserItem(1, 0, &user);
    EXPECT_EQ(tables.GetNullChairCount(1).first, 1);
    tables.SetClientUserItem(1, 1, &user);
    // A full table has no first free chair, which is told by kNoChair instead of an index.
    EXPECT_EQ(tables.GetNullChairCount(1).first, kNoChair);

    const auto refusals = test::expectAssertion();
    tables.ConfigTableFrame(2, 500, 0, 0);
    tables.SetClientUserItem(1, 499, &user);
    tables.SetClientUserItem(2, 0, &user);
    // 500 chairs are cut down to 100. All of them are free, so the new layout has also dropped the
    // user seated twice before.
    EXPECT_EQ(tables.GetNullChairCount(1).count, 100);
    tables.ConfigTableFrame(1, 0, 0, 0);
    EXPECT_EQ(tables.GetNullChairCount(0).count, 0);
    // Counts everything refused since refusals was declared, so a check that goes missing shows up
    // here.
    EXPECT_EQ(refusals.count(), 4);
}

struct Room : test::PlatformTest {
    static constexpr u32 kMe = 1;

    // Three tables, 0 to 2, with four chairs each.
    Room() { tables.ConfigTableFrame(3, 4, 0, 0); }

    IClientUserItem* enter(u32 userId, tagUserStatus place = {.status = kUserFree},
                           std::string_view blocks = "") {
        EXPECT_TRUE(users.ReadUserEnterInfo(
            encode(UserEnter{.userId = userId, .status = place, .blocks = test::hex(blocks)})));
        // Null when the room had no place for the user: reading the message still succeeds then,
        // so this search is what tells the difference.
        return users.GetManager().SearchUserByUserID(userId);
    }

    void move(u32 userId, tagUserStatus place) {
        // Also true for a user id that is not in the room.
        EXPECT_TRUE(users.ReadUserStatus(encode(UserStatus{userId, place})));
    }

    /// What the frame has been told since the last call, as "command:user".
    test::Lines takeNews() {
        step();
        test::Lines news;
        // Exchanging empties the inbox, so the next call starts afresh. News is posted, which is
        // why step() has to come first.
        for (const auto& [command, bytes] : std::exchange(frame.messages, {})) {
            // Both kinds of message begin with the user id, so four bytes are enough to name the
            // user.
            EXPECT_EQ(bytes.size(), command == LOCAL_CMD_USER_ITEM ? 561u : 9u);
            news.push_back(fmt::format("{}:{}", command, *decodeHead<u32>(bytes)));
        }
        return news;
    }

    RoomUsers users;
    CTableViewFrame& tables = users.GetTables();
    test::Inbox frame{LOCAL_KEY_GAME_FRAME};
};

TEST_F(Room, AUsersBlocksAreReadWithinTheirFields) {
    const auto refusal = test::expectAssertion("ReadText");
    // Each block is a 16-bit length in bytes, a 16-bit kind and the data. The nickname has 0x40 =
    // 64 bytes, or 32 characters, of which 31 are kept. The 66 bytes of the group name exceed its
    // field, so it stays empty. The unknown kind is skipped by its length, and the last block
    // promises 8 bytes but has 3.
    const IClientUserItem* const user = enter(kMe, {},
                                              "40 00 0a 00 41*64 "     // a nickname without a terminator
                                              "42 00 0b 00 42*66 "     // a group name that is too long
                                              "01 00 63 00 ff "        // an unknown kind
                                              "04 00 0c 00 43 00*3 "   // a signature
                                              "08 00 0e 00 01 02 03"); // cut short
    EXPECT_EQ(user->GetNickName(), std::u16string(31, u'\u4141'));
    EXPECT_EQ(user->GetGroupName(), u"");
    EXPECT_EQ(user->GetUnderWrite(), u"C");
    // A second entry with the same id does not overwrite the record: the signature stays "C", not
    // "D".
    EXPECT_EQ(enter(kMe, {}, "04 00 0c 00 44 00*3")->GetUnderWrite(), u"C");
}

TEST_F(Room, TheTablesFollowTheirUsersAndTheFrameHearsOfThePlayersTableOnly) {
    enter(kMe, {1, 0, kUserSeated});
    const IClientUserItem* const guest = enter(2);
    enter(3);

    move(2, {1, 2, kUserSeated});
    move(3, {2, 0, kUserSeated});
    EXPECT_EQ(tables.GetClientUserItem(1, 2), guest);
    move(2, {1, 2, kUserReady});
    move(3, {2, 0, kUserReady});
    // Nobody has id 9, so this adds no news even though it names the player's table.
    move(9, {1, 3, kUserReady});
    // Coming to the player's table sends the whole user, and the later change only the status.
    // User 3 is at table 2 and is not mentioned.
    EXPECT_EQ(takeNews(), (test::Lines{"312:2", "313:2"}));

    tables.SetTableScore(2, 50);
    move(3, {.status = kUserFree});
    // Leaving the player's table for another is still told, as a status, because the frame has to
    // clear the chair.
    move(2, {2, 1, kUserSeated});
    EXPECT_EQ(takeNews(), test::Lines{"313:2"});
    // The score of 50 does not carry over to those who sit down at table 2 next.
    EXPECT_EQ(tables.GetScoreData(2), 0);
    EXPECT_EQ(tables.GetClientUserItem(1, 2), nullptr);

    // An empty place means that the user leaves the room, which also frees the chair at table 2.
    move(2, {});
    EXPECT_EQ(tables.GetNullChairCount(2).count, 4);
}

TEST_F(Room, ThePlayerIsDescribedFirstAndThoseWhoLookOnLast) {
    enter(kMe, {1, 0, kUserSeated});
    enter(2, {1, 0, kUserLookingOn});
    enter(3, {2, 0, kUserSeated});
    enter(4, {1, 1, kUserPlaying});
    EXPECT_TRUE(users.SendTableUser());
    // User 2 entered before user 4 but only looks on, so it comes last; user 3 sits at another
    // table and is left out. Entering posts nothing itself, since only these three are found.
    EXPECT_EQ(takeNews(), (test::Lines{"312:1", "312:4", "312:2"}));
}

TEST_F(Room, ARoomKeepsAsManyUsersAsATableAndThoseWhoLookOnAndFindsThemById) {
    enter(kMe, {1, 0, kUserSeated});
    // Ids run on from 1 without gaps, so the last user who fits has an id equal to kMostUsers.
    for (u32 userId = 2; userId < 100'000; ++userId) {
        users.ReadUserEnterInfo(encode(UserEnter{.userId = userId, .status = {1, 0, kUserLookingOn}}));
    }
    CPlazaUserManager& manager = users.GetManager();
    EXPECT_EQ(manager.GetActiveUserCount(), RoomUsers::kMostUsers);
    EXPECT_EQ(manager.SearchUserByUserID(RoomUsers::kMostUsers)->GetUserID(), RoomUsers::kMostUsers);
    EXPECT_EQ(manager.SearchUserByUserID(RoomUsers::kMostUsers + 1), nullptr);

    move(2, {});
    EXPECT_EQ(manager.SearchUserByUserID(2), nullptr);
    EXPECT_NE(enter(100'000), nullptr) << "one who left makes room";
    // The place left by user 2 has gone to user 100000, so the room is full again.
    EXPECT_EQ(enter(100'001), nullptr);
    EXPECT_EQ(users.GetMeUserItem(), manager.SearchUserByUserID(kMe));
}

TEST(RoomManager, AUserIdTwiceIsFoundAsItsFirstUntilThatLeaves) {
    RoomUsers sink;
    CPlazaUserManager& users = sink.GetManager();
    IClientUserItem* const first = users.ActiveUserItem({.userId = 4, .gameId = 1}, {});
    IClientUserItem* const second = users.ActiveUserItem({.userId = 4, .gameId = 2}, {});
    // A later user with the same id does not hide the first, and deleting that later one must not
    // remove the first from the search.
    EXPECT_EQ(users.SearchUserByUserID(4), first);
    users.DeleteUserItem(second);
    EXPECT_EQ(users.SearchUserByUserID(4), first);
    users.ActiveUserItem({.userId = 4, .gameId = 3}, {});
    // With the first gone, the search has to fall through to the remaining user, the one with game
    // id 3.
    users.DeleteUserItem(first);
    EXPECT_EQ(users.SearchUserByUserID(4)->GetGameID(), 3u);
    users.Release();
    EXPECT_EQ(users.SearchUserByUserID(4), nullptr);
}

TEST_F(Room, AStrangerWhoGetsThePlayersItemIsNotThePlayer) {
    const IClientUserItem* const item = enter(kMe);
    users.ReadUserScore(encode(UserScore{kMe, {.score = 30, .insure = -5}}));
    move(kMe, {});
    // Fatal, because the checks below mean something only if the stranger really was given the
    // player's former item.
    ASSERT_EQ(enter(2), item);
    EXPECT_EQ(users.GetMeUserItem(), nullptr);
    // Were the player still recognised by the item, this 1000 would replace the player's own 30.
    users.ReadUserScore(encode(UserScore{2, {.score = 1000}}));

    const tagGlobalUserData& player = *CGlobalData::GetInstance()->GetGlobalUserData();
    EXPECT_EQ(player.score, 30);
    EXPECT_EQ(player.insureScore, -5);
}

} // namespace
