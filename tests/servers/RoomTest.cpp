/*
 * Drives servers that run in the test's own process: peers reach them over loopback, and the tests
 * compare what arrives with the rules of a room. In most tests Ann already holds an open room in
 * chair 0, while Bob and Cat are signed in but not seated, and CoinToss is the game, in which one
 * claim ends a hand. servers.run() carries time forward; drain() returns the commands heard and
 * empties the inbox, so it comes before a step whose messages are to be seen alone. Later tests
 * give the store its own thread and hold it, to show what waits for it.
 */
#include "QDCore/QDTools.h"
#include "tests/servers/CoinToss.h"
#include "tests/support/GameRules.h"
#include "tests/support/Hex.h"
#include "tests/support/LogWatch.h"
#include "tests/support/servers/TestTable.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>

namespace test {
namespace {

using namespace protocol;
using namespace testing;
using servers::DissolveVote;
using servers::Room;

constexpr TCP_Command kEnter{kMainFrame, kSubTableUserEnter};
constexpr TCP_Command kStatus{kMainFrame, kSubTableUserStatus};
constexpr TCP_Command kLeave{kMainFrame, kSubTableUserLeave};
constexpr TCP_Command kGameStatus{kMainFrame, kSubGameStatus};
constexpr TCP_Command kScene{kMainFrame, kSubGameScene};
constexpr TCP_Command kTotal{kMainFrame, kSubCustomScore};
constexpr TCP_Command kRoomMessage{kMainFrame, kSubRoomMessage};
constexpr TCP_Command kCardsSpent{kMainFrame, kSubCardsSpent};
constexpr TCP_Command kRefusal{kMainUser, kSubRequestFailure};

class Rooms : public ThreePlayers {
protected:
    using ThreePlayers::ThreePlayers;

    // Asks over a connection of its own, so it also works for a player whose link is closed.
    SeatResult seatOf(const Peer& peer) {
        Link link(servers, kCreateRoomPort);
        link.send({kMainCreateRoom, kSubQuerySeat}, SeatQuery{peer.user().userId});
        return link.await<SeatResult>({kMainCreateRoom, kSubSeatResult});
    }

    // Asks the store on the calling thread, which its tally counts. The store must know the
    // player, since the result is dereferenced.
    u32 cardsOf(const Peer& peer) { return servers.store().player(peer.user().userId)->roomCards; }

    /// How long a computer player takes over its answer to a dissolve vote.
    Seconds computersAnswerAVoteIn() { return servers.roomOptions().voteAnswerGap; }
};

TEST(RoomPrices, EveryGameOffersEachLengthOfRoomAtItsPrice) {
    TestServers servers;
    Link directory(servers, kCreateRoomPort);
    directory.sendBytes({kMainCreateRoom, kSubParameters});
    std::vector<GameParameter> expected;
    // The offer is one flat list: all prices of the first kind, then those of the next. Two kinds
    // with three prices each would give six entries.
    for (const u16 kind : kGameKinds) {
        for (const auto& [hands, cards] : rules::kPrices) {
            expected.push_back({kind, {hands, cards}});
        }
    }
    const auto offered = directory.await<GameParameters>({kMainCreateRoom, kSubParameters}).entries;
    ASSERT_EQ(offered.size(), expected.size());
    for (std::size_t at = 0; at < offered.size(); ++at) {
        EXPECT_EQ(offered[at].kind, expected[at].kind);
        EXPECT_EQ(offered[at].price, expected[at].price);
    }
}

TEST_F(Rooms, NumbersEachRoomWithSixDigits) {
    Peer dan(servers, u"Dan");
    Link directory(servers, kCreateRoomPort);
    for (int reservation = 0; reservation < 100; ++reservation) {
        directory.send({kMainCreateRoom, kSubReserveRoom}, ReserveRoom{kKind, dan.user().userId});
        const u32 reserved = directory.await<RoomAddress>({kMainCreateRoom, kSubRoomReserved}).roomNumber;
        EXPECT_THAT(reserved, AllOf(Ge(100000U), Le(999999U)));
    }
}

TEST_F(Rooms, OpensAsManyRoomsAsItsOptionSays) {
    servers.roomOptions().maxRooms = 40;
    std::size_t opened = 1; // Ann's
    // Rooms are opened directly, past the directory, so Ann can own them all. After 39 successes
    // opened is 40 and the loop tries once more; that attempt has to fail, or opened would end at
    // 41.
    for (u32 other = 100000; opened <= 40; ++other) {
        if (other == number) {
            continue;
        }
        if (!servers.rooms().open({.entry = {other, kKind, ann.user().userId}, .hands = 2})) {
            break;
        }
        ++opened;
    }
    EXPECT_EQ(opened, 40U);
}

TEST_F(Rooms, AClosedRoomIsFoundNoMore) {
    // Chair 0 is Ann's. The room is looked up again afterwards instead of keeping the first
    // pointer, because handling this message closes it.
    servers.rooms().find(number)->onMessage(0, {kMainUser, kSubStandUp}, {});
    EXPECT_EQ(servers.rooms().find(number), nullptr) << "the owner left before the first deal";
}

TEST_F(Rooms, ShowsWhoIsReady) {
    seatAll();
    bob.ready();
    EXPECT_THAT(ann.link().await<TableUserStatus>(kStatus), FieldsAre(bob.user().userId, 1, kUserReady));
}

TEST(Referees, EveryGameHasOne) {
    // A kind that is added to kGameKinds without a referee fails here.
    for (const u16 kind : kGameKinds) {
        TestTable table(kind);
        EXPECT_TRUE(servers::makeReferee(table)) << kind;
    }
}

TEST_F(Rooms, ShowsAJoinerTheTableOwnSeatFirst) {
    ann.link().drain();
    ASSERT_EQ(bob.join(number), JoinOutcome::Joined);
    EXPECT_EQ(bob.link().limits.chairs, 3);

    // Decoded before drain() below empties the inbox. Index 0 is Bob's own arrival, 1 Ann's, 2 the
    // game status and 3 the scene; the two totals at the end are one for each seated player.
    const auto own = decode<tagTableUserInfo>(bob.link().inbox.at(0).data).value();
    EXPECT_EQ(own.nickname, u"Bob");
    EXPECT_EQ(own.chair, 1);
    EXPECT_THAT(decode<RoomInfo>(bob.link().inbox.at(3).data),
                Optional(FieldsAre(number, ann.user().userId, 0, _, 1, 2, 0x42)));
    EXPECT_THAT(bob.link().drain(), ElementsAre(kEnter, kEnter, kGameStatus, kScene, kTotal, kTotal));
    EXPECT_EQ(ann.link().await<tagTableUserInfo>(kEnter).userId, bob.user().userId);
}

TEST_F(Rooms, RefusesWhatCannotBeJoined) {
    seatAll();
    Peer dan(servers, u"Dan");
    EXPECT_EQ(dan.join(number), JoinOutcome::RoomFull);
    EXPECT_EQ(dan.join(number + 1), JoinOutcome::NoSuchRoom);

    Link directory(servers, kCreateRoomPort);
    // Three requests that the directory answers with a text and no address: a room that does not
    // exist, a kind that is not offered and a user that is not known.
    directory.send({kMainCreateRoom, kSubFindRoom}, FindRoom{dan.user().userId, number + 1});
    directory.send({kMainCreateRoom, kSubReserveRoom}, ReserveRoom{7, dan.user().userId});
    directory.send({kMainCreateRoom, kSubReserveRoom}, ReserveRoom{kKind, 999});
    EXPECT_THAT(directory.drain(), AllOf(SizeIs(3), Each(TCP_Command{kMainCreateRoom, kSubDirectoryText})));

    // Whoever has a seat is led back to it, and gets no second one.
    directory.send({kMainCreateRoom, kSubReserveRoom}, ReserveRoom{kKindDDH, bob.user().userId});
    EXPECT_THAT(directory.await<RoomAddress>({kMainCreateRoom, kSubRoomReserved}),
                FieldsAre(number, FieldsAre(kKind, _, _)));
    bob.link().send({kMainUser, kSubJoinGameRoom}, JoinGameRoom{number});
    EXPECT_TRUE(bob.link().has(kRefusal));
}

TEST_F(Rooms, RefusesWhatCannotBeCreated) {
    // A room of eight hands now costs 1001 cards, one more than the 1000 of a new player, so the
    // last attempt below fails for want of cards alone.
    servers.roomOptions().prices.push_back({8, 1001});
    const u32 reserved = bob.reserve(kKind);
    // Returns a reference wrapper because the deduced return type of a lambda would otherwise be a
    // copy of the link.
    const auto create = [&](u32 roomNumber, u16 hands) {
        bob.connect();
        bob.link().send({kMainUser, kSubCreateGameRoom}, CreateGameRoom{roomNumber, hands});
        return std::ref(bob.link());
    };
    // First a number that Cat has reserved, then Bob's own number with a length that is not for
    // sale, then a length he cannot pay.
    EXPECT_TRUE(create(cat.reserve(kKind), 2).get().has(kRefusal));
    EXPECT_TRUE(create(reserved, 5).get().has(kRefusal));
    EXPECT_EQ(create(reserved, 8).get().await<CreateResult>({kMainUser, kSubCreateResult}).outcome,
              CreateOutcome::TooFewCards);
    EXPECT_FALSE(seatOf(bob).inRoom);
}

TEST_F(Rooms, AnOwnerMayBarPlayersOfOneAddress) {
    const u32 strict = bob.reserve(kKind);
    bob.connect();
    // The rule is sent before the room it applies to. Bob and Cat connect from the same loopback
    // address, which is what bars her. The sync() below is needed because her request comes over
    // another connection and could otherwise overtake his.
    bob.link().send({kMainUser, kSubUserRule}, UserRule{});
    bob.link().send({kMainUser, kSubCreateGameRoom}, CreateGameRoom{strict, 2});
    bob.link().sync();
    cat.connect();
    cat.link().send({kMainUser, kSubJoinGameRoom}, JoinGameRoom{strict});
    EXPECT_TRUE(cat.link().has(kRefusal));
    EXPECT_FALSE(seatOf(cat).inRoom);
}

TEST_F(Rooms, PlaysItsHandsAndEnds) {
    seatAll();
    ann.ready();
    bob.ready();
    servers.run(10);
    EXPECT_FALSE(ann.link().has(CoinToss::kDeal));

    cat.ready();
    EXPECT_EQ(ann.link().await<RoomInfo>(CoinToss::kDeal).handsPlayed(), 1);
    // The deal costs nothing yet: Ann still has her 1000 cards, and the 3 for the room go when the
    // first hand ends.
    EXPECT_EQ(cardsOf(ann), 1000U);
    ann.link().drain();
    bob.play(CoinToss::kClaim);
    // False because another hand is to follow. Each loser of a hand is down 10, the winner up 20.
    EXPECT_FALSE(ann.link().await<bool>(CoinToss::kHandEnd, "the end of the hand"));
    EXPECT_EQ(ann.link().await<RoomCards>(kCardsSpent).count, 3);
    EXPECT_THAT(ann.link().await<CustomScore>(kTotal), FieldsAre(0, -10));

    for (Peer* peer : {&ann, &bob, &cat}) {
        peer->ready();
    }
    // Everybody is ready, yet the deal waits out the pause between hands: nothing after 2 seconds,
    // the deal by the third.
    servers.run(2);
    EXPECT_THAT(ann.link().drain(), Not(Contains(AnyOf(CoinToss::kDeal, CoinToss::kReminder))));
    servers.run(1);
    EXPECT_THAT(ann.link().drain(), Contains(CoinToss::kDeal));

    bob.play(CoinToss::kClaim);
    ann.link().sync();
    // The second hand is the room's last, so the flag is now 1. The end of the room follows with
    // 0, as it was played out and not dissolved, and Ann's total goes from -10 to -20.
    EXPECT_THAT(ann.link().inbox.at(0), FieldsAre(CoinToss::kHandEnd, Bytes{1}));
    EXPECT_THAT(ann.link().inbox.at(1), FieldsAre(CoinToss::kRoomEnd, Bytes{0}));
    EXPECT_THAT(ann.link().await<CustomScore>(kTotal), FieldsAre(0, -20));
    // The cards went after the first hand and must not be charged again: 1000 - 3 = 997. The room
    // closes without a leave message, and the link stays open.
    EXPECT_THAT(ann.link().drain(), Not(Contains(AnyOf(kLeave, kCardsSpent))));
    EXPECT_TRUE(ann.link().sync());
    EXPECT_EQ(cardsOf(ann), 997U);
    EXPECT_FALSE(seatOf(ann).inRoom);
}

TEST_F(Rooms, AnswersARefusedMoveWithASnapshot) {
    const ExpectedLog refusal("refused move 1 of chair 0 in room");
    ann.link().drain();
    // An unknown move gets no answer at all. The claim is a real move made while no hand is being
    // played, so it is refused and the client is sent the current state instead.
    ann.play(99);
    EXPECT_THAT(ann.link().drain(), IsEmpty());
    ann.play(CoinToss::kClaim);
    EXPECT_THAT(ann.link().drain(), ElementsAre(kGameStatus, kScene));
}

TEST_F(Rooms, RelaysChatUnderTheTrueChairAndEchoesTheNetCheck) {
    seatAll();
    const Bytes clip(kMaxVoiceClip, 7);
    // Bob gives his chair as 0, but the room puts in the one he sits on, 1. The sender hears his
    // own message too.
    bob.play(kSubUserChat, CMD_C_UserChat{CHAT_VOICE, 0, 0, clip});
    for (Peer* peer : {&ann, &bob}) {
        EXPECT_THAT(peer->link().await<CMD_S_UserChat>(CoinToss::kChat), FieldsAre(CHAT_VOICE, 1, 0, clip));
    }
    // In UTF-16 this is A, an unpaired surrogate, B, the terminator and C. The surrogate is
    // dropped and what follows the terminator is cut off, which leaves A, B and the terminator.
    bob.play(kSubUserChat, CMD_C_UserChat{CHAT_TEXT, 1, 0, hex("4100 00d8 4200 0000 4300")});
    EXPECT_THAT(ann.link().await<CMD_S_UserChat>(CoinToss::kChat),
                FieldsAre(CHAT_TEXT, 1, 0, hex("4100 4200 0000")));
    // Neither this text nor the chat of an unknown kind is passed on. The net check follows them
    // on the same link, so its echo shows that both have been dealt with before Ann's inbox is
    // examined.
    bob.play(kSubUserChat, CMD_C_UserChat{CHAT_TEXT, 1, 0, clip});
    bob.play(kSubUserChat, CMD_C_UserChat{ChatKind{9}});
    bob.play(kSubNetCheck, CMD_C_NetCheck{1234});
    EXPECT_EQ(bob.link().await<CMD_S_NetCheck>(CoinToss::kNetCheck).sentAt, 1234);
    EXPECT_THAT(ann.link().drain(), Not(Contains(AnyOf(CoinToss::kChat, CoinToss::kNetCheck))));
}

TEST_F(Rooms, HearsNothingFromAPlayerWhoHasNotAskedForTheTable) {
    bob.connect();
    // Sent by hand because join() would go on to ask for the table, the step that is left out
    // here.
    bob.link().send({kMainUser, kSubJoinGameRoom}, JoinGameRoom{number});
    ASSERT_EQ(bob.link().await<JoinResult>({kMainUser, kSubJoinResult}).outcome, JoinOutcome::Joined);
    bob.link().await<UserStatus>({kMainUser, kSubUserStatus});
    bob.play(kSubUserChat, CMD_C_UserChat{CHAT_QUICK_SPEECH, 0, 3, {}});
    EXPECT_THAT(ann.link().drain(), Not(Contains(CoinToss::kChat)));

    bob.link().send({kMainFrame, kSubClientOption}, ClientOption{});
    bob.play(kSubUserChat, CMD_C_UserChat{CHAT_QUICK_SPEECH, 0, 3, {}});
    EXPECT_EQ(ann.link().await<CMD_S_UserChat>(CoinToss::kChat).index, 3);
}

TEST_F(Rooms, RelaysATextNoLongerThanItsEncodingAllows) {
    // Landlord poker types UTF-16, mahjong UTF-8; each text ends with its terminator.
    Peer dan(servers, u"Dan");
    Peer eve(servers, u"Eve");
    eve.join(dan.createRoom(kKindThreeSuit, 2));
    bob.join(number);
    const auto text = [](std::size_t length, std::string_view unit) {
        std::string written;
        // Runs once beyond length to add a terminator as wide as the unit. With length 2, the unit
        // 4100 gives the bytes 41 00 41 00 00 00, and the unit 41 gives 41 41 00.
        for (std::size_t at = 0; at <= length; ++at) {
            written += at < length ? unit : std::string(unit.size(), '0');
        }
        return hex(written);
    };
    for (const auto& [sender, receiver, unit] : {std::tuple{&bob, &ann, "4100"}, {&eve, &dan, "41"}}) {
        const Bytes longest = text(rules::kLongestChatText, unit);
        // The text that is one unit too long goes first: were it relayed, the receiver would find
        // it instead of the longest one allowed.
        sender->play(kSubUserChat, CMD_C_UserChat{CHAT_TEXT, 0, 0, text(rules::kLongestChatText + 1, unit)});
        sender->play(kSubUserChat, CMD_C_UserChat{CHAT_TEXT, 0, 0, longest});
        EXPECT_EQ(receiver->link().await<CMD_S_UserChat>(CoinToss::kChat).payload, longest) << unit;
    }
}

TEST_F(Rooms, RelaysNeitherAChoiceWithAPayloadNorAClipTooLong) {
    seatAll();
    bob.play(kSubUserChat, CMD_C_UserChat{CHAT_EXPRESSION, 1, 2, {0, 0}});
    bob.play(kSubUserChat, CMD_C_UserChat{CHAT_VOICE, 1, 0, Bytes(rules::kLongestVoiceClip + 1, 7)});
    // The first chat that Ann finds has index 3, so neither of the two before it came through.
    bob.play(kSubUserChat, CMD_C_UserChat{CHAT_EXPRESSION, 1, 3, {}});
    EXPECT_EQ(ann.link().await<CMD_S_UserChat>(CoinToss::kChat).index, 3);
}

TEST_F(Rooms, AnAgreementCannotBeTakenBackNorAPlayerGetReadyInAHand) {
    seatAll();
    startHand();
    bob.ready();
    EXPECT_THAT(ann.link().drain(), Not(Contains(kStatus)));

    ann.play(kSubDismissRequest);
    bob.play(kSubDismissAnswer, CMD_C_DismissAnswer{true});
    // A refusal that counted would settle the vote at once and bring a result, so the lack of one
    // shows that Bob's first answer stands.
    bob.play(kSubDismissAnswer, CMD_C_DismissAnswer{false});
    const std::vector<TCP_Command> heard = ann.link().drain();
    EXPECT_EQ(std::ranges::count(heard, CoinToss::kVoteAnswer), 2); // Ann's and Bob's
    EXPECT_THAT(heard, Not(Contains(CoinToss::kVoteResult)));
}

TEST_F(Rooms, KeepsTheSeatOfAnOfflinePlayer) {
    seatAll();
    startHand();
    bob.disconnect();
    EXPECT_THAT(ann.link().await<TableUserStatus>(kStatus), FieldsAre(_, 1, kUserOffline));
    // The directory still leads Bob to his room, so a client that has forgotten it finds its way
    // back.
    EXPECT_THAT(seatOf(bob), FieldsAre(true, FieldsAre(kKind, _, QDTools::UTF8ToUnicode(servers.address()))));

    bob.connect();
    EXPECT_EQ(bob.chair(), 1);
    EXPECT_EQ(bob.link().await<GameStatus>(kGameStatus).status, CoinToss::kPlaying);
    EXPECT_THAT(ann.link().await<TableUserStatus>(kStatus), FieldsAre(_, 1, kUserPlaying));
}

TEST_F(Rooms, APlayerWhoReturnsBetweenHandsHasToGetReadyAgain) {
    seatAll();
    playHand(ann);
    ann.ready();
    bob.ready();
    bob.disconnect();
    // Bob's readiness went with his connection, so only two of three are ready. Ten seconds
    // outlast the pause between hands, which is why his second ready() brings the deal without
    // further waiting.
    cat.ready();
    servers.run(10);
    EXPECT_FALSE(ann.link().has(CoinToss::kDeal));
    bob.connect();
    EXPECT_FALSE(ann.link().has(CoinToss::kDeal));
    bob.ready();
    EXPECT_THAT(bob.link().drain(), Contains(CoinToss::kDeal));
}

TEST_F(Rooms, TheNewestConnectionHoldsTheSeat) {
    seatAll();
    startHand();
    // The same name signs in as the same user, so the twin takes over Bob's seat. The old link is
    // told to leave, and a claim sent over it no longer ends the hand.
    Peer twin(servers, u"Bob");
    twin.connect();
    EXPECT_TRUE(bob.link().await<RoomMessage>(kRoomMessage).leave);
    bob.play(CoinToss::kClaim);
    EXPECT_FALSE(twin.link().has(CoinToss::kHandEnd));
    twin.play(CoinToss::kClaim);
    EXPECT_TRUE(twin.link().has(CoinToss::kHandEnd));
}

TEST_F(Rooms, EndsAsIfDissolvedWhenEverybodyHasLongGone) {
    seatAll();
    playHand(bob);
    servers.roomOptions().abandonAfter = 60;
    ann.disconnect();
    bob.disconnect();
    cat.disconnect();
    servers.run(59);
    // Ann's short return starts the count anew: 118 seconds after Bob and Cat left, the room still
    // stands. It closes once 60 have passed since Ann's second departure.
    ann.connect();
    ann.disconnect();
    servers.run(59);
    EXPECT_TRUE(seatOf(ann).inRoom);
    servers.run(1);
    EXPECT_FALSE(seatOf(ann).inRoom);

    const auto rooms = servers.store().roomsOf(ann.user().userId, kKind, {0, 10});
    ASSERT_THAT(rooms, SizeIs(1));
    EXPECT_TRUE(rooms[0].dissolved);
    EXPECT_THAT(rooms[0].seats,
                ElementsAre(Field(&servers::Standing::score, -10), Field(&servers::Standing::score, 20),
                            Field(&servers::Standing::score, -10)));
    EXPECT_THAT(servers.store().handsOf(rooms[0].id), SizeIs(2)); // the hand and the end
}

TEST_F(Rooms, ComputersFillEmptyChairsButYieldThemUntilTheDeal) {
    servers.roomOptions().fillAfter = 3;
    bob.join(number);
    // Just short of the 3 seconds, so no computer has come yet. One second later, at 3.5, one has
    // entered chair 2 and is ready.
    servers.run(2.5);
    ann.link().drain();
    servers.run(1);
    ann.link().sync();
    EXPECT_THAT(ann.link().inbox,
                ElementsAre(Field(&Link::Message::command, kEnter), Field(&Link::Message::command, kStatus)));
    EXPECT_THAT(decode<TableUserStatus>(ann.link().inbox[1].data), Optional(FieldsAre(_, 2, kUserReady)));
    ann.link().drain();

    // The computer gives way to a person, so Ann hears it leave before Cat enters. Once Cat has
    // stood up, the chair can be filled again, and from the deal on the computer keeps it.
    EXPECT_EQ(cat.join(number), JoinOutcome::Joined);
    EXPECT_THAT(ann.link().drain(), ElementsAre(kLeave, kEnter));
    cat.link().send({kMainUser, kSubStandUp}, StandUp{0, 0});
    EXPECT_EQ(cat.link().await<TableUserStatus>(kLeave).chair, 2);

    ann.ready();
    bob.ready();
    servers.run(3);
    ann.link().awaitBytes(CoinToss::kDeal, "the deal");
    EXPECT_EQ(cat.join(number), JoinOutcome::RoomFull);

    ann.play(CoinToss::kClaim);
    ann.ready();
    bob.ready();
    servers.run(Room::kPauseBetweenHands);
    EXPECT_TRUE(ann.link().has(CoinToss::kDeal));

    // At a pace that a person can follow.
    EXPECT_NEAR(computersAnswerAVoteIn(), 1, 0.5);
    ann.play(kSubDismissRequest);
    bob.play(kSubDismissAnswer, CMD_C_DismissAnswer{true});
    // The computer's answer a gap after the request, then the result a gap after the answer that carried it.
    servers.run(2 * computersAnswerAVoteIn() - 0.1);
    EXPECT_FALSE(ann.link().has(CoinToss::kVoteResult));
    servers.run(0.2);
    EXPECT_TRUE(ann.link().await<CMD_S_DismissResult>(CoinToss::kVoteResult).dissolved);
}

TEST_F(Rooms, ComputersAgreeOneByOneAndEachAnswerIsSeenBeforeTheResult) {
    const Seconds gap = servers.roomOptions().voteAnswerGap;
    servers.roomOptions().fillAfter = 0;
    Peer dan(servers, u"Dan");
    dan.createRoom(kKind, 2, 0);
    dan.ready();
    servers.run(1);
    dan.link().awaitBytes(CoinToss::kDeal, "the deal");
    dan.link().drain();

    dan.play(kSubDismissRequest);
    EXPECT_EQ(dan.link().await<CMD_S_DismissAnswer>(CoinToss::kVoteAnswer).chair, 0);
    dan.link().drain();
    std::vector<std::pair<Seconds, TCP_Command>> heard;
    // An exact binary fraction, so the running sum has no rounding error and can be compared with
    // multiples of gap for equality, provided that gap is itself a multiple of this step.
    constexpr Seconds kStep = 0.125;
    for (Seconds at = kStep; at <= 4 * gap; at += kStep) {
        servers.run(kStep);
        for (const TCP_Command command : dan.link().drain()) {
            heard.emplace_back(at, command);
        }
    }
    // With a gap of 1 second, the computers answer at 1 and 2 and the result comes at 3. Running
    // on to 4 shows that nothing follows.
    EXPECT_THAT(heard, ElementsAre(Pair(gap, CoinToss::kVoteAnswer), Pair(2 * gap, CoinToss::kVoteAnswer),
                                   Pair(3 * gap, CoinToss::kVoteResult)));
}

TEST_F(Rooms, BeforeTheDealTheOwnerDissolvesAloneAndPaysNothing) {
    seatAll();
    // Cat does not own the room, so her request merely frees her chair, while Ann's ends the room
    // without a vote.
    cat.play(kSubDismissRequest);
    EXPECT_EQ(ann.link().await<TableUserStatus>(kLeave).chair, 2);
    ann.play(kSubDismissRequest);
    EXPECT_THAT(bob.link().await<CMD_S_DismissResult>(CoinToss::kVoteResult), FieldsAre(true, 0, _));
    EXPECT_FALSE(seatOf(bob).inRoom);
    EXPECT_EQ(cardsOf(ann), 1000U);
}

TEST_F(Rooms, AfterTheDealOnlyAVoteLetsAPlayerGo) {
    seatAll();
    playHand(ann);
    bob.link().send({kMainUser, kSubStandUp}, StandUp{});
    EXPECT_FALSE(bob.link().await<RoomMessage>(kRoomMessage).leave);

    bob.play(kSubDismissRequest);
    EXPECT_THAT(ann.link().await<CMD_S_DismissRequest>(CoinToss::kVoteRequest),
                FieldsAre(1, rules::kVoteSeconds));
    // One refusal settles the vote, and the result names the chair that refused, 2. Running for a
    // full vote's duration afterwards shows that a settled vote does not run out later and
    // dissolve the room after all.
    cat.play(kSubDismissAnswer, CMD_C_DismissAnswer{false});
    EXPECT_THAT(ann.link().await<CMD_S_DismissResult>(CoinToss::kVoteResult), FieldsAre(false, 2, _));
    servers.run(DissolveVote::kDuration);
    EXPECT_TRUE(seatOf(bob).inRoom);

    bob.play(kSubDismissRequest);
    servers.run(30);
    // Whoever returns during a vote is told the time that is left and the answers so far, here
    // that of Bob, who asked for it.
    cat.connect();
    EXPECT_THAT(cat.link().await<CMD_S_DismissRequest>(CoinToss::kVoteRequest),
                FieldsAre(1, rules::kVoteSeconds - 30));
    EXPECT_EQ(cat.link().await<CMD_S_DismissAnswer>(CoinToss::kVoteAnswer).chair, 1);

    cat.link().drain();
    // The vote runs out 30 + 150 = 180 seconds after the request, and silence is taken as consent.
    // The end of the room is announced before the result of the vote.
    servers.run(150);
    EXPECT_TRUE(cat.link().has(CoinToss::kRoomEnd));
    EXPECT_THAT(cat.link().inbox, ElementsAre(FieldsAre(CoinToss::kRoomEnd, Bytes{1}),
                                              FieldsAre(CoinToss::kVoteResult, Contains(1))));
    EXPECT_FALSE(seatOf(bob).inRoom);
}

TEST_F(Rooms, ARequestWhileAVoteRunsAgrees) {
    seatAll();
    playHand(ann);
    ann.play(kSubDismissRequest);
    bob.play(kSubDismissAnswer, CMD_C_DismissAnswer{true});
    // Counts as Cat's agreement and completes the vote. The count of 1 below shows that no second
    // request was sent round.
    cat.play(kSubDismissRequest);
    servers.run(2 * computersAnswerAVoteIn());
    EXPECT_TRUE(cat.link().await<CMD_S_DismissResult>(CoinToss::kVoteResult).dissolved);
    EXPECT_EQ(std::ranges::count(cat.link().inbox, CoinToss::kVoteRequest, &Link::Message::command), 1);
}

TEST_F(Rooms, AVoteThatTheLastHandOvertakesStillGetsItsResult) {
    seatAll();
    playHand(ann);
    // The second hand is the last, so Ann's claim ends the room while the vote is still open. The
    // clients must then hear that the vote came to nothing.
    startHand();
    bob.play(kSubDismissRequest);
    ann.play(CoinToss::kClaim);
    EXPECT_FALSE(bob.link().await<CMD_S_DismissResult>(CoinToss::kVoteResult).dissolved);
}

/// Ann has opened a room from the loopback address, the only one that an address may hold.
class RoomsOfOneAddress : public Rooms {
protected:
    // limited() is static because it runs before the base class has been constructed.
    RoomsOfOneAddress() : Rooms(limited()) {}

    static servers::Options limited() {
        servers::Options options = CoinToss::options();
        options.limits.openRooms = 1;
        return options;
    }

    CreateOutcome create(Peer& peer) {
        const u32 reserved = peer.reserve(kKind);
        peer.connect();
        peer.link().send({kMainUser, kSubCreateGameRoom}, CreateGameRoom{reserved, 2});
        return peer.link().await<CreateResult>({kMainUser, kSubCreateResult}).outcome;
    }
};

TEST_F(RoomsOfOneAddress, RefuseTheNextUntilTheirRoomHasClosed) {
    {
        const ExpectedLog refusal("refused another room for 127.0.0.1");
        EXPECT_EQ(create(bob), CreateOutcome::NoFreeTable);
        EXPECT_FALSE(seatOf(bob).inRoom);
    }
    // Another loopback address, with a count of its own, so Ann's room does not stand in Dan's
    // way.
    Peer dan(servers, u"Dan", {.address = "127.0.0.2"});
    EXPECT_EQ(create(dan), CreateOutcome::Created);

    ann.play(kSubDismissRequest);
    EXPECT_FALSE(seatOf(ann).inRoom);
    EXPECT_EQ(create(bob), CreateOutcome::Created);
}

// So that a crowd signing in and asking for rooms at once, beyond the most or not, holds up no room behind
// the store's writes.
TEST_F(Rooms, NeitherASignInNorALogonNorARoomAsksTheStoreOnTheRoomsThread) {
    servers.roomOptions().maxRooms = 1; // Ann's
    servers.store().workInPlace(false);
    const u64 calls = servers.store().tally().calls;
    Peer dan(servers, u"Dan", {.address = "127.0.0.2"});
    const u32 reserved = dan.reserve(kKind);
    dan.connect();

    // Beyond the most, the store is not asked at all: the answer comes while its thread is held.
    std::promise<void> gate;
    // The waiting job holds the store's thread and whatever is queued behind it. share() makes the
    // captured future copyable, and with it the lambda.
    servers.store().later([opened = gate.get_future().share()] { opened.wait(); }, {});
    dan.link().send({kMainUser, kSubCreateGameRoom}, CreateGameRoom{reserved, 2});
    EXPECT_TRUE(dan.link().has({kMainUser, kSubCreateResult}));
    gate.set_value();
    EXPECT_EQ(dan.link().await<CreateResult>({kMainUser, kSubCreateResult}).outcome,
              CreateOutcome::NoFreeTable);
    EXPECT_EQ(servers.store().tally().calls, calls);

    // Now the store has to be asked, but on its own thread, so the count of calls made from this
    // one stays as it was.
    servers.roomOptions().maxRooms = 2;
    dan.link().send({kMainUser, kSubCreateGameRoom}, CreateGameRoom{reserved, 2});
    EXPECT_EQ(dan.link().await<CreateResult>({kMainUser, kSubCreateResult}).outcome, CreateOutcome::Created);
    EXPECT_EQ(servers.store().tally().calls, calls);

    EXPECT_EQ(cardsOf(dan), servers.options().newPlayerCards);
    // That the tally goes up here shows that the equal counts above do not come from a tally that
    // stands still.
    EXPECT_EQ(servers.store().tally().calls, calls + 1) << "a call on this thread";
}

TEST_F(Rooms, WhatAClientSaysWhileTheStoreIsAskedIsHeardAfterTheAnswerInOrder) {
    servers.store().workInPlace(false);
    Peer dan(servers, u"Dan", {.address = "127.0.0.2"});
    const u32 reserved = dan.reserve(kKind);
    dan.connect();

    std::promise<void> gate;
    servers.store().later([opened = gate.get_future().share()] { opened.wait(); }, {});
    const CreateGameRoom twice{reserved, 2};
    dan.link().send({kMainUser, kSubCreateGameRoom}, twice);
    // Arrives while the first request still waits for the store, so it is held. Once the first has
    // opened the room, it is refused with a text saying that Dan is already in a room.
    dan.link().send({kMainUser, kSubCreateGameRoom}, twice);
    ASSERT_TRUE(dan.link().sync());
    EXPECT_FALSE(dan.link().has({kMainUser, kSubCreateResult}))
        << "the room opened before the store's answer";
    gate.set_value();
    EXPECT_EQ(dan.link().await<CreateResult>({kMainUser, kSubCreateResult}).outcome, CreateOutcome::Created);
    EXPECT_EQ(dan.link().await<ServerText>({kMainUser, kSubRequestFailure}).text, u"您已经在一个房间里了。");

    // A client that will not wait is not heard out: what it said is held, up to a bound.
    Peer eve(servers, u"Eve", {.address = "127.0.0.3"});
    const u32 hers = eve.reserve(kKind);
    eve.connect();
    std::promise<void> again;
    servers.store().later([opened = again.get_future().share()] { opened.wait(); }, {});
    eve.link().send({kMainUser, kSubCreateGameRoom}, CreateGameRoom{hers, 2});
    // Sixteen messages are held behind the pending request. The next one costs Eve her connection,
    // which the failing sync() shows.
    for (int said = 0; said < 16; ++said) {
        eve.link().send({kMainUser, kSubUserRule}, UserRule{});
    }
    EXPECT_TRUE(eve.link().sync());
    eve.link().send({kMainUser, kSubUserRule}, UserRule{});
    EXPECT_FALSE(eve.link().sync());
    again.set_value();
}

// Hundreds of rooms whose hands the store has written at once would otherwise hold up every client behind
// their announcements.
TEST_F(Rooms, ClientsAreHeardBetweenSlicesOfWhatTheStoreHasFinished) {
    servers.store().workInPlace(false);
    constexpr int kJobs = 100;
    std::mutex mutex;
    std::condition_variable finishedOne;
    int finished = 0;
    // Counts the jobs that are done but not yet delivered. Waiting for all of them below ensures
    // that the one poll finds 100 results at once.
    servers.store().onFinished([&] {
        const std::scoped_lock lock(mutex);
        ++finished;
        finishedOne.notify_one();
    });
    std::vector<std::size_t> clientsSeen;
    const int caller = socket(AF_INET, SOCK_STREAM, 0);
    const auto callIn = [&] {
        // connect() returns once the system has queued the connection on the listening socket, so
        // it does not wait for the servers, whose thread is busy in the callback that calls this.
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(servers.options().settings.gamePort)};
        inet_pton(AF_INET, servers.options().address.c_str(), &to.sin_addr);
        ASSERT_EQ(connect(caller, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    };
    for (int job = 0; job < kJobs; ++job) {
        // The first function is the store's work, the second runs when the servers deliver the
        // result. job is captured by copy because the loop variable is gone by then.
        servers.store().later([] {},
                              [&, job](bool) {
                                  if (job == 0) {
                                      callIn(); // heard once the servers listen to their clients again
                                  }
                                  clientsSeen.push_back(servers.network().clients());
                              });
    }
    {
        std::unique_lock lock(mutex);
        finishedOne.wait(lock, [&] { return finished == kJobs; });
    }
    // The callback refers to locals of this test, so it must not outlast them.
    servers.store().onFinished({});

    servers.poll(0);
    ASSERT_THAT(clientsSeen, SizeIs(kJobs)) << "all delivered within one poll";
    // The first count is taken right after the call, before the caller is accepted. Were all 100
    // results delivered in one go, the last count would equal it; one more means that clients were
    // served in between.
    EXPECT_EQ(clientsSeen.back(), clientsSeen.front() + 1) << "the caller was not let in until all were done";
    close(caller);
}

class RoomsOnDisk : public Rooms {
protected:
    RoomsOnDisk() : Rooms(optionsOnDisk()) {}
    // This body runs before the base class is destroyed, so the database may still be open; on
    // POSIX systems a removed file stays usable until it is closed.
    ~RoomsOnDisk() override { std::filesystem::remove_all(folder()); }

    static std::string folder() { return TempDir() + "fellmoore-rooms-" + std::to_string(getpid()); }
    static std::string file() { return folder() + "/test.db"; }

    // Called before the base class is constructed, so the folder exists by the time the servers
    // open a file in it.
    static servers::Options optionsOnDisk() {
        std::filesystem::create_directories(folder());
        servers::Options options = CoinToss::options();
        options.databaseFile = file();
        return options;
    }
};

TEST_F(RoomsOnDisk, AnnouncesOnlyAHandThatIsStoredWhole) {
    seatAll();
    playHand(ann);
    // A second store on the same file sees only what has been committed.
    servers::Store reopened(file(), nullptr);
    ASSERT_THAT(reopened.handsOf(1), SizeIs(1));

    startHand();
    // Makes the score of chair 2 fail. RAISE(FAIL) does not undo the rows written before it, so no
    // part of the hand remains only if the store rolls back the whole transaction.
    servers::Database(file()).runScript("CREATE TRIGGER failure BEFORE INSERT ON scores WHEN NEW.chair = 2 "
                                        "BEGIN SELECT RAISE(FAIL, 'full'); END");
    const ExpectedLog failure("cannot store a hand");
    ann.play(CoinToss::kClaim);
    EXPECT_THAT(ann.link().drain(), ElementsAre(kRoomMessage));
    EXPECT_THAT(reopened.handsOf(1), SizeIs(1));
}

TEST_F(RoomsOnDisk, AnnouncesAHandWhenTheStoresOwnThreadHasStoredIt) {
    servers.store().workInPlace(false);
    seatAll();
    servers::Store reopened(file(), nullptr);
    // The second round starts with one hand stored, so finding 1 before the gate opens means that
    // nothing new was written. Both rounds end with 1 as well, the first because its hand was
    // stored, the second because its hand was not.
    for (const bool fails : {false, true}) {
        startHand();
        if (fails) {
            servers::Database(file()).runScript("CREATE TRIGGER failure BEFORE INSERT ON scores "
                                                "BEGIN SELECT RAISE(FAIL, 'full'); END");
        }
        std::promise<void> gate;
        servers.store().later([opened = gate.get_future().share()] { opened.wait(); }, {});
        ann.play(CoinToss::kClaim);
        EXPECT_THAT(ann.link().drain(), IsEmpty()) << "before the store has the hand";
        EXPECT_THAT(reopened.handsOf(1), SizeIs(fails ? 1 : 0));

        // Set up before the gate opens, since the store may fail straight afterwards, and only in
        // the round that expects a failure.
        const std::optional<ExpectedLog> failure =
            fails ? std::optional<ExpectedLog>(std::in_place, "cannot store a hand") : std::nullopt;
        gate.set_value();
        if (fails) {
            EXPECT_TRUE(ann.link().await<RoomMessage>(kRoomMessage).leave);
        } else {
            ann.link().awaitBytes(CoinToss::kHandEnd, "the hand's end");
        }
        EXPECT_THAT(reopened.handsOf(1), SizeIs(1));
    }
}

} // namespace
} // namespace test
